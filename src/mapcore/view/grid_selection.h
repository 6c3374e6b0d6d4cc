#pragma once
// The map grid's selection: a rectangle of cells, 0-based and inclusive. The tools, the
// clipboard and the maplet commands act on it.

#include <algorithm>

namespace mapcore {

struct GridSelection {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The rectangle spanned by two corner cells, in either order.
    static GridSelection spanning(int x1, int y1, int x2, int y2)
    {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    friend bool operator==(const GridSelection&, const GridSelection&) = default;
};

}  // namespace mapcore
