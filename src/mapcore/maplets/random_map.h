#pragma once
// Random levels assembled from a maplet set: a 6 x 6 layout of maplet positions with a
// random variant and random openings, and single random maplets dropped at a place.

#include <array>

#include "mapcore/maplets/maplet_set.h"
#include "mapcore/model/level.h"
#include "mapcore/util/random_source.h"
#include "mapcore/view/grid_selection.h"

namespace mapcore {

struct LayoutEntry {
    int position = 0;  // 1..9, 0 while not chosen
    int number = 0;    // 1..9
};

// Indexed [by][bx], block row first.
using Layout = std::array<std::array<LayoutEntry, 6>, 6>;

struct Openings {
    bool top = false, bottom = false, left = false, right = false;
};

// The layout for a given variant (1..9) and openings; numbers come from `random`.
Layout buildLayout(int variant, const Openings& openings, RandomSource& random);

// Draws the variant and the openings, then builds the layout.
Layout randomLayout(RandomSource& random);

// Copies the layout's maplets over every cell of the level, whole cells; the header stays.
void applyLayout(TMap& level, const MapletSet& set, const Layout& layout);

// One random maplet (any of the 81) copied with its top-left at the selection's
// top-left cell, cut at the map's right and bottom edge.
void insertMaplet(TMap& level, const MapletSet& set, const GridSelection& at, RandomSource& random);

}  // namespace mapcore
