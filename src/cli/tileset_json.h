#pragma once
// A tileset's header and tiles as JSON, printed by `tileset info` and `tileset build`.

#include "cli/json_output.h"
#include "tilelib/tileset.h"

namespace cli {

Json tilesetJson(const tilelib::Tileset& tileset);

// The layout both commands print it in.
inline std::string tilesetJsonText(const tilelib::Tileset& tileset) { return jsonText(tilesetJson(tileset), {"tiles"}); }

}  // namespace cli
