#pragma once
// Finds the default tileset's tiles by name, so that the maplets follow the tileset when
// its tile order changes instead of silently pointing at other tiles.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tilelib/tileset.h"

namespace maplets {

struct TileRef {
    std::uint16_t index = 0;
    int layer = 0;  // the tile's default layer
};

class TileLookup {
public:
    explicit TileLookup(const tilelib::Tileset& tileset);

    // Throws std::runtime_error naming the tile when the tileset has no tile of that name.
    TileRef require(std::string_view name) const;
    bool contains(std::string_view name) const;
    // The name of tile `index`, empty when out of range.
    std::string nameOf(std::uint16_t index) const;

private:
    std::unordered_map<std::string, TileRef> byName_;
    std::vector<std::string> names_;
};

}  // namespace maplets
