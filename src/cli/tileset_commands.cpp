// vellmap-cli tileset SUBCOMMAND: tileset files from the command line.

#include <cstring>
#include <iostream>
#include <sstream>

#include "command.h"
#include "tilelib/cp1252.h"
#include "tilelib/file_io.h"
#include "tilelib/tileset.h"

namespace cli {
namespace {

const char* kInfoUsage =
    "usage: vellmap-cli tileset info FILE.vtl\n"
    "Prints the tileset header and one entry per tile as JSON.\n";

std::string jsonText(const std::string& cp1252) { return tilelib::jsonQuote(tilelib::cp1252ToUtf8(cp1252)); }
const char* jsonBool(bool b) { return b ? "true" : "false"; }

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
    out << "{\n  \"signature\": " << jsonText(h.signatureText()) << ",\n  \"version\": " << h.version()
        << ",\n  \"tileCount\": " << h.tileCount() << ",\n  \"author\": " << jsonText(h.author())
        << ",\n  \"copyright\": " << jsonText(h.copyright()) << ",\n  \"website\": " << jsonText(h.website())
        << ",\n  \"email\": " << jsonText(h.email()) << ",\n  \"lastTileId\": " << h.lastTileId()
        << ",\n  \"tiles\": [\n";
    for (std::size_t i = 0; i < t.tileCount(); ++i) {
        printTile(out, i, t.image(i), t.props(i));
        out << (i + 1 < t.tileCount() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

int runInfo(const Args& args)
{
    if (wantsHelp(args, kInfoUsage)) return kSuccess;
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usageError(kInfoUsage);
    tilelib::Tileset tileset;
    try {
        tileset = tilelib::Tileset::load(args[0]);
    } catch (const tilelib::FileError& e) {
        return failure(e.what());
    }
    std::cout << tilesetJson(tileset);
    return kSuccess;
}

struct Subcommand {
    const char* name;
    const char* summary;
    int (*run)(const Args& args);
};

const Subcommand kSubcommands[] = {
    {"info", "print a tileset's header and tiles as JSON", runInfo},
};

std::string tilesetUsage()
{
    std::string text = "usage: vellmap-cli tileset SUBCOMMAND [ARGS...]\n\nsubcommands:\n";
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
    if (name == "--help" || name == "-h") {
        std::cout << tilesetUsage();
        return kSuccess;
    }
    Args rest(args.begin() + 1, args.end());
    for (const auto& s : kSubcommands)
        if (name == s.name) return s.run(rest);
    return usageError(tilesetUsage(), "unknown tileset subcommand '" + name + "'");
}

}  // namespace cli
