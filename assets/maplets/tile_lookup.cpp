// Finds the default tileset's tiles by name and refuses a name the tileset does not have.

#include "tile_lookup.h"

#include <stdexcept>

namespace maplets {

TileLookup::TileLookup(const tilelib::Tileset& tileset)
{
    for (std::size_t i = 0; i < tileset.tileCount(); ++i) {
        const auto& props = tileset.props(i);
        std::string name = props.tileName();
        names_.push_back(name);
        // The first tile of a name wins; later duplicates would be a tileset mistake.
        byName_.try_emplace(name, TileRef{static_cast<std::uint16_t>(i), props.defaultLayer()});
    }
}

TileRef TileLookup::require(std::string_view name) const
{
    auto it = byName_.find(std::string(name));
    if (it == byName_.end())
        throw std::runtime_error("the tileset has no tile named \"" + std::string(name) +
                                 "\"; the default maplets need it");
    return it->second;
}

bool TileLookup::contains(std::string_view name) const { return byName_.count(std::string(name)) != 0; }

std::string TileLookup::nameOf(std::uint16_t index) const { return index < names_.size() ? names_[index] : std::string(); }

}  // namespace maplets
