// vellmap-cli tileset export: every tile of a tileset as a PNG file in a folder.

#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "tilelib/tileset.h"
#include "tilesetdoc/export_tiles.h"

namespace cli {
namespace {

// Registers the export command and carries it out. addTilesetExportCommand makes one ExportArgs,
// ties its two strings to the command's path arguments and shares it with the callback, which
// hands it to exportTiles when the command runs. Exceptions are not caught here, so they reach
// whoever invokes the callback.
struct ExportArgs {
    std::string tileset, folder;
};

int exportTiles(const ExportArgs& a)
{
    // Loading first means an unreadable tileset leaves no new folder behind.
    tilelib::Tileset tileset = tilelib::Tileset::load(a.tileset);
    std::filesystem::create_directories(a.folder);
    Json files = Json::array();
    for (const auto& file : tilesetdoc::exportTiles(tileset, a.folder)) files.push_back(file.string());
    std::cout << jsonText({{"files", files}}, {"files"});
    return kSuccess;
}

}  // namespace

void addTilesetExportCommand(CommandLine& cli, CLI::App& tileset)
{
    // Shared ownership keeps the strings alive after this function returns, because the callback
    // holds its own copy of the pointer.
    auto a = std::make_shared<ExportArgs>();
    CLI::App& command = cli.addCommand(
        tileset,
        {"export", "write every tile as a PNG file into a folder", "vellmap-cli tileset export FILE.vtl FOLDER",
         "Writes every tile, the blank tile included, as FOLDER/<tile name>.png, as the tileset\n"
         "editor's Export command does ('/' and '\\' in names become '_'; of equal names the later\n"
         "tile wins). FOLDER is created when missing. Prints the files written as JSON."},
        [a] { return exportTiles(*a); });
    addPathArgument(command, "FILE.vtl", a->tileset, "the tileset");
    addPathArgument(command, "FOLDER", a->folder, "the folder to write into");
}

}  // namespace cli
