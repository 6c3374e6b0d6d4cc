// Reads a .map file into new objects after checking its signature and size, and writes one
// through a temporary file.

#include "map_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "appbase/file_io.h"

namespace mapcore {
namespace fs = std::filesystem;
using appbase::FileError;

namespace {

// Turns a .map file into a MapContents and back by copying raw bytes straight into and out of the
// header and level objects. Reading follows a fixed order: measure the file, read the header, let
// checkShape compare the two, and only then create and fill the levels, so a false level count is
// caught before memory is reserved for it. Writing does no checking of its own, so the header's
// count and the number of levels must already agree.
std::string quoted(const fs::path& path) { return "\"" + appbase::displayName(path) + "\""; }

bool hasMapSignature(const MapHeader& header)
{
    auto bytes = header.bytes();
    return std::equal(kMapSignature.begin(), kMapSignature.end(), bytes.begin());
}

std::uintmax_t expectedSize(std::uint16_t levelCount)
{
    // Widened before multiplying, because 65535 levels come to about 11.6 billion bytes, too many
    // for 32 bits.
    return kMapHeaderLength + static_cast<std::uintmax_t>(levelCount) * kLevelDataLength;
}

// Rejects what cannot be a readable map before any level is allocated.
void checkShape(const fs::path& path, const MapHeader& header, std::uintmax_t size)
{
    // A missing signature alone does not reject a file: it still passes when its size matches its
    // level count exactly.
    bool foreign = !hasMapSignature(header) && (size < kMapHeaderLength || size != expectedSize(header.levelCount()));
    if (foreign) throw appbase::FileError("Cannot open " + quoted(path) + ": it is not a Vellmark map file");
    // Must come before the level count is tested, since a short read leaves the count at zero.
    if (size < kMapHeaderLength)
        throw appbase::FileError("Cannot open " + quoted(path) + ": the file is cut short (" + std::to_string(size) +
                        " bytes, less than a map header)");
    if (header.levelCount() == 0) throw appbase::FileError("Cannot open " + quoted(path) + ": the map declares no levels");
    if (size < expectedSize(header.levelCount())) {
        // Rounds down to whole levels: 400000 bytes give (400000 - 1180) / 176740 = 2.
        auto complete = (size - kMapHeaderLength) / kLevelDataLength;
        throw appbase::FileError("Cannot open " + quoted(path) + ": the file is cut short (it declares " +
                        std::to_string(header.levelCount()) + " levels but holds " + std::to_string(complete) +
                        " complete)");
    }
}

}  // namespace

MapContents readMapFile(const fs::path& path)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw appbase::FileError("Cannot open " + quoted(path) + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw appbase::FileError("Cannot open " + quoted(path) + ": " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which is clamped to 0 and so ends in checkShape's first error.
    auto size = static_cast<std::uintmax_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0, std::ios::beg);

    MapContents map;
    auto headerBytes = map.header.bytes();
    // Asking for no more than the file holds keeps a short file from failing the stream; the rest
    // of the header stays zero.
    in.read(reinterpret_cast<char*>(headerBytes.data()), static_cast<std::streamsize>(std::min<std::uintmax_t>(size, headerBytes.size())));
    checkShape(path, map.header, size);

    map.levels.reserve(map.header.levelCount());
    for (int k = 0; k < map.header.levelCount(); ++k) {
        TMap& level = map.levels.emplace_back();
        auto bytes = level.bytes();
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            throw appbase::FileError("Cannot read " + quoted(path) + ": reading level " + std::to_string(k + 1) + " failed");
    }
    return map;
}

void writeMapFile(const fs::path& path, const MapHeader& header, const std::vector<TMap>& levels)
{
    appbase::saveAtomically(path, [&](std::ostream& out) {
        auto h = header.bytes();
        out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
        for (const TMap& level : levels) {
            auto bytes = level.bytes();
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    });
}

}  // namespace mapcore
