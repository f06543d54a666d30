#pragma once

#include "core/widgets/tile_grid.h"

namespace orvella::catalogue {

// The catalogue lists lay their cards out in the shared tile grid.
using CatalogueGrid = TileGrid;

} // namespace orvella::catalogue
