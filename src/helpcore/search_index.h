#pragma once
// Full-text search over the pages of a help file: every page's words indexed once, queries
// of one or more words answered with the pages that hold all of them, best first.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace helpcore {

struct SearchHit {
    std::string page;   // path inside the help file
    std::string title;  // the page's title
    int score = 0;
};

class SearchIndex {
public:
    // Adds one page. A word in the title counts most, then a word in a heading; words of
    // the body count up to three times, so a page that lists a name many times does not
    // outrank the page that explains it.
    void addPage(const std::string& page, const std::string& title, std::string_view headings,
                 std::string_view plainText);

    // The pages that hold every word of the query (a word matches the words it begins, so
    // "rotat" finds "rotation"), ordered by score, then title. Words are compared without
    // regard to case; a query without words finds nothing.
    std::vector<SearchHit> search(std::string_view query) const;

    std::size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        std::string path;
        std::string title;
    };
    std::vector<Page> pages_;
    // word -> (page number -> weight)
    std::map<std::string, std::map<int, int>, std::less<>> words_;
};

// The words of a text, lower case: runs of letters and digits (UTF-8 letters beyond ASCII
// are kept as they are); "_" joins words, so applet names stay whole.
std::vector<std::string> searchWords(std::string_view text);

}  // namespace helpcore
