// Writes seed inputs for the tile library fuzzers: small tilesets and PNGs of every colour type.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tilelib/tileset.h"

using namespace tilelib;
namespace fs = std::filesystem;

namespace {

// The colour is a gradient, so a swapped axis or shifted row shows: red grows by 40 per column,
// green by 60 per row, blue stays 90.
PngImage pattern(ColorType type, int w, int h)
{
    PngImage img = PngImage::blank(type, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60), 90);
    // Alpha follows the diagonal and wraps at 256: in a 5 by 4 tile the last pixel gets (4 + 3) *
    // 50 = 350, stored as 94.
    if (img.hasAlpha())
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.alphaRow(y)[x] = static_cast<std::uint8_t>((x + y) * 50);
    return img;
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tilelib_fuzz_seeds TILESET_DIR PNG_DIR\n";
        return 2;
    }
    fs::path tilesets = argv[1], pngs = argv[2];
    fs::create_directories(tilesets);
    fs::create_directories(pngs);
    const ColorType types[] = {ColorType::Rgb, ColorType::RgbAlpha, ColorType::Grey, ColorType::GreyAlpha,
                               ColorType::Palette};
    int n = 0;
    // The files are numbered in the order of the types array, type0.png for Rgb up to type4.png
    // for Palette.
    for (ColorType type : types) writeBytes(pngs / ("type" + std::to_string(n++) + ".png"), pattern(type, 4, 3).encode());

    Tileset t = Tileset::createNew();
    // Saved before the loop appends to the same tileset, so this seed holds only what createNew
    // supplies; mixed.vtl adds one tile of each colour type.
    t.save(tilesets / "blank.vtl");
    for (ColorType type : types) {
        TTileProperties p;
        p.setTileName("tile");
        t.appendTile(pattern(type, 5, 4), p);
    }
    t.save(tilesets / "mixed.vtl");
    return 0;
}
