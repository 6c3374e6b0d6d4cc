// Checks the links and the contents of the assembled manual.

#include "manual_check.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "helpcore/html_scan.h"

namespace manual {

namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened; it does not throw.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isExternal(const std::string& target)
{
    // rfind with position 0 compares at the start only, so a scheme further along in a target
    // doesn't make it external.
    for (const char* scheme : {"http:", "https:", "mailto:"})
        if (target.rfind(scheme, 0) == 0) return true;
    return false;
}

std::vector<fs::path> pagesUnder(const fs::path& root)
{
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".htm") pages.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// The file a link of `page` leads to, inside `root`; empty when it leaves the root.
fs::path resolve(const fs::path& root, const fs::path& page, const std::string& target)
{
    // Works on the path text without asking the disk. From sub/a.htm the target "../b.htm" becomes
    // b.htm in the root, while "../../b.htm" has a relative path that begins with ".." and is
    // turned down.
    fs::path resolved = (page.parent_path() / target).lexically_normal();
    auto relative = resolved.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return {};
    return resolved;
}

std::string shown(const fs::path& root, const fs::path& file) { return file.lexically_relative(root).generic_string(); }

}  // namespace

std::vector<std::string> checkLinks(const fs::path& root)
{
    std::vector<std::string> problems;
    // Made absolute and normal once, so that the page paths, the resolved links and the root can
    // be compared as plain paths.
    const fs::path base = fs::absolute(root).lexically_normal();
    for (const auto& page : pagesUnder(base)) {
        const std::string html = readText(page);
        for (const auto& target : helpcore::htmlLinkTargets(html)) {
            if (isExternal(target)) continue;
            // "a.htm#top" splits into file "a.htm" and anchor "top". Without a '#' the position is
            // npos and substr takes the whole target as the file.
            auto hash = target.find('#');
            std::string file = target.substr(0, hash);
            std::string anchor = hash == std::string::npos ? std::string() : target.substr(hash + 1);
            std::string where = shown(base, page) + ": link \"" + target + "\"";
            // Catches an empty target and a lone "#".
            if (target.empty() || (file.empty() && anchor.empty())) {
                problems.push_back(where + " leads nowhere");
                continue;
            }
            // A bare "#top" points into the page itself.
            fs::path linked = file.empty() ? page : resolve(base, page, file);
            if (linked.empty()) {
                problems.push_back(where + " leaves the manual");
                continue;
            }
            if (!fs::is_regular_file(linked)) {
                problems.push_back(where + " names a file that does not exist");
                continue;
            }
            // A link without an anchor is done once its file is known to exist; "a.htm#" counts as
            // one.
            if (anchor.empty()) continue;
            // A link within the page reuses the text already read.
            auto anchors = helpcore::htmlAnchors(linked == page ? html : readText(linked));
            if (std::find(anchors.begin(), anchors.end(), anchor) == anchors.end())
                problems.push_back(where + " names an anchor that " + shown(base, linked) + " does not have");
        }
    }
    return problems;
}

namespace {

void collectPages(const std::vector<helpcore::ContentsEntry>& entries, std::vector<std::string>& pages)
{
    for (const auto& e : entries) {
        // Entries without a page are passed over, but their children are still collected.
        if (!e.page.empty()) pages.push_back(e.page);
        collectPages(e.children, pages);
    }
}

}  // namespace

std::vector<std::string> checkContents(const fs::path& root, const std::vector<helpcore::ContentsEntry>& contents)
{
    std::vector<std::string> problems;
    const fs::path base = fs::absolute(root).lexically_normal();
    std::vector<std::string> listed;
    collectPages(contents, listed);
    std::set<fs::path> reached;
    for (const auto& entry : listed) {
        // An entry may point at an anchor. Only the file counts here, so "a.htm#b" makes a.htm
        // reached; the anchor is not looked up.
        std::string file = entry.substr(0, entry.find('#'));
        // Normalized like the paths from pagesUnder, otherwise "./a.htm" would not be found in the
        // set below.
        fs::path page = (base / file).lexically_normal();
        if (!fs::is_regular_file(page))
            problems.push_back("contents: the entry for \"" + entry + "\" names a page that does not exist");
        // A missing page goes in as well, which has no effect: the loop below asks only about
        // files that exist.
        reached.insert(page);
    }
    for (const auto& page : pagesUnder(base))
        if (!reached.count(page)) problems.push_back(shown(base, page) + ": no entry of the contents leads to it");
    return problems;
}

}  // namespace manual
