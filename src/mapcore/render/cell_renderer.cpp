// The caching compositor: scaled layer pieces are kept per tile, effect, rotation and size,
// and blended into cells and regions.

#include "cell_renderer.h"

#include <algorithm>
#include <cstring>

#include "mapcore/render/compose_cell.h"
#include "mapcore/render/effects.h"
#include "tilelib/pixel_rules.h"

namespace mapcore {

namespace {

// Draws map cells by scaling each tile piece once into a Stamp, caching it and copying or blending
// it into the target. composeCell collects the pieces of the visible layers, works out which of
// them can show, and blits them from the bottom up; renderRegion repeats this over a rectangle of
// cells. Each Stamp carries a kind, empty, opaque or blended, which decides both what blit does
// and which layers can be skipped.
constexpr std::size_t kCacheLimit = 256u << 20;

// Packs the values into separate bit ranges: tile 1, effect 2, rotation 3 at 24 x 24 gives
// 0x0001020300180018. Keys stay distinct only while tile, width and height fit 16 bits and effect
// and rotation fit 8.
std::uint64_t stampKey(int tile, int effect, int rotation, int width, int height)
{
    return (std::uint64_t(tile) << 48) | (std::uint64_t(effect & 0xFF) << 40) | (std::uint64_t(rotation & 0xFF) << 32) |
           (std::uint64_t(width & 0xFFFF) << 16) | std::uint64_t(height & 0xFFFF);
}

}  // namespace

void CellRenderer::setTileset(const tilelib::Tileset* tileset)
{
    tileset_ = tileset;
    // Keys hold tile numbers but not the tileset, so old entries would show the previous tileset's
    // pictures.
    invalidate();
}

void CellRenderer::invalidate()
{
    cache_.clear();
    cachedBytes_ = 0;
}

CellRenderer::Stamp CellRenderer::makeStamp(const tilelib::PngImage& image, int width, int height)
{
    Stamp s;
    s.width = width;
    s.height = height;
    if (width <= 0 || height <= 0 || image.width() == 0 || image.height() == 0) return s;
    s.bgr.resize(std::size_t(width) * height * 3);
    s.alpha.assign(std::size_t(width) * height * 3, 255);
    std::vector<int> column(static_cast<std::size_t>(width));
    // The source column for each x is the same in every row, so it is worked out once.
    for (int x = 0; x < width; ++x) column[x] = tilelib::nearestSource(x, image.width(), width);
    bool anyVisible = false, allOpaque = true;
    for (int y = 0; y < height; ++y) {
        const int sy = tilelib::nearestSource(y, image.height(), height);
        auto colour = image.colorRow(sy);
        for (int x = 0; x < width; ++x) {
            std::size_t p = std::size_t(y) * width + x;
            std::memcpy(&s.bgr[3 * p], colour.data() + 3 * column[x], 3);
            const std::uint8_t a = image.hasAlpha() ? image.alphaRow(sy)[column[x]] : 255;
            // One alpha value is stored three times, once for each colour byte, to match the
            // layout blit reads.
            s.alpha[3 * p] = s.alpha[3 * p + 1] = s.alpha[3 * p + 2] = a;
            anyVisible |= a != 0;
            allOpaque &= a == 255;
        }
    }
    s.kind = !anyVisible ? Stamp::Kind::Empty : allOpaque ? Stamp::Kind::Opaque : Stamp::Kind::Blended;
    // Alpha exists only for blended stamps, so the kind must be tested before alpha is read.
    // Dropping it halves the size of an opaque stamp: 1728 bytes instead of 3456 at 24 x 24.
    if (s.kind != Stamp::Kind::Blended) s.alpha.clear();
    if (s.kind == Stamp::Kind::Empty) s.bgr.clear();
    return s;
}

const CellRenderer::Stamp& CellRenderer::stamp(int tile, int effect, int rotation, int width, int height)
{
    const std::uint64_t key = stampKey(tile, effect, rotation, width, height);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cachedBytes_ > kCacheLimit) invalidate();

    const auto& image = tileset_->image(static_cast<std::size_t>(tile));
    Stamp s;
    // When workingImage yields nothing, the default Stamp is cached as well, so the same request
    // is not worked out again.
    if (auto work = workingImage(image, effect, rotation)) s = makeStamp(*work, width, height);
    cachedBytes_ += s.bgr.size() + s.alpha.size() + sizeof(Stamp);
    return cache_.emplace(key, std::move(s)).first->second;
}

void CellRenderer::blit(const Stamp& s, tilelib::RgbSurface& target, int left, int top)
{
    if (s.kind == Stamp::Kind::Empty) return;
    // Clips to the target, since left and top may be negative. At left = -5 a stamp 24 wide starts
    // at its column 5 and draws at most 19 columns.
    const int x0 = std::max(left, 0), x1 = std::min(left + s.width, target.width());
    const int y0 = std::max(top, 0), y1 = std::min(top + s.height, target.height());
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const std::size_t srcRow = std::size_t(y - top) * s.width + (x0 - left);
        std::uint8_t* out = target.row(y).data() + 3 * x0;
        const std::uint8_t* in = s.bgr.data() + 3 * srcRow;
        if (s.kind == Stamp::Kind::Opaque) {
            std::memcpy(out, in, std::size_t(n) * 3);
            continue;
        }
        // Alpha is kept per colour byte, so this loop is one straight run the compiler
        // vectorises; alpha 0 and 255 come out exact through the same formula.
        const std::uint8_t* a = s.alpha.data() + 3 * srcRow;
        for (int i = 0; i < 3 * n; ++i) out[i] = tilelib::blend(in[i], out[i], a[i]);
    }
}

void CellRenderer::composeCell(const TMap& level, int x, int y, tilelib::RgbSurface& target, int left, int top, int W)
{
    // Cells are numbered from 1 here, while the level's accessors count from 0. Cells outside the
    // map leave the target as it was.
    if (!tileset_ || x < 1 || x > kMapSize || y < 1 || y > kMapSize) return;
    const int tileCount = static_cast<int>(tileset_->tileCount());

    // Gather what each layer draws, then start at the highest layer that covers the whole
    // cell opaquely: nothing below it can show. Floors under objects are the common case.
    struct Piece {
        const Stamp* stamp;
        tilelib::Rect rect;
    };
    // Room for four pieces per layer, so targetRects must not give more than four rectangles for
    // an effect.
    Piece pieces[kLayerCount * 4];
    int count = 0, firstShown = 0;
    const bool drawsBackground = level.background() != 0 && level.background() < tileCount;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!level.layerVisible(layer)) continue;
        const int tile = level.tileIndex(x - 1, y - 1, layer);
        // Tile 0 means nothing is drawn, and numbers past the end of the tileset are skipped.
        if (tile == 0 || tile >= tileCount) continue;
        if (!level.showHidden() && tileset_->props(static_cast<std::size_t>(tile)).hidden()) continue;
        const int effect = level.tileEffect(x - 1, y - 1, layer);
        const int rotation = level.tileRotation(x - 1, y - 1, layer);
        for (const auto& r : targetRects(effect, W).all()) {
            const Stamp& st = stamp(tile, effect, rotation, r.width(), r.height());
            // Later layers overwrite this, so it ends at the topmost opaque piece of full cell
            // size.
            if (st.kind == Stamp::Kind::Opaque && r.width() == W && r.height() == W) firstShown = count;
            pieces[count++] = {&st, r};
        }
    }
    // firstShown is also 0 when no covering piece was found, so the piece it points to is tested
    // again.
    const bool covered = count > 0 && pieces[firstShown].stamp->kind == Stamp::Kind::Opaque &&
                         pieces[firstShown].rect.width() == W && pieces[firstShown].rect.height() == W;
    // The background is the plain tile over the whole cell: the same piece as the plain effect unturned.
    if (drawsBackground && !covered) blit(stamp(level.background(), kPlainEffect, 0, W, W), target, left, top);
    // With pieces 0 to 3 and piece 2 covering the cell, only 2 and 3 are drawn.
    for (int i = covered ? firstShown : 0; i < count; ++i)
        blit(*pieces[i].stamp, target, left + pieces[i].rect.left, top + pieces[i].rect.top);
}

// The corners count from 0 and are both included: x0 = 2, x1 = 4 and W = 24 give a surface 72
// pixels wide. Cells outside the map stay white.
tilelib::RgbSurface CellRenderer::renderRegion(const TMap& level, int x0, int y0, int x1, int y1, int W)
{
    tilelib::RgbSurface surface((x1 - x0 + 1) * W, (y1 - y0 + 1) * W, tilelib::kWhite);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) composeCell(level, x + 1, y + 1, surface, (x - x0) * W, (y - y0) * W, W);
    return surface;
}

}  // namespace mapcore
