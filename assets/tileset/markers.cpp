#include "tile_catalog.h"

namespace art {

void addMarkers(TileCatalog&) {}

}  // namespace art
