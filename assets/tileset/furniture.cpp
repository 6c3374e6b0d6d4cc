#include "tile_catalog.h"

namespace art {

void addFurniture(TileCatalog&) {}

}  // namespace art
