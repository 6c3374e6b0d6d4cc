// Paints every tile of the default tileset, family by family, in tileset order.

#include "tile_catalog.h"

namespace art {

TileCatalog paintDefaultTiles()
{
    TileCatalog catalog;
    addFloors(catalog);
    addWalls(catalog);
    addDoorsAndStairs(catalog);
    addFurniture(catalog);
    addNature(catalog);
    addMarkers(catalog);
    addSmartGroups(catalog);
    return catalog;
}

}  // namespace art
