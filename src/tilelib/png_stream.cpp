// Walks the chunks of a PNG datastream to find where it ends, without trusting declared
// lengths.

#include "png_stream.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <string>

#include "png_image.h"

namespace tilelib {
namespace {

// Finds the end of a PNG datastream by stepping from chunk to chunk, over bytes in memory or from
// a stream. One template does the walk and both sources offer it read, skip and position;
// SpanSource only moves an index, while StreamSource also stores what it takes so that the caller
// gets the bytes. Type, length and total size are checked before a chunk's body is taken, and the
// picture size before the walk goes past the header. Failures leave as ImageError.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;  // the PNG format's own limit
constexpr std::size_t kStreamPiece = 64 * 1024;

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    // Widened before shifting, because a byte of 128 or more shifted by 24 would not fit a signed
    // int. The bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool isChunkTypeByte(std::uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

[[noreturn]] void cutShort(std::size_t at)
{
    throw ImageError("PNG image cut short at byte " + std::to_string(at) + " of its datastream");
}

// Bytes taken from memory; nothing is copied.
class SpanSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t position() const { return pos_; }
    void read(std::uint8_t* out, std::size_t n)
    {
        // pos_ never passes the size, so the subtraction cannot wrap, whereas pos_ + n could for a
        // huge n.
        if (bytes_.size() - pos_ < n) cutShort(bytes_.size());
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
    }
    void skip(std::size_t n)
    {
        if (bytes_.size() - pos_ < n) cutShort(bytes_.size());
        pos_ += n;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Bytes taken from a stream and collected; storage grows only as bytes arrive.
class StreamSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t position() const { return taken_.size(); }
    // Moves the bytes out, so it is called once, after the walk.
    std::vector<std::uint8_t> take() { return std::move(taken_); }
    void read(std::uint8_t* out, std::size_t n)
    {
        std::size_t start = taken_.size();
        skip(n);
        // The address is worked out after skip(), which may have moved the storage; start is an
        // index and stays valid.
        std::memcpy(out, taken_.data() + start, n);
    }
    void skip(std::size_t n)
    {
        while (n > 0) {
            // Memory grows by at most 64 KiB ahead of the data: a chunk claiming 200 MiB in a
            // short file fails at the first incomplete piece.
            std::size_t piece = std::min(n, kStreamPiece);
            std::size_t start = taken_.size();
            taken_.resize(start + piece);
            in_.read(reinterpret_cast<char*>(taken_.data() + start), static_cast<std::streamsize>(piece));
            auto got = static_cast<std::size_t>(in_.gcount());
            if (got < piece) {
                // Trimmed to what arrived, so position() and the message give the true count.
                taken_.resize(start + got);
                cutShort(taken_.size());
            }
            n -= piece;
        }
    }

private:
    std::istream& in_;
    std::vector<std::uint8_t> taken_;
};

template <class Source>
void walkDatastream(Source& src)
{
    std::array<std::uint8_t, 8> signature{};
    std::size_t got = 0;
    try {
        src.read(signature.data(), signature.size());
        got = signature.size();
    } catch (const ImageError&) {
        // Too few bytes for a signature is reported as "not a PNG" rather than as a cut.
        // position() is below 8 here with either source.
        got = src.position();
    }
    if (got < signature.size() || signature != kPngSignature)
        throw ImageError("not a PNG image (the PNG signature is missing)");

    bool first = true;
    for (;;) {
        std::size_t chunkStart = src.position();
        std::uint8_t head[8];
        src.read(head, sizeof head);
        std::uint32_t length = bigEndian32(head);
        if (!std::all_of(head + 4, head + 8, isChunkTypeByte))
            throw ImageError("damaged PNG image: invalid chunk type at byte " + std::to_string(chunkStart + 4));
        if (length > kMaxChunkLength)
            throw ImageError("damaged PNG image: chunk length " + std::to_string(length) + " at byte " +
                             std::to_string(chunkStart) + " is beyond the PNG limit");
        // The 12 covers length, type and CRC, 4 bytes each. Earlier rounds held chunkStart to the
        // limit and the length is capped above, so the sum fits even in 32 bits.
        if (chunkStart + 12 + std::size_t{length} > kMaxPngDatastreamBytes)
            throw ImageError("PNG image larger than " + std::to_string(kMaxPngDatastreamBytes >> 20) +
                             " MiB is not accepted");
        bool isHeader = std::memcmp(head + 4, "IHDR", 4) == 0;
        if (first) {
            if (!isHeader || length != 13)
                throw ImageError("damaged PNG image: it does not start with an image header (IHDR)");
            std::uint8_t ihdr[13];
            src.read(ihdr, sizeof ihdr);
            // Width and height are the first two header fields. As unsigned values passed in 64
            // bits they cannot turn negative.
            checkImageSize(bigEndian32(ihdr), bigEndian32(ihdr + 4));
        } else {
            src.skip(length);
        }
        src.skip(4);  // CRC; the decoder checks it
        first = false;
        // Tested after body and CRC are taken, so the position is just past the datastream.
        if (std::memcmp(head + 4, "IEND", 4) == 0) return;
    }
}

}  // namespace

std::size_t pngDatastreamLength(std::span<const std::uint8_t> bytes)
{
    SpanSource src(bytes);
    walkDatastream(src);
    return src.position();
}

std::vector<std::uint8_t> readPngDatastream(std::istream& in)
{
    StreamSource src(in);
    walkDatastream(src);
    return src.take();
}

}  // namespace tilelib
