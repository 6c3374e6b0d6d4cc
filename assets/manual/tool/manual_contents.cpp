// Reads the authors' table of contents.

#include "manual_contents.h"

#include <stdexcept>
#include <string>

namespace manual {

namespace {

// Strips the carriage return too, since lines are split at '\n' alone and may end in "\r\n". A
// line of nothing but blanks comes back empty.
std::string trimmed(std::string_view s)
{
    auto start = s.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(start, end - start + 1));
}

}  // namespace

std::vector<helpcore::ContentsEntry> parseContentsList(std::string_view text)
{
    std::vector<helpcore::ContentsEntry> roots;
    // levels[d] is the list that takes the next entry of depth d. It always begins with the roots.
    std::vector<std::vector<helpcore::ContentsEntry>*> levels{&roots};
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        // Only blanks count as indentation. The line has some content at this point, so a position
        // is always found.
        std::size_t indent = line.find_first_not_of(' ');
        std::size_t depth = indent / 2;
        auto bar = content.find('|');
        // After an entry of depth 0 there are two open lists, so an indent of 2 is accepted and 4
        // is refused for skipping a level. Odd indents are refused too.
        if (bar == std::string::npos || indent % 2 != 0 || depth >= levels.size())
            throw std::runtime_error("contents.txt line " + std::to_string(lineNumber) +
                                     ": expected \"Title | page.htm\" indented by two blanks per level");
        // Must come before the push below: adding to a list can move its entries in memory, and
        // the pointers dropped here lead into those entries' children.
        levels.resize(depth + 1);
        helpcore::ContentsEntry entry{trimmed(std::string_view(content).substr(0, bar)),
                                      trimmed(std::string_view(content).substr(bar + 1)), {}};
        if (entry.title.empty() || entry.page.empty())
            throw std::runtime_error("contents.txt line " + std::to_string(lineNumber) + ": title or page missing");
        levels[depth]->push_back(std::move(entry));
        // Opens the new entry's children as the next level. The pointer holds until a sibling or a
        // shallower entry arrives, and then the resize has already removed it.
        levels.push_back(&levels[depth]->back().children);
    }
    return roots;
}

}  // namespace manual
