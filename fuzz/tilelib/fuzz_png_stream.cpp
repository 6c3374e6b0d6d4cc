// Feeds arbitrary bytes to the PNG stream loader, reading datastreams one after another as
// a tileset reader does. Each image must stop the stream exactly at the end of its
// datastream, and an image encoded afresh must decode to the same pixels.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tilelib/png_image.h"
#include "tilelib/png_stream.h"

using namespace tilelib;

namespace {

// Pixels must survive re-encoding. The colour type too, except for an RGB or grey image
// whose transparency cannot be written as one transparent colour: that one gains an
// alpha channel rather than lose a pixel.
bool samePixels(const PngImage& a, const PngImage& b)
{
    const bool typeMayGrow = b.hasAlpha() && (b.colorType() == ColorType::Rgb || b.colorType() == ColorType::Grey);
    return a.width() == b.width() && a.height() == b.height() && std::ranges::equal(a.colorData(), b.colorData()) &&
           std::ranges::equal(a.alphaData(), b.alphaData()) && (a.colorType() == b.colorType() || typeMayGrow);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (int images = 0; images < 4; ++images) {
        const auto start = static_cast<std::size_t>(in.tellg());
        PngImage image;
        try {
            image = PngImage::load(in);
        } catch (const ImageError&) {
            return 0;
        }
        const auto end = static_cast<std::size_t>(in.tellg());
        if (end - start != pngDatastreamLength({data + start, size - start})) std::abort();

        PngImage changed = image;
        if (changed.height() > 0) changed.colorRow(0);  // drop the stored bytes, force the encoder
        if (changed.width() > 0 && changed.height() > 0) {
            const PngImage back = PngImage::decode(changed.encode());
            if (!samePixels(back, image)) std::abort();
        }
    }
    return 0;
}
