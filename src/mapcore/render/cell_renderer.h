#pragma once
// The compositor with a memory: what a layer contributes to a cell depends only on (tile,
// effect, rotation, size of the target rectangle), so each such piece is worked out once,
// scaled to its rectangle, and then only blended. The pixels are exactly those of
// ComposeCell. The cache is dropped whenever the tileset changes.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "mapcore/model/level.h"
#include "tilelib/rgb_surface.h"
#include "tilelib/tileset.h"

namespace mapcore {

class CellRenderer {
public:
    // The tileset is not owned; call setTileset again (or invalidate) after it changes.
    void setTileset(const tilelib::Tileset* tileset);
    void invalidate();

    // Draws cell (x, y), 1-based, into `target` with its top-left corner at (left, top) and
    // side `cellSize`, over what is there (white, for a fresh picture).
    void composeCell(const TMap& level, int x, int y, tilelib::RgbSurface& target, int left, int top, int cellSize);

    // Columns x0..x1 and rows y0..y1 (0-based, inclusive) composed on white.
    tilelib::RgbSurface renderRegion(const TMap& level, int x0, int y0, int x1, int y1, int cellSize);

    std::size_t cachedBytes() const { return cachedBytes_; }

private:
    // A layer's image already scaled to its target rectangle.
    struct Stamp {
        int width = 0;
        int height = 0;
        enum class Kind { Empty, Opaque, Blended } kind = Kind::Empty;
        std::vector<std::uint8_t> bgr;
        std::vector<std::uint8_t> alpha;  // repeated for each colour byte; empty unless Blended
    };

    const Stamp& stamp(int tile, int effect, int rotation, int width, int height);
    static Stamp makeStamp(const tilelib::PngImage& image, int width, int height);
    static void blit(const Stamp& stamp, tilelib::RgbSurface& target, int left, int top);

    const tilelib::Tileset* tileset_ = nullptr;
    std::unordered_map<std::uint64_t, Stamp> cache_;
    std::size_t cachedBytes_ = 0;
};

}  // namespace mapcore
