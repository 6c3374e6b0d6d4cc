// Opens a compiled help file: its system record, contents and a search index of its pages.

#include "help_book.h"

#include <algorithm>

#include "helpcore/html_scan.h"

namespace helpcore {

namespace {

// Record codes of the help file's system record.
enum SystemRecord : unsigned { kContentsFile = 0, kDefaultTopic = 2, kTitle = 3 };

std::string textOf(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

// Decides which files are indexed; the comparison ignores case, so "/A.HTM" counts as a page.
bool isPage(const std::string& path)
{
    auto ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".htm" || ext == ".html";
}

// The size test must come first, because path.end() - 4 needs four characters to step back over.
// Only the path's side is lower-cased, the suffix already being so.
bool endsWithHhc(const std::string& path)
{
    return path.size() > 4 && std::equal(path.end() - 4, path.end(), ".hhc", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

}  // namespace

// Cuts at whichever of '#' and '?' comes first: "a.htm?x=1#top" gives "/a.htm". A bare "#top"
// gives "/", and a path that leaves the root gives an empty string.
std::string pagePath(const std::string& path)
{
    std::string bare = path.substr(0, path.find_first_of("#?"));
    return normalizeArchivePath(bare);
}

// The system record is read first because it may name the contents file and the start page; the
// steps after it only fill in what it left empty.
HelpBook::HelpBook(const std::filesystem::path& chm) : archive_(chm)
{
    std::string contentsFile;
    readSystemFile(contentsFile);
    const auto files = archive_.files();
    if (contentsFile.empty()) {
        // Without a named contents file, the first .hhc in the archive's own order is taken.
        auto it = std::find_if(files.begin(), files.end(), endsWithHhc);
        if (it != files.end()) contentsFile = *it;
    }
    // A contents file that cannot be read leaves the contents empty, and the book still opens.
    if (!contentsFile.empty())
        if (auto hhc = archive_.read(contentsFile)) contents_ = parseSitemap(textOf(*hhc));
    normalisePages(contents_);

    for (const auto& path : files) {
        if (!isPage(path)) continue;
        auto bytes = archive_.read(path);
        // An unreadable page is skipped whole, so titles_ and index_ cover the same pages.
        if (!bytes) continue;
        std::string html = textOf(*bytes);
        std::string pageTitle = htmlTitle(html);
        // An untitled page is named after its file: "/tools/layers.htm" becomes "layers".
        if (pageTitle.empty()) pageTitle = std::filesystem::path(path).stem().string();
        titles_.emplace_back(path, pageTitle);
        index_.addPage(path, pageTitle, htmlHeadings(html), htmlPlainText(html));
    }
    if (startPage_.empty() && !contents_.empty()) startPage_ = pagePath(contents_.front().page);
    if (startPage_.empty() && !titles_.empty()) startPage_ = titles_.front().first;
    // Tests the pages actually read, so a file that has contents but no readable page is refused
    // too.
    if (titles_.empty()) throw HelpError("The help file \"" + chm.string() + "\" holds no pages.");
}

// Walks the records of the system file: a two-byte code, a two-byte length, then the value.
// Without that file the members stay empty and the constructor's fallbacks apply. If a code occurs
// twice, the later value stays.
void HelpBook::readSystemFile(std::string& contentsFile)
{
    auto system = archive_.read("/#SYSTEM", 1u << 20);
    if (!system) return;
    const auto& b = *system;
    std::size_t i = 4;  // after the format version
    while (i + 4 <= b.size()) {
        // Both numbers are stored low byte first: the bytes 2C 01 give 0x2C + 0x100 = 300.
        unsigned code = b[i] | (b[i + 1] << 8);
        std::size_t length = b[i + 2] | (b[i + 3] << 8);
        i += 4;
        // A length that runs past the end stops the walk, keeping the values found so far.
        if (i + length > b.size()) break;
        std::string value(reinterpret_cast<const char*>(b.data() + i), length);
        // Cuts the value at its first NUL, which would otherwise stay inside the string and spoil
        // comparisons.
        value = value.substr(0, value.find('\0'));
        if (code == kContentsFile) contentsFile = value;
        if (code == kDefaultTopic) startPage_ = pagePath(value);
        if (code == kTitle) title_ = value;
        // Also steps over records whose code is not handled above.
        i += length;
    }
}

void HelpBook::normalisePages(std::vector<ContentsEntry>& entries)
{
    for (auto& e : entries) {
        // An empty page marks a heading and must stay empty; pagePath would turn it into "/".
        if (!e.page.empty()) {
            auto hash = e.page.find('#');
            // pagePath drops the fragment, so it is kept aside and put back: "tools.htm#layers"
            // becomes "/tools.htm#layers".
            std::string fragment = hash == std::string::npos ? std::string() : e.page.substr(hash);
            e.page = pagePath(e.page) + fragment;
        }
        normalisePages(e.children);
    }
}

std::optional<std::vector<unsigned char>> HelpBook::file(const std::string& path) const
{
    std::string inside = pagePath(path);
    if (inside.empty()) return std::nullopt;
    return archive_.read(inside);
}

// Normalises the path first, as titles_ is keyed by the archive's full paths. A path not among the
// indexed pages falls back to its file name without extension.
std::string HelpBook::pageTitle(const std::string& path) const
{
    std::string inside = pagePath(path);
    for (const auto& [page, title] : titles_)
        if (page == inside) return title;
    return std::filesystem::path(inside).stem().string();
}

}  // namespace helpcore
