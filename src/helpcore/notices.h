#pragma once
// What the About window tells about the program and the libraries it is built on.

#include <string>
#include <string_view>
#include <vector>

namespace helpcore {

struct LibraryNotice {
    std::string_view name;
    std::string_view use;        // what the program uses it for
    std::string_view copyright;  // the holders, as the library states them
    std::string_view licence;
};

inline constexpr std::string_view kProgramNotice =
    "Copyright \u00A9 Quenlow. All rights reserved.\n"
    "Vellmark Pro is provided as is, without warranty of any kind.";

// The libraries of the map editor, in the order the About window lists them.
const std::vector<LibraryNotice>& libraryNotices();

// The notices as one HTML fragment for the About window; `versions` adds the version of a
// library by name when the caller knows it (the run-time versions of Qt, zlib, libpng).
std::string noticesHtml(const std::vector<std::pair<std::string, std::string>>& versions = {});

}  // namespace helpcore
