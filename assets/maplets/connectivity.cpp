// Flood fills over walkable cells: a maplet's corridor mouths and inner connections, and a
// whole generated level as one connected dungeon.

#include "connectivity.h"

#include <functional>

#include "maplet_art.h"
#include "mapcore/maplets/maplet_set.h"

namespace maplets {

namespace {

// Number of 4-connected regions among the cells for which `open` holds, with one cell of
// each region after the first in `strays`.
int countRegions(int width, int height, const std::function<bool(int, int)>& open,
                 std::vector<std::pair<int, int>>& strays)
{
    // One flag per cell in row-major order, y * width + x. The element type is char because the
    // fill below binds a plain reference to an element, which std::vector<bool> does not allow.
    std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
    int regions = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!open(x, y) || seen[static_cast<std::size_t>(y * width + x)]) continue;
            // The scan runs row by row from the top, so the region counted as first is the one met
            // first, not the largest. A pocket at (2, 1) leaves a big hall that starts at (5, 3)
            // listed as the stray.
            if (++regions > 1) strays.emplace_back(x, y);
            stack.emplace_back(x, y);
            // Cells are marked when pushed, not when popped, so no cell gets onto the stack twice.
            seen[static_cast<std::size_t>(y * width + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int d = 0; d < 4; ++d) {
                    int nx = cx + dx[d], ny = cy + dy[d];
                    // This has to come before the index below: nx = -1 would otherwise land on the
                    // last cell of the row above.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    auto& s = seen[static_cast<std::size_t>(ny * width + nx)];
                    if (s || !open(nx, ny)) continue;
                    s = 1;
                    stack.emplace_back(nx, ny);
                }
            }
        }
    return regions;
}

std::string cellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::vector<std::string> mapletProblems(std::span<const std::uint8_t> maplet, int position, const Walkability& walk)
{
    constexpr int n = mapcore::kMapletSide;
    auto open = [&](int c, int r) {
        return walk.walkable(maplet.subspan(mapcore::mapletCellOffset(c, r), mapcore::kCellLength));
    };
    std::vector<std::string> problems;
    // Indexed by Side, so the order must match the enum.
    const char* sideNames[] = {"north", "east", "south", "west"};
    for (Side side : {North, East, South, West}) {
        for (int i = 0; i < n; ++i) {
            // i runs along the side while the other coordinate stays fixed: East with i = 5 is
            // cell (11, 5). Corners belong to two sides, so an open corner is reported twice.
            int c = side == East ? n - 1 : side == West ? 0 : i;
            int r = side == South ? n - 1 : side == North ? 0 : i;
            bool portCell = (i == 5 || i == 6) && hasPort(position, side);
            // One comparison catches both faults. Position 1 has no north port, so an open (5, 0)
            // is a walkable border cell, while a closed (11, 5) is a closed mouth on its east
            // side.
            if (open(c, r) != portCell)
                problems.push_back(std::string(portCell ? "closed corridor mouth" : "walkable border cell") + " at " +
                                   cellName(c, r) + " on the " + sideNames[side] + " side");
        }
    }
    std::vector<std::pair<int, int>> strays;
    int regions = countRegions(n, n, open, strays);
    // Strays stay empty for no region as well as for one, so the empty case needs its own test.
    if (regions == 0) problems.push_back("no walkable cell");
    for (auto [c, r] : strays) problems.push_back("walkable cells cut off from the rest, e.g. at " + cellName(c, r));
    return problems;
}

std::vector<std::string> levelProblems(const mapcore::TMap& level, const Walkability& walk)
{
    constexpr int n = mapcore::kMapSize;
    auto open = [&](int x, int y) { return walk.walkable(level, x, y); };
    std::vector<std::string> problems;
    // Each step tests one cell on each of the four edges; the corners come up twice.
    for (int i = 0; i < n; ++i)
        for (auto [x, y] : {std::pair{i, 0}, {i, n - 1}, {0, i}, {n - 1, i}})
            if (open(x, y)) problems.push_back("walkable cell on the map border at " + cellName(x, y));
    std::vector<std::pair<int, int>> strays;
    int regions = countRegions(n, n, open, strays);
    if (regions == 0) problems.push_back("no walkable cell");
    for (auto [x, y] : strays) problems.push_back("walkable region cut off from the rest, e.g. at " + cellName(x, y));
    return problems;
}

}  // namespace maplets
