// The libpng calls that decode and encode datastreams, each kept free of C++ objects because
// of longjmp.

#include "png_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace tilelib::codec {
namespace {

// Shared by the read and write sides: the libpng structures and the text of the first error.
struct PngSession {
    // Both pointers start null so that the derived destructors can run even when creating a
    // structure failed.
    png_structp png = nullptr;
    png_infop info = nullptr;
    // A plain array rather than a string, so a longjmp can neither skip a destructor nor lose the
    // text. Longer messages are cut to 255 characters.
    char message[256] = {};
};

void onError(png_structp png, png_const_charp text)
{
    // The cast relies on the derived sessions adding no data members or virtual functions, which
    // keeps the PngSession base at the address passed to libpng.
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->message, sizeof session->message, "%s", text ? text : "unknown error");
    // libpng does not allow an error handler to return. The jump lands in the setjmp of whichever
    // function below is running, and that function then returns false.
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

// ---- reading ----

struct MemoryReader {
    // Borrowed: the bytes must outlive the reader. `pos` never exceeds `size`, so the subtraction
    // in readFromMemory cannot wrap.
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n)
{
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below runs only when all `n` bytes are there.
    if (r->size - r->pos < n) png_error(png, "the image data ends too soon");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

struct ReadSession : PngSession {
    ~ReadSession() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Filled in two stages: size, colour type and stored bits describe the file as it is, while
// channels and row bytes describe the rows after conversion.
struct HeaderInfo {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = 0;
    int storedBitsPerPixel = 0;
    int channels = 0;
    png_size_t rowBytes = 0;
};

// Reads the chunks before the image data and sets up the conversion to 8-bit BGR(A).
bool readHeader(ReadSession& s, MemoryReader& reader, HeaderInfo& h)
{
    // Each function that calls into libpng arms its own jump, because the buffer refers to a stack
    // frame that is gone once the function returns.
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, &reader, readFromMemory);
    // Makes png_read_info fail for an oversized side. The product of the two sides has its own
    // limit further down.
    png_set_user_limits(s.png, kMaxImageSide, kMaxImageSide);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Let the fuzzer reach past checksums it cannot guess.
    png_set_crc_action(s.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    // The CRC setting covers only the chunk checksums; this covers the one that closes the zlib
    // stream.
    png_set_option(s.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    png_read_info(s.png, s.info);
    h.width = png_get_image_width(s.png, s.info);
    h.height = png_get_image_height(s.png, s.info);
    h.colorType = png_get_color_type(s.png, s.info);
    // Taken before the conversions change the info: 4-bit palette pixels count as 4 bits, 16-bit
    // RGBA as 64.
    h.storedBitsPerPixel = png_get_bit_depth(s.png, s.info) * png_get_channels(s.png, s.info);
    // Widened to 64 bits first, since 65536 x 65536 would wrap to 0 in 32. On this path channels
    // and rowBytes stay 0.
    if (static_cast<std::int64_t>(h.width) * h.height > kMaxImagePixels) return true;  // refused by the caller

    png_set_expand(s.png);  // palette to RGB, grey below 8 bits to 8, transparency chunk to alpha
    // Scales 16-bit samples to 8 bits with rounding, where png_set_strip_16 would just drop the
    // low byte.
    png_set_scale_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_bgr(s.png);
    // Has to come before png_read_update_info, so that png_read_image can merge the passes of an
    // interlaced file into whole rows.
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    h.channels = png_get_channels(s.png, s.info);
    h.rowBytes = png_get_rowbytes(s.png, s.info);
    return true;
}

// `rows` needs one pointer per image row, each with rowBytes of room. Reading on to the end chunk
// makes a file cut off after its last pixel fail as well.
bool readPixels(ReadSession& s, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, rows);
    png_read_end(s.png, nullptr);
    return true;
}

// Sum of the IDAT chunk lengths of a datastream whose chunk structure is already known good.
std::uint64_t imageDataBytes(std::span<const std::uint8_t> bytes)
{
    std::uint64_t total = 0;
    // Starts behind the 8-byte signature. Each chunk takes 12 bytes (length, type, CRC) plus its
    // data, so the 13-byte IHDR moves `pos` from 8 to 33.
    for (std::size_t pos = 8; pos + 8 <= bytes.size();) {
        const std::uint8_t* p = bytes.data() + pos;
        std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        if (std::memcmp(p + 4, "IDAT", 4) == 0) total += length;
        pos += std::size_t{12} + length;
    }
    return total;
}

// Deflate cannot shrink data by more than about 1032 to 1, so image data far shorter than
// that for the declared size can never fill the image. Refusing it here keeps a tiny damaged
// file from making the decoder allocate the full picture first.
void checkImageDataCanFill(const HeaderInfo& h, std::uint64_t idatBytes)
{
    constexpr std::uint64_t kMaxDeflateRatio = 1040;  // a little above the real limit
    // Uses the stored depth, since that is what deflate packed. 1000 x 1000 at 24 bits is
    // 3,000,000 bytes: 2000 bytes of IDAT reach only 2,084,096 and are refused, 3000 reach
    // 3,124,096 and pass. The 4096 gives small images slack.
    const std::uint64_t rawBytes = std::uint64_t{h.width} * h.height * h.storedBitsPerPixel / 8;
    if (idatBytes * kMaxDeflateRatio + 4096 < rawBytes) {
        throw ImageError("damaged PNG image: " + std::to_string(idatBytes) + " bytes of image data cannot hold " +
                         std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels");
    }
}

// Call only after a libpng step returned false, when onError has filled the message. The throw
// happens out here, so unwinding frees the session normally.
[[noreturn]] void decodeFailed(const PngSession& s)
{
    throw ImageError(std::string("damaged PNG image: ") + s.message);
}

// ---- writing ----

void writeToVector(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Given a null flush function, libpng would install its own, which treats the io pointer as a
// FILE*.
void flushNothing(png_structp) {}

struct WriteSession : PngSession {
    ~WriteSession() { png_destroy_write_struct(&png, &info); }
};

// Everything writeAll needs, worked out by encode beforehand, so that no C++ object has to be
// built between setjmp and a possible longjmp.
struct WritePlan {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int pngType = 0;
    png_color palette[256] = {};
    png_byte paletteAlpha[256] = {};
    int paletteSize = 0;
    // Length of the leading run of paletteAlpha that goes into the tRNS chunk; readers take later
    // entries as opaque.
    int transparentEntries = 0;
    bool keyed = false;  // RGB or grey with one fully transparent colour (tRNS)
    png_color_16 key = {};
};

bool writeAll(WriteSession& s, std::vector<std::uint8_t>* out, const WritePlan& plan, png_bytep* rows)
{
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_write_fn(s.png, out, writeToVector, flushNothing);
    png_set_IHDR(s.png, s.info, plan.width, plan.height, 8, plan.pngType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (plan.pngType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(s.png, s.info, plan.palette, plan.paletteSize);
        if (plan.transparentEntries > 0)
            png_set_tRNS(s.png, s.info, plan.paletteAlpha, plan.transparentEntries, nullptr);
    }
    if (plan.keyed) png_set_tRNS(s.png, s.info, nullptr, 0, &plan.key);
    png_write_info(s.png, s.info);
    // Set after the header chunks, as it concerns only the pixel rows. Palette and grey rows hold
    // no colour triples, and png_color names its fields, so neither needs the swap.
    if (plan.pngType == PNG_COLOR_TYPE_RGB || plan.pngType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_bgr(s.png);
    png_write_image(s.png, rows);
    png_write_end(s.png, nullptr);
    return true;
}

bool allOpaque(std::span<const std::uint8_t> alpha)
{
    return std::all_of(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a == 255; });
}

// When every pixel is either opaque or fully transparent, and the transparent ones are
// exactly the pixels of one colour, that colour can be marked transparent in a tRNS chunk
// and the image kept without an alpha channel, as it was stored.
bool findKeyColour(std::span<const std::uint8_t> color, std::span<const std::uint8_t> alpha, png_color_16& key)
{
    // The first pass rejects partial alpha and takes the colour of the first transparent pixel;
    // the second demands that colour and transparency coincide everywhere. One opaque pixel in the
    // key colour, or a second transparent colour, gives false.
    std::size_t pixels = alpha.size();
    const std::uint8_t* keyPixel = nullptr;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (alpha[i] == 0 && !keyPixel) keyPixel = &color[3 * i];
        if (alpha[i] != 0 && alpha[i] != 255) return false;
    }
    if (!keyPixel) return false;
    for (std::size_t i = 0; i < pixels; ++i) {
        bool same = std::memcmp(&color[3 * i], keyPixel, 3) == 0;
        if (same != (alpha[i] == 0)) return false;
    }
    key.blue = keyPixel[0];
    key.green = keyPixel[1];
    key.red = keyPixel[2];
    // Green stands for grey because encode writes the green byte as the grey sample.
    key.gray = keyPixel[1];
    return true;
}

// Builds a palette of the image's colours (with their alpha); false when there are more than 256.
bool buildPalette(std::span<const std::uint8_t> color, std::span<const std::uint8_t> alpha, WritePlan& plan,
                  std::vector<std::uint8_t>& indices)
{
    std::size_t pixels = color.size() / 3;
    std::unordered_map<std::uint32_t, std::uint8_t> entries;
    indices.resize(pixels);
    // Transparent entries first, so the transparency chunk stays short.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < pixels; ++i) {
            std::uint8_t a = alpha.empty() ? 255 : alpha[i];
            // Pass 0 handles only pixels with alpha below 255, pass 1 only the opaque ones.
            if ((pass == 0) != (a < 255)) continue;
            // Alpha is part of the key, so one colour with two alpha values takes two entries.
            std::uint32_t key = color[3 * i] | (color[3 * i + 1] << 8) | (color[3 * i + 2] << 16) |
                                (std::uint32_t{a} << 24);
            // The new index is the size before insertion. For a 257th colour the cast wraps to 0,
            // but the size check below returns before the palette is touched.
            auto [it, added] = entries.try_emplace(key, static_cast<std::uint8_t>(entries.size()));
            if (added) {
                if (entries.size() > 256) {
                    // Emptied so that encode, falling back to RGB, reads `color` directly instead
                    // of half-filled indices.
                    indices.clear();
                    return false;
                }
                png_color& c = plan.palette[it->second];
                c.blue = color[3 * i];
                c.green = color[3 * i + 1];
                c.red = color[3 * i + 2];
                plan.paletteAlpha[it->second] = a;
                if (a < 255) plan.transparentEntries = static_cast<int>(entries.size());
            }
            indices[i] = it->second;
        }
    }
    plan.paletteSize = std::max<int>(1, static_cast<int>(entries.size()));
    return true;
}

}  // namespace

// Checks run before the pixel buffers are allocated, so a refused header costs little memory.
// Every throw unwinds through ReadSession, which releases the libpng structures.
Planes decode(std::span<const std::uint8_t> bytes)
{
    ReadSession s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    if (!s.png) throw ImageError("cannot start the PNG decoder");
    s.info = png_create_info_struct(s.png);
    if (!s.info) throw ImageError("cannot start the PNG decoder");

    MemoryReader reader{bytes.data(), bytes.size(), 0};
    HeaderInfo h;
    if (!readHeader(s, reader, h)) decodeFailed(s);
    checkImageSize(h.width, h.height);
    checkImageDataCanFill(h, imageDataBytes(bytes));
    // The row pointers and the split into planes below rely on tightly packed rows of 3 or 4 bytes
    // per pixel.
    if ((h.channels != 3 && h.channels != 4) || h.rowBytes != std::size_t{h.width} * h.channels)
        throw ImageError("PNG image in a form the decoder cannot convert");

    std::size_t pixels = std::size_t{h.width} * h.height;
    std::vector<std::uint8_t> interleaved(pixels * h.channels);
    std::vector<png_bytep> rows(h.height);
    for (png_uint_32 y = 0; y < h.height; ++y) rows[y] = interleaved.data() + y * h.rowBytes;
    if (!readPixels(s, rows.data())) decodeFailed(s);

    Planes p;
    p.width = static_cast<int>(h.width);
    p.height = static_cast<int>(h.height);
    // The file's own type, not the converted one, is kept. The cast relies on ColorType using
    // PNG's colour type numbers.
    p.storedType = static_cast<ColorType>(h.colorType);
    if (h.channels == 3) {
        // Without an alpha channel the buffer already is the colour plane, and the alpha plane
        // stays empty, which encode treats as opaque.
        p.color = std::move(interleaved);
        return p;
    }
    p.color.resize(pixels * 3);
    p.alpha.resize(pixels);
    const std::uint8_t* src = interleaved.data();
    std::uint8_t* col = p.color.data();
    for (std::size_t i = 0; i < pixels; ++i, src += 4, col += 3) {
        col[0] = src[0];
        col[1] = src[1];
        col[2] = src[2];
        p.alpha[i] = src[3];
    }
    return p;
}

std::vector<std::uint8_t> encode(int width, int height, ColorType type, std::span<const std::uint8_t> color,
                                 std::span<const std::uint8_t> alpha)
{
    if (width <= 0 || height <= 0) throw ImageError("an empty image cannot be written as PNG");
    std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Types with an alpha channel keep it even if fully opaque; for the others an all-opaque plane
    // is dropped.
    bool withAlpha = !alpha.empty() && (type == ColorType::RgbAlpha || type == ColorType::GreyAlpha || !allOpaque(alpha));

    WritePlan plan;
    plan.width = static_cast<png_uint_32>(width);
    plan.height = static_cast<png_uint_32>(height);
    std::vector<std::uint8_t> packed;
    int channels = 0;
    const bool keyed = (type == ColorType::Grey || type == ColorType::Rgb) && withAlpha &&
                       findKeyColour(color, alpha, plan.key);
    if (keyed) {
        plan.keyed = true;
        withAlpha = false;
    }
    // With more than 256 colours a palette image falls through to RGBA or RGB, depending on
    // withAlpha.
    if (type == ColorType::Palette && buildPalette(color, alpha, plan, packed)) {
        plan.pngType = PNG_COLOR_TYPE_PALETTE;
        channels = 1;
    } else if (type == ColorType::Grey || type == ColorType::GreyAlpha) {
        plan.pngType = withAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY;
        channels = withAlpha ? 2 : 1;
        packed.resize(pixels * channels);
        for (std::size_t i = 0; i < pixels; ++i) {
            packed[i * channels] = color[3 * i + 1];
            if (withAlpha) packed[i * channels + 1] = alpha[i];
        }
    } else if (withAlpha) {
        plan.pngType = PNG_COLOR_TYPE_RGB_ALPHA;
        channels = 4;
        packed.resize(pixels * 4);
        for (std::size_t i = 0; i < pixels; ++i) {
            std::memcpy(&packed[4 * i], &color[3 * i], 3);
            packed[4 * i + 3] = alpha[i];
        }
    } else {
        plan.pngType = PNG_COLOR_TYPE_RGB;
        channels = 3;
    }
    // Only plain RGB leaves `packed` empty; its rows then point straight into the caller's
    // `color`. The const_cast below just satisfies libpng's row type, as writing only reads the
    // rows.
    const std::uint8_t* base = packed.empty() ? color.data() : packed.data();
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(base + std::size_t(y) * std::size_t(width) * channels);

    WriteSession s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    if (!s.png) throw ImageError("cannot start the PNG encoder");
    s.info = png_create_info_struct(s.png);
    if (!s.info) throw ImageError("cannot start the PNG encoder");
    // Lives outside writeAll, so a longjmp there cannot skip its destructor. The reserve is only a
    // first guess; writeToVector grows it as needed.
    std::vector<std::uint8_t> out;
    out.reserve(pixels + 256);
    if (!writeAll(s, &out, plan, rows.data())) throw ImageError(std::string("cannot encode PNG image: ") + s.message);
    return out;
}

}  // namespace tilelib::codec
