// vellmap-cli tileset SUBCOMMAND: tileset files from the command line.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "command.h"
#include "tilelib/cp1252.h"
#include "appbase/file_io.h"
#include "tilelib/tileset.h"
#include "tilesetdoc/export_tiles.h"
#include "tilesetdoc/tile_files.h"

namespace cli {
namespace {

// Runs the tileset subcommands. runTileset looks up the first argument in kSubcommands and passes
// the remaining arguments to the handler found there. The handlers answer a help request first,
// then check their arguments, and do their file work inside a try block that turns the caught
// errors into a failure result. Info and build share tilesetJson, so both print the same layout,
// and they print it only once loading or saving has succeeded. Export prints the paths it wrote
// instead.
const char* kInfoUsage =
    "usage: vellmap-cli tileset info FILE.vtl\n"
    "Prints the tileset header and one entry per tile as JSON.\n";

// Conversion has to come before quoting: the text is taken as Windows-1252, where one byte above
// 0x7F is a whole character, and such a byte alone is not valid UTF-8.
std::string jsonText(const std::string& cp1252) { return tilelib::jsonQuote(tilelib::cp1252ToUtf8(cp1252)); }
// A bool streamed directly would print as 1 or 0, which JSON reads as a number.
const char* jsonBool(bool b) { return b ? "true" : "false"; }

// Writes one tile as a single-line object without a trailing comma or newline, because only the
// caller knows whether another tile follows. The index is the tile's position in the file,
// separate from its stored id.
void printTile(std::ostream& out, std::size_t index, const tilelib::PngImage& image, const tilelib::TTileProperties& p)
{
    out << "    {\"index\": " << index << ", \"name\": " << jsonText(p.tileName()) << ", \"id\": " << p.tileId()
        << ", \"defaultLayer\": " << p.defaultLayer() << ", \"hidden\": " << jsonBool(p.hidden())
        << ", \"smartGroupStart\": " << jsonBool(p.smartGroupStart()) << ", \"width\": " << image.width()
        << ", \"height\": " << image.height() << ", \"colorType\": " << static_cast<int>(image.colorType()) << "}";
}

std::string tilesetJson(const tilelib::Tileset& t)
{
    const auto& h = t.header();
    std::ostringstream out;
    // This tileCount is the number held in the header, while the loop below runs over the
    // tileset's own tileCount().
    out << "{\n  \"signature\": " << jsonText(h.signatureText()) << ",\n  \"version\": " << h.version()
        << ",\n  \"tileCount\": " << h.tileCount() << ",\n  \"author\": " << jsonText(h.author())
        << ",\n  \"copyright\": " << jsonText(h.copyright()) << ",\n  \"website\": " << jsonText(h.website())
        << ",\n  \"email\": " << jsonText(h.email()) << ",\n  \"lastTileId\": " << h.lastTileId()
        << ",\n  \"tiles\": [\n";
    for (std::size_t i = 0; i < t.tileCount(); ++i) {
        printTile(out, i, t.image(i), t.props(i));
        // The comma goes after all tiles but the last, as JSON allows no trailing one: with three
        // tiles, 0 and 1 get a comma and 2 only a newline.
        out << (i + 1 < t.tileCount() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

int runInfo(const Args& args)
{
    // Help is looked for first, since the next check would reject --help for its leading dash.
    if (wantsHelp(args, kInfoUsage)) return kSuccess;
    // The size test guards the reads of args[0]. A name starting with '-' is taken for an option,
    // so a file called -a.vtl has to be given as ./-a.vtl.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usageError(kInfoUsage);
    tilelib::Tileset tileset;
    try {
        tileset = tilelib::Tileset::load(args[0]);
    } catch (const appbase::FileError& e) {
        return failure(e.what());
    }
    std::cout << tilesetJson(tileset);
    return kSuccess;
}

const char* kBuildUsage =
    "usage: vellmap-cli tileset build FOLDER -o OUT.vtl\n"
    "Makes a new tileset: the blank tile, then every PNG file of FOLDER (*.png, any case), in\n"
    "byte order of the file names, each made square and named after its file as the\n"
    "tileset editor's Add command does. Prints the tiles as JSON.\n";

const char* kExportUsage =
    "usage: vellmap-cli tileset export FILE.vtl FOLDER\n"
    "Writes every tile, the blank tile included, as FOLDER/<tile name>.png, as the tileset\n"
    "editor's Export command does ('/' and '\\' in names become '_'; of equal names the later\n"
    "tile wins). FOLDER is created when missing. Prints the files written as JSON.\n";

// Looks at the last extension only: "a.PNG" passes, "a.png.bak" does not. A file named just ".png"
// has no extension for std::filesystem and is left out.
bool isPngName(const std::filesystem::path& file)
{
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

// The PNG files directly inside `folder`, in byte order of their names.
std::vector<std::filesystem::path> pngFilesOf(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // The iterator does not enter subfolders and gives the entries in no particular order, hence
    // the sort below. It throws when the folder cannot be read, so runBuild calls this inside its
    // try block.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && isPngName(entry.path())) files.push_back(entry.path());
    // Byte order puts "B.png" before "a.png" and "10.png" before "2.png". It decides the order in
    // which the tiles are added.
    std::ranges::sort(files, [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

int runBuild(const Args& args)
{
    if (wantsHelp(args, kBuildUsage)) return kSuccess;
    std::string folder, out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            // The argument after -o is taken as it stands, even with a leading dash, and a
            // repeated -o replaces the earlier name.
            if (i + 1 == args.size()) return usageError(kBuildUsage, "-o needs a file name");
            out = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            return usageError(kBuildUsage, "unknown option '" + args[i] + "'");
        } else if (folder.empty()) {
            // An empty argument leaves folder empty, so a later one can still fill it; if none
            // does, the check after the loop reports it.
            folder = args[i];
        } else {
            return usageError(kBuildUsage, "one FOLDER only");
        }
    }
    if (folder.empty() || out.empty()) return usageError(kBuildUsage, "FOLDER and -o OUT.vtl are needed");

    std::error_code ec;
    // With the error_code overload a missing or unreadable folder gives false instead of an
    // exception, which would escape here, outside the try block.
    if (!std::filesystem::is_directory(folder, ec)) return failure("\"" + folder + "\" is not a folder");
    tilelib::Tileset tileset = tilelib::Tileset::createNew();
    try {
        tilesetdoc::addTileFiles(tileset, pngFilesOf(folder));
        // Saving comes after all files are added, so a PNG that fails to load leaves OUT.vtl
        // untouched.
        tileset.save(out);
    } catch (const std::exception& e) {  // a folder or file error, a bad PNG, a full tileset
        return failure(e.what());
    }
    std::cout << tilesetJson(tileset);
    return kSuccess;
}

int runExport(const Args& args)
{
    if (wantsHelp(args, kExportUsage)) return kSuccess;
    if (args.size() != 2 || args[0].empty() || args[0][0] == '-' || args[1].empty() || args[1][0] == '-')
        return usageError(kExportUsage);
    std::vector<std::filesystem::path> written;
    try {
        tilelib::Tileset tileset = tilelib::Tileset::load(args[0]);
        // The tileset is loaded before this, so an unreadable FILE.vtl does not leave a new empty
        // folder behind. An existing folder is no error.
        std::filesystem::create_directories(args[1]);
        written = tilesetdoc::exportTiles(tileset, args[1]);
    } catch (const std::filesystem::filesystem_error& e) {
        return failure(e.what());
    } catch (const appbase::FileError& e) {
        return failure(e.what());
    }
    // Separators are written before the entries, not after them, and an empty list closes on the
    // same line as "files": [].
    std::cout << "{\n  \"files\": [";
    for (std::size_t i = 0; i < written.size(); ++i)
        std::cout << (i ? ",\n    " : "\n    ") << tilelib::jsonQuote(written[i].string());
    std::cout << (written.empty() ? "]\n}\n" : "\n  ]\n}\n");
    return kSuccess;
}

// One row of the dispatch table. The handler gets the arguments that follow the subcommand's name
// and returns the exit code.
struct Subcommand {
    const char* name;
    const char* summary;
    int (*run)(const Args& args);
};

// The usage text lists the rows in this order. A new subcommand needs only a row here, with a name
// of at most 10 characters to suit the padding in tilesetUsage.
const Subcommand kSubcommands[] = {
    {"info", "print a tileset's header and tiles as JSON", runInfo},
    {"build", "make a tileset from a folder of PNG files", runBuild},
    {"export", "write every tile as a PNG file into a folder", runExport},
};

std::string tilesetUsage()
{
    std::string text = "usage: vellmap-cli tileset SUBCOMMAND [ARGS...]\n\nsubcommands:\n";
    // Pads names to a column of 10: "info" gets 6 spaces, "export" 4. The subtraction is unsigned,
    // so a longer name would wrap round to a huge count.
    for (const auto& s : kSubcommands)
        text += "  " + std::string(s.name) + std::string(10 - std::strlen(s.name), ' ') + s.summary + '\n';
    text += "\n'vellmap-cli tileset SUBCOMMAND --help' describes a subcommand.\n";
    return text;
}

}  // namespace

int runTileset(const Args& args)
{
    if (args.empty()) return usageError(tilesetUsage(), "a tileset subcommand is missing");
    const std::string& name = args[0];
    // Help that was asked for goes to standard output and counts as success, unlike the usage
    // errors around it.
    if (name == "--help" || name == "-h") {
        std::cout << tilesetUsage();
        return kSuccess;
    }
    // Skipping the first argument is valid because an empty list has already returned above.
    Args rest(args.begin() + 1, args.end());
    for (const auto& s : kSubcommands)
        if (name == s.name) return s.run(rest);
    return usageError(tilesetUsage(), "unknown tileset subcommand '" + name + "'");
}

}  // namespace cli
