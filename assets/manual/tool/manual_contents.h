#pragma once
// The manual's table of contents as its authors write it (contents.txt): one entry a line,
// "Title | page.htm", indented by two blanks per level; '#' starts a comment line.

#include <string_view>
#include <vector>

#include "helpcore/contents_tree.h"

namespace manual {

// Throws std::runtime_error naming the line for an entry without a page or indented by
// more than one level at once.
std::vector<helpcore::ContentsEntry> parseContentsList(std::string_view text);

}  // namespace manual
