#pragma once
// The manual's link check: every link of every page must lead to a page or picture that
// is part of the manual, and every "#anchor" to an anchor of its page. The build fails
// when one does not.

#include <filesystem>
#include <string>
#include <vector>

#include "helpcore/contents_tree.h"

namespace manual {

// Problems with the pages under `root` (every .htm file there, in any folder), one line
// each naming the page and the link. Links to http, https and mailto addresses are not
// followed.
std::vector<std::string> checkLinks(const std::filesystem::path& root);

// Problems with the table of contents: entries whose page is missing, and pages under
// `root` that no entry leads to.
std::vector<std::string> checkContents(const std::filesystem::path& root,
                                       const std::vector<helpcore::ContentsEntry>& contents);

}  // namespace manual
