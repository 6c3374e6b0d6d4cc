#pragma once
// The table of contents of a help file: the sitemap (.hhc) read into a tree of titled
// entries, each naming the page it opens.

#include <string>
#include <string_view>
#include <vector>

namespace helpcore {

struct ContentsEntry {
    std::string title;
    std::string page;  // path inside the help file, as the sitemap gives it; may be empty for a heading
    std::vector<ContentsEntry> children;
};

// Reads a sitemap: nested <UL> lists of <LI><OBJECT type="text/sitemap"> with the params
// "Name" and "Local". Malformed nesting is tolerated; the entries found are kept.
std::vector<ContentsEntry> parseSitemap(std::string_view hhc);

// Writes a sitemap that parseSitemap reads back as `entries`.
std::string writeSitemap(const std::vector<ContentsEntry>& entries);

}  // namespace helpcore
