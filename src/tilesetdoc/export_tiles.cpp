// Writes each tile as <name>.png inside the chosen folder, with names made safe for a file
// name.

#include "export_tiles.h"

#include "tilelib/cp1252.h"
#include "appbase/file_io.h"

namespace tilesetdoc {
namespace fs = std::filesystem;

fs::path exportFileName(const fs::path& folder, const std::string& tileName)
{
    std::string safe = tileName;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    // With no separator left and ".png" appended, the name is one ordinary entry of the
    // folder: never "." or "..", never absolute.
    return folder / fs::path(tilelib::cp1252ToUtf8(safe) + ".png");
}

std::vector<fs::path> exportTiles(const tilelib::Tileset& tileset, const fs::path& folder,
                                  const std::function<void(std::size_t)>& beforeEach)
{
    std::vector<fs::path> written;
    written.reserve(tileset.tileCount());
    for (std::size_t i = 0; i < tileset.tileCount(); ++i) {
        if (beforeEach) beforeEach(i);
        fs::path file = exportFileName(folder, tileset.props(i).tileName());
        try {
            tileset.image(i).saveFile(file);
        } catch (const tilelib::ImageError& e) {
            throw appbase::FileError("Cannot export tile " + std::to_string(i) + " to \"" + appbase::displayName(file) +
                                     "\": " + e.what());
        }
        written.push_back(std::move(file));
    }
    return written;
}

}  // namespace tilesetdoc
