// Feeds arbitrary bytes to the tileset reader. A file that loads must write back to the
// same header and records, and its tiles must survive the transforms and drawing.

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "appbase/file_io.h"
#include "tilelib/image_xform.h"
#include "tilelib/rgb_surface.h"
#include "tilelib/tileset.h"

using namespace tilelib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Tileset tileset;
    try {
        tileset = Tileset::parse({data, size}, "fuzz.vtl");
    } catch (const appbase::FileError&) {
        return 0;
    }

    std::ostringstream out;
    tileset.writeTo(out);
    const std::string written = out.str();
    const Tileset again = Tileset::parse(
        {reinterpret_cast<const std::uint8_t*>(written.data()), written.size()}, "rewritten.vtl");
    if (!(again.header() == tileset.header()) || again.tileProps() != tileset.tileProps() ||
        again.tileImages() != tileset.tileImages())
        std::abort();

    RgbSurface cell(24, 24, kWhite);
    for (std::size_t i = 0; i < tileset.tileCount(); ++i) {
        PngImage image = tileset.image(i);
        if (std::int64_t(image.width()) * image.height() > 256 * 256) continue;  // keep runs quick
        cell.drawImage(image, {-3, 2, 20, 30});
        if (auto quarter = CropImage(image, {0, 0, image.width() / 2, image.height() / 2})) cell.drawImage(*quarter, {0, 0, 12, 12});
        image.addAlphaChannel();
        try {
            RotateImage(image, 2.0L * static_cast<long double>(i % 256));
            cell.drawImage(image, cell.bounds());
        } catch (const ImageError&) {
            // greyscale and palette tiles are refused, as documented
        }
    }
    return 0;
}
