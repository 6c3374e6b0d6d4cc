#pragma once
// Assembles the manual: the authors' pages with their generated parts filled in, the
// style sheet and pictures, the table of contents and the help compiler's project file,
// all in one folder that chmcmd turns into vellmap.chm.

#include <filesystem>
#include <string>
#include <vector>

#include "tilelib/tileset.h"

namespace manual {

// Replaces the placeholders "<!-- generated:NAME ARGUMENT -->" of a page:
//   effect-table FAMILY   rows of the effects of a family (Position, Tiled, Zoom, Mask,
//                         Transparency, or Unnamed for the effect without a button)
//   effect-names          a table of every effect name of the applets with its code
//   tile-list             a table of the tiles of the default tileset
// Throws std::runtime_error for an unknown placeholder.
std::string expandPlaceholders(const std::string& html, const tilelib::Tileset& tileset);

// Builds the folder `stage` from `source` (pages/, manual.css, contents.txt) and the
// pictures in `pictures`. Returns the problems found by the checks; empty when the manual
// is sound.
std::vector<std::string> assembleManual(const std::filesystem::path& source, const tilelib::Tileset& tileset,
                                        const std::filesystem::path& pictures, const std::filesystem::path& stage);

}  // namespace manual
