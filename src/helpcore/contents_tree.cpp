// Reads and writes the sitemap format of help contents files.

#include "contents_tree.h"

#include "html_scan.h"

namespace helpcore {

// Converts between sitemap text and a tree of ContentsEntry. parseSitemap follows the tags from
// scanHtml, gathers one entry between an object tag and its end, and uses a stack of lists to
// place it at the right depth. writeSitemap writes a fixed page frame and leaves the nested lists
// to writeList, which calls itself for children.
std::vector<ContentsEntry> parseSitemap(std::string_view hhc)
{
    std::vector<ContentsEntry> roots;
    // The lists being filled, innermost last; a <UL> opens the children of the entry
    // that came just before it.
    std::vector<std::vector<ContentsEntry>*> lists{&roots};
    // Set only inside a sitemap object, so params of other objects, such as the site properties,
    // are ignored.
    bool inEntry = false;
    ContentsEntry entry;
    scanHtml(hhc, {[&](const HtmlTag& t) {
                       if (t.name == "ul") {
                           auto* current = lists.back();
                           // With no entry yet to own the new list, the current one is pushed
                           // again so that its end tag has something to pop. Only the innermost
                           // list grows, so pointers to the children of outer entries stay valid.
                           lists.push_back(current->empty() ? current : &current->back().children);
                       } else if (t.name == "/ul") {
                           // Surplus end tags leave roots on the stack, so lists.back() always
                           // exists.
                           if (lists.size() > 1) lists.pop_back();
                       } else if (t.name == "object") {
                           inEntry = t.attribute("type") == "text/sitemap";
                           // Clears what an unfinished object left behind, and the state of an
                           // entry already moved into the tree.
                           entry = {};
                       } else if (t.name == "param" && inEntry) {
                           std::string name = t.attribute("name");
                           // scanHtml lower-cases tag and attribute names but not values, and the
                           // param's name is a value here: "Name" and "name" must both match.
                           for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                           if (name == "name") entry.title = collapseSpaces(t.attribute("value"));
                           if (name == "local") entry.page = t.attribute("value");
                       } else if (t.name == "/object" && inEntry) {
                           inEntry = false;
                           // An object with neither title nor page is dropped, so a list after it
                           // belongs to the entry before it.
                           if (!entry.title.empty() || !entry.page.empty()) lists.back()->push_back(std::move(entry));
                       }
                   },
                   {}});
    // The outermost <UL> pushed `roots` again; the tree is what ended up in it.
    return roots;
}

namespace {

// Writes one list and recurses for children. depth affects only the indentation, two spaces a
// level; an empty list still gives an empty pair of UL tags.
void writeList(const std::vector<ContentsEntry>& entries, std::string& out, int depth)
{
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "<UL>\n";
    for (const auto& e : entries) {
        out += indent + "  <LI><OBJECT type=\"text/sitemap\">\n";
        out += indent + "    <param name=\"Name\" value=\"" + escapeHtml(e.title) + "\">\n";
        if (!e.page.empty()) out += indent + "    <param name=\"Local\" value=\"" + escapeHtml(e.page) + "\">\n";
        out += indent + "  </OBJECT>\n";
        // The child list follows its entry's object, which is where parseSitemap expects the
        // children of the entry just read.
        if (!e.children.empty()) writeList(e.children, out, depth + 1);
    }
    out += indent + "</UL>\n";
}

}  // namespace

std::string writeSitemap(const std::vector<ContentsEntry>& entries)
{
    // The site properties object is not of type text/sitemap, so parseSitemap passes over it when
    // reading this back.
    std::string out =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n</HEAD>\n<BODY>\n"
        "<OBJECT type=\"text/site properties\">\n  <param name=\"Window Styles\" value=\"0x800025\">\n</OBJECT>\n";
    writeList(entries, out, 0);
    out += "</BODY>\n</HTML>\n";
    return out;
}

}  // namespace helpcore
