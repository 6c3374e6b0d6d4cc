#include "tile_catalog.h"

namespace art {

void addNature(TileCatalog&) {}

}  // namespace art
