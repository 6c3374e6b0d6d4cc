#pragma once
// The default maplets as pictures in characters: one character per cell, twelve rows of
// twelve. The legend (maplet_painter.cpp) turns characters into tiles; each maplet names
// its own floors and wall material.
//
// Joining rule: every side of a maplet that can face another block has a corridor mouth
// ("port") at cells 5 and 6 of that side; all other cells of the outer ring are rock.
// The sides that lie on the map border for the maplet's position (north for the upper
// positions, west for the left ones, and so on) have no port at all, so the border of
// a generated level is closed.

#include <array>
#include <string>
#include <vector>

namespace maplets {

struct MapletArt {
    int position = 0;  // 1..9
    int number = 0;    // 1..9
    std::string title;
    std::string floor;     // tile name for '.'
    std::string altFloor;  // tile name for ','
    std::string wall;      // wall material: "Stone", "Brick", "Dungeon", "Cave" or "Log"
    std::array<std::string, 12> rows;
};

// Sides, for the port rule.
enum Side { North, East, South, West };

// True when a maplet of `position` has a port on `side`.
bool hasPort(int position, Side side);

// The 81 maplets, ordered by position, then number.
std::vector<MapletArt> defaultMapletArt();

// The hand-drawn pieces the 81 are made from (maplet_art_*.cpp).
std::vector<MapletArt> centreArt();
std::vector<MapletArt> upperEdgeArt();
std::vector<MapletArt> lowerEdgeArt();
std::vector<MapletArt> leftEdgeArt();
std::vector<MapletArt> rightEdgeArt();
std::vector<MapletArt> upperLeftArt();
std::vector<MapletArt> upperRightArt();
std::vector<MapletArt> lowerLeftArt();
std::vector<MapletArt> lowerRightArt();

}  // namespace maplets
