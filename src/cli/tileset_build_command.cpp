// vellmap-cli tileset build: a new tileset from a folder of PNG files.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/tileset_json.h"
#include "tilesetdoc/tile_files.h"

namespace cli {
namespace {

struct BuildArgs {
    std::string folder, output;
};

bool isPngName(const std::filesystem::path& file)
{
    std::string ext = file.extension().string();
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

// The PNG files directly inside `folder`, in byte order of their names.
std::vector<std::filesystem::path> pngFilesOf(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && isPngName(entry.path())) files.push_back(entry.path());
    std::ranges::sort(files, [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

// A folder or file error, a bad PNG or a full tileset ends as a failure with its text.
int build(const BuildArgs& a)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(a.folder, ec)) return failure("\"" + a.folder + "\" is not a folder");
    tilelib::Tileset tileset = tilelib::Tileset::createNew();
    tilesetdoc::addTileFiles(tileset, pngFilesOf(a.folder));
    tileset.save(a.output);
    std::cout << tilesetJsonText(tileset);
    return kSuccess;
}

}  // namespace

void addTilesetBuildCommand(CommandLine& cli, CLI::App& tileset)
{
    auto a = std::make_shared<BuildArgs>();
    CLI::App& command = cli.addCommand(
        tileset,
        {"build", "make a tileset from a folder of PNG files", "vellmap-cli tileset build FOLDER -o OUT.vtl",
         "Makes a new tileset: the blank tile, then every PNG file of FOLDER (*.png, any case), in\n"
         "byte order of the file names, each made square and named after its file as the\n"
         "tileset editor's Add command does. Prints the tiles as JSON."},
        [a] { return build(*a); });
    addPathArgument(command, "FOLDER", a->folder, "the folder of PNG files");
    addOutputOption(command, "OUT.vtl", a->output, "the tileset file to write");
}

}  // namespace cli
