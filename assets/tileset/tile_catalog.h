#pragma once
// The list of painted tiles in tileset order, with the properties each tile record gets.

#include "painter.h"

#include <string>
#include <vector>

namespace art {

// Tiles are painted at this size; the map scales them to the cell.
inline constexpr int kTileSize = 64;

// Default layers for automatic layering: each family sits above the ones it covers.
inline constexpr int kFloorLayer = 0;
inline constexpr int kFloorFeatureLayer = 1;   // stairs, rugs, water and swamp areas
inline constexpr int kWallLayer = 2;           // walls and mountains
inline constexpr int kNatureLayer = 3;         // trees, bushes, rocks, forest
inline constexpr int kObjectLayer = 4;         // doors, furniture, objects
inline constexpr int kMarkerLayer = 7;         // hidden markers, on top of everything

struct TileArt {
    std::string name;
    int layer = 0;
    bool hidden = false;
    bool smartGroupStart = false;
    Canvas image{kTileSize, kTileSize};
};

class TileCatalog {
public:
    void add(std::string name, int layer, Canvas image, bool hidden = false, bool smartGroupStart = false)
    {
        tiles_.push_back({std::move(name), layer, hidden, smartGroupStart, std::move(image)});
    }
    const std::vector<TileArt>& tiles() const { return tiles_; }
    int size() const { return static_cast<int>(tiles_.size()); }

private:
    std::vector<TileArt> tiles_;
};

// The tile families, each appended in its own order.
void addFloors(TileCatalog& catalog);
void addWalls(TileCatalog& catalog);
void addDoorsAndStairs(TileCatalog& catalog);
void addFurniture(TileCatalog& catalog);
void addNature(TileCatalog& catalog);
void addMarkers(TileCatalog& catalog);
void addSmartGroups(TileCatalog& catalog);

// Everything above in tileset order, after the blank tile (which the tileset itself makes).
TileCatalog paintDefaultTiles();

}  // namespace art
