// install_applets TILESET.vtl OUT_FOLDER APPLET.tav...: copies the sample applets into the
// program folder's Scripts folder. A constant written as
//     Floor = 1;  { tile "Flagstone Floor" }
// gets the index of the tile of that name in the tileset, so the applets follow the
// default tileset when its tile order changes. A name the tileset lacks stops the build.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "appbase/file_io.h"
#include "tilelib/tileset.h"

namespace {

namespace fs = std::filesystem;

std::unordered_map<std::string, std::size_t> tileIndexes(const tilelib::Tileset& tileset)
{
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < tileset.tileCount(); ++i) byName.try_emplace(tileset.props(i).tileName(), i);
    return byName;
}

std::string withTileIndexes(const std::string& source, const std::unordered_map<std::string, std::size_t>& tiles,
                            const std::string& applet)
{
    static const std::regex constant(R"re((=\s*)(\d+)(\s*;\s*\{\s*tile\s+"([^"]+)"\s*\}))re");
    std::string result;
    auto rest = source.cbegin();
    for (std::sregex_iterator it(source.begin(), source.end(), constant), end; it != end; ++it) {
        const auto& m = *it;
        auto found = tiles.find(m[4].str());
        if (found == tiles.end()) throw std::runtime_error(applet + ": the tileset has no tile named \"" + m[4].str() + "\"");
        result.append(rest, m[0].first);
        result += m[1].str() + std::to_string(found->second) + m[3].str();
        rest = m[0].second;
    }
    result.append(rest, source.cend());
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: install_applets TILESET.vtl OUT_FOLDER APPLET.tav...\n";
        return 2;
    }
    try {
        auto tiles = tileIndexes(tilelib::Tileset::load(argv[1]));
        fs::path out = argv[2];
        fs::create_directories(out);
        for (int i = 3; i < argc; ++i) {
            fs::path applet = argv[i];
            auto bytes = appbase::readWholeFile(applet);
            std::string text = withTileIndexes(std::string(bytes.begin(), bytes.end()), tiles, applet.filename().string());
            appbase::saveAtomically(out / applet.filename(), [&](std::ostream& o) { o << text; });
        }
    } catch (const std::exception& e) {
        std::cerr << "install_applets: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
