// vellmap-cli render: a level, or a part of it, composed exactly as the map view shows it.

#include <charconv>
#include <iostream>
#include <optional>

#include "command.h"
#include "mapcore/model/map_file.h"
#include "mapcore/output/image_writer.h"
#include "mapcore/render/cell_renderer.h"
#include "tilelib/tileset.h"

namespace cli {
namespace {

const char* kRenderUsage =
    "usage: vellmap-cli render MAP.map --tileset FILE.vtl [--level N] [--cell S]\n"
    "                          [--region X1,Y1,X2,Y2] -o OUT.png|.jpg|.jpeg|.bmp\n"
    "Composes the cells of a level as the map view does.\n"
    "  --level N     level index, from 0 (default 0)\n"
    "  --cell S      cell size in pixels, 1 to 1024 (default: the map's cell size)\n"
    "  --region ...  columns X1..X2 and rows Y1..Y2, 1 to 72, inclusive (default: all)\n";

std::optional<int> parseInt(const std::string& text)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct RenderArgs {
    std::string map, tileset, output;
    int level = 0;
    std::optional<int> cell;
    int x1 = 1, y1 = 1, x2 = mapcore::kMapSize, y2 = mapcore::kMapSize;
};

bool parseRegion(const std::string& text, RenderArgs& a)
{
    int values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        auto v = parseInt(text.substr(start, comma - start));
        if (!v || *v < 1 || *v > mapcore::kMapSize) return false;
        values[i] = *v;
        start = comma + 1;
    }
    a.x1 = values[0], a.y1 = values[1], a.x2 = values[2], a.y2 = values[3];
    return a.x1 <= a.x2 && a.y1 <= a.y2;
}

// Returns a problem text, empty when the arguments are usable.
std::string parseArgs(const Args& args, RenderArgs& a)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--tileset" || arg == "-o" || arg == "--output" || arg == "--level" || arg == "--cell" ||
            arg == "--region") {
            const std::string* v = value();
            if (!v) return arg + " needs a value";
            if (arg == "--tileset") a.tileset = *v;
            else if (arg == "-o" || arg == "--output") a.output = *v;
            else if (arg == "--level") {
                auto n = parseInt(*v);
                if (!n || *n < 0) return "--level takes a level index from 0";
                a.level = *n;
            } else if (arg == "--cell") {
                auto n = parseInt(*v);
                if (!n || *n < 1 || *n > 1024) return "--cell takes a size from 1 to 1024";
                a.cell = *n;
            } else if (!parseRegion(*v, a)) {
                return "--region takes X1,Y1,X2,Y2 within 1..72 with X1 <= X2 and Y1 <= Y2";
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (a.map.empty()) {
            a.map = arg;
        } else {
            return "unexpected argument " + arg;
        }
    }
    if (a.map.empty()) return "no map file given";
    if (a.tileset.empty()) return "no tileset given (--tileset)";
    if (a.output.empty()) return "no output file given (-o)";
    return {};
}

}  // namespace

int runRender(const Args& args)
{
    if (wantsHelp(args, kRenderUsage)) return kSuccess;
    RenderArgs a;
    if (auto problem = parseArgs(args, a); !problem.empty()) return usageError(kRenderUsage, problem);
    mapcore::ImageFormat format;
    if (!mapcore::formatForPath(a.output, format))
        return usageError(kRenderUsage, "cannot tell the picture format of \"" + a.output + "\": use .png, .jpg, .jpeg or .bmp");

    auto map = mapcore::readMapFile(a.map);
    if (a.level >= static_cast<int>(map.levels.size()))
        return failure("\"" + a.map + "\" has no level " + std::to_string(a.level) + " (it has " +
                       std::to_string(map.levels.size()) + ", counted from 0)");
    auto tileset = tilelib::Tileset::load(a.tileset);
    int cell = a.cell.value_or(map.header.cellSize());
    if (cell < 1) return failure("\"" + a.map + "\" stores no usable cell size; give one with --cell");

    const auto& level = map.levels[static_cast<std::size_t>(a.level)];
    mapcore::CellRenderer renderer;
    renderer.setTileset(&tileset);
    const int columns = a.x2 - a.x1 + 1, rows = a.y2 - a.y1 + 1;
    auto writer = mapcore::openImageWriter(a.output, format, columns * cell, rows * cell);
    for (int y = a.y1 - 1; y < a.y2; ++y)  // one band of cells at a time
        writer->writeRows(renderer.renderRegion(level, a.x1 - 1, y, a.x2 - 1, y, cell));
    writer->finish();
    return kSuccess;
}

}  // namespace cli
