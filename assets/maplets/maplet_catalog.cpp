// Gathers the drawings of the nine maplet positions into one list, numbering each position's
// nine drawings 1 to 9.

#include <stdexcept>

#include "maplet_art.h"

namespace maplets {

bool hasPort(int position, Side side)
{
    int column = (position - 1) % 3;  // 0 left, 1 centre, 2 right
    int row = (position - 1) / 3;     // 0 upper, 1 middle, 2 lower
    switch (side) {
    case North: return row != 0;
    case South: return row != 2;
    case West: return column != 0;
    case East: return column != 2;
    }
    return false;
}

namespace {

// Gives the drawings of one position their numbers 1..n in the order drawn.
void appendPosition(std::vector<MapletArt>& all, int position, std::vector<MapletArt> drawings)
{
    if (drawings.size() != 9)
        throw std::logic_error("position " + std::to_string(position) + " has " + std::to_string(drawings.size()) +
                               " maplets instead of 9");
    int number = 1;
    for (auto& art : drawings) {
        art.position = position;
        art.number = number++;
        all.push_back(std::move(art));
    }
}

}  // namespace

std::vector<MapletArt> defaultMapletArt()
{
    std::vector<MapletArt> all;
    appendPosition(all, 1, upperLeftArt());
    appendPosition(all, 2, upperEdgeArt());
    appendPosition(all, 3, upperRightArt());
    appendPosition(all, 4, leftEdgeArt());
    appendPosition(all, 5, centreArt());
    appendPosition(all, 6, rightEdgeArt());
    appendPosition(all, 7, lowerLeftArt());
    appendPosition(all, 8, lowerEdgeArt());
    appendPosition(all, 9, lowerRightArt());
    return all;
}

}  // namespace maplets
