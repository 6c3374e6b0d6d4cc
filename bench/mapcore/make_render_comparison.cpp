// Writes one 72 x 72 level with eight filled layers of 32-pixel tiles twice: as a Vellmark
// map with its tileset, and as an equivalent Tiled map (TMX with a tileset image), so that
// `vellmap-cli render` can be timed next to Tiled's tmxrasterizer on the same work.
// Usage: make_render_comparison FOLDER

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "mapcore/model/map_file.h"
#include "mapcore/output/image_writer.h"
#include "tilelib/tileset.h"

namespace {

constexpr int kSide = 32, kTiles = 64, kColumns = 8;

tilelib::PngImage tileImage(int t)
{
    bool object = t % 2 == 0;  // half of them objects on transparent ground
    auto image = tilelib::PngImage::blank(tilelib::ColorType::RgbAlpha, kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            image.setPixel(x, y, static_cast<std::uint8_t>(t * 4), static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8));
            int dx = x - 16, dy = y - 16;
            image.alphaRow(y)[x] = !object ? 255 : dx * dx + dy * dy < 144 ? 255 : dx * dx + dy * dy < 196 ? 128 : 0;
        }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_render_comparison FOLDER\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    auto tileset = tilelib::Tileset::createNew();
    tilelib::RgbSurface sheet(kColumns * kSide, (kTiles / kColumns) * kSide, tilelib::kWhite);
    auto sheetImage = tilelib::PngImage::blank(tilelib::ColorType::RgbAlpha, sheet.width(), sheet.height());
    for (int t = 1; t < kTiles; ++t) {
        auto image = tileImage(t);
        int ox = (t % kColumns) * kSide, oy = (t / kColumns) * kSide;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                auto c = image.colorRow(y);
                sheetImage.colorRow(oy + y)[3 * (ox + x)] = c[3 * x];
                sheetImage.colorRow(oy + y)[3 * (ox + x) + 1] = c[3 * x + 1];
                sheetImage.colorRow(oy + y)[3 * (ox + x) + 2] = c[3 * x + 2];
                sheetImage.alphaRow(oy + y)[ox + x] = image.alphaRow(y)[x];
            }
        tileset.appendTile(std::move(image), {});
    }
    tileset.save(dir / "compare.vtl");
    sheetImage.saveFile(dir / "tiles.png");

    std::mt19937 rng(5);
    mapcore::TMap level("compare");
    std::ostringstream layers;
    for (int layer = 0; layer < mapcore::kLayerCount; ++layer) {
        layers << "  <layer id=\"" << layer + 1 << "\" name=\"Layer " << layer + 1 << "\" width=\"72\" height=\"72\">\n"
               << "   <data encoding=\"csv\">\n";
        for (int y = 0; y < mapcore::kMapSize; ++y) {
            for (int x = 0; x < mapcore::kMapSize; ++x) {
                int t = 1 + static_cast<int>(rng() % (kTiles - 1));
                level.setTileIndex(x, y, layer, static_cast<std::uint16_t>(t));
                layers << t + 1 << (x + 1 < mapcore::kMapSize || y + 1 < mapcore::kMapSize ? "," : "");
            }
            layers << "\n";
        }
        layers << "   </data>\n  </layer>\n";
    }
    mapcore::writeMapFile(dir / "compare.map", mapcore::MapHeader::forNewMap(1, 32), {level});

    // Tiled numbers tiles from firstgid 1 at the sheet's top-left, so sheet cell t is gid t + 1.
    std::string csv = layers.str();
    std::ofstream tmx(dir / "compare.tmx");
    tmx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"72\" height=\"72\" "
           "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"9\" nextobjectid=\"1\">\n"
        << " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" << kTiles
        << "\" columns=\"" << kColumns << "\">\n  <image source=\"tiles.png\" width=\"" << sheet.width()
        << "\" height=\"" << sheet.height() << "\"/>\n </tileset>\n"
        << csv << "</map>\n";
    return 0;
}
