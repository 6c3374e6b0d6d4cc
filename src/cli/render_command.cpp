// vellmap-cli render: a level, or a part of it, composed exactly as the map view shows it.

#include <limits>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/options.h"
#include "mapcore/model/map_file.h"
#include "mapcore/output/image_writer.h"
#include "mapcore/render/cell_renderer.h"
#include "tilelib/tileset.h"

namespace cli {
namespace {

// Draws a rectangle of one level's cells into a picture file. Parsing checks the region and the
// output extension and stores the options in a shared RenderArgs, so render relies on both. It
// reads the map, checks the level index, loads the tileset, settles the cell size and passes bands
// of pixels from the renderer to the image writer. Cell coordinates count from 1 with both ends
// included in RenderArgs, and from 0 in the calls to the renderer.
struct RenderArgs {
    std::string map, tileset, output;
    int level = 0;
    std::optional<int> cell;
    int x1 = 1, y1 = 1, x2 = mapcore::kMapSize, y2 = mapcore::kMapSize;
};

// Reads "X1,Y1,X2,Y2" into `a`; false when it is not four cells of the map in order.
bool parseRegion(const std::string& text, RenderArgs& a)
{
    int values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth number runs to the end of the text, so a fifth one fails: in "1,1,2,2,3" the
        // last piece is "2,3", which is no whole number.
        std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        auto v = parseWholeNumber(text.substr(start, comma - start));
        if (!v || *v < 1 || *v > mapcore::kMapSize) return false;
        values[i] = static_cast<int>(*v);
        start = comma + 1;
    }
    // All four are stored before the order is tested, so "5,1,2,9" changes `a` and still returns
    // false; callers must not use `a` then.
    a.x1 = values[0], a.y1 = values[1], a.x2 = values[2], a.y2 = values[3];
    return a.x1 <= a.x2 && a.y1 <= a.y2;
}

int render(const RenderArgs& a)
{
    mapcore::ImageFormat format;
    mapcore::formatForPath(a.output, format);  // checked while parsing
    auto map = mapcore::readMapFile(a.map);
    // Only the map can tell how many levels there are, so this upper bound is tested here, while
    // the option already refuses negative indexes. A map with 2 levels accepts 0 and 1.
    if (a.level >= static_cast<int>(map.levels.size()))
        return failure("\"" + a.map + "\" has no level " + std::to_string(a.level) + " (it has " +
                       std::to_string(map.levels.size()) + ", counted from 0)");
    auto tileset = tilelib::Tileset::load(a.tileset);
    // A size given with --cell wins over the stored one. It is at least 1 by the option's range,
    // so the next test concerns the map's own value.
    int cell = a.cell.value_or(map.header.cellSize());
    if (cell < 1) return failure("\"" + a.map + "\" stores no usable cell size; give one with --cell");

    const auto& level = map.levels[static_cast<std::size_t>(a.level)];
    mapcore::CellRenderer renderer;
    // The renderer gets a pointer, so the tileset must outlive it; being declared earlier, it is
    // destroyed later.
    renderer.setTileset(&tileset);
    // Both ends count, hence the + 1: columns 3 to 5 are 5 - 3 + 1 = 3 columns, or 96 pixels at
    // cell size 32.
    const int columns = a.x2 - a.x1 + 1, rows = a.y2 - a.y1 + 1;
    auto writer = mapcore::openImageWriter(a.output, format, columns * cell, rows * cell);
    // Rows 3 to 5 become y = 2, 3 and 4. Passing y as both first and last row asks for a single
    // row of cells, so the whole picture is not needed in memory at once.
    for (int y = a.y1 - 1; y < a.y2; ++y)  // one band of cells at a time
        writer->writeRows(renderer.renderRegion(level, a.x1 - 1, y, a.x2 - 1, y, cell));
    writer->finish();
    return kSuccess;
}

}  // namespace

void addRenderCommand(CommandLine& cli)
{
    auto a = std::make_shared<RenderArgs>();
    CLI::App& command = cli.addCommand(cli.root(),
                                       {"render", "compose a level into a PNG, JPEG or BMP picture",
                                        "vellmap-cli render MAP.map --tileset FILE.vtl [--level N] [--cell S]\n"
                                        "                          [--region X1,Y1,X2,Y2] -o OUT.png|.jpg|.jpeg|.bmp",
                                        "Composes the cells of a level as the map view does."},
                                       [a] { return render(*a); });
    addPathArgument(command, "MAP.map", a->map, "the map file");
    command.add_option("--tileset", a->tileset, "the tileset to draw the tiles from")->required()->type_name("FILE.vtl");
    addWholeNumberOption(command, "--level", "N", a->level, 0, std::numeric_limits<int>::max(), "level index, from 0 (default 0)");
    addWholeNumberOption(command, "--cell", "S", a->cell, 1, 1024, "cell size in pixels (default: the map's cell size)");
    // The callback may ignore parseRegion's result because the check below has already accepted
    // the same text.
    command
        .add_option_function<std::string>(
            "--region", [a](const std::string& v) { parseRegion(v, *a); },
            "columns X1..X2 and rows Y1..Y2, 1 to 72, inclusive (default: all)")
        ->type_name("X1,Y1,X2,Y2")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                // Parsing into a throwaway keeps a refused region out of the real arguments.
                RenderArgs probe;
                return parseRegion(v, probe) ? "" : "takes X1,Y1,X2,Y2 within 1..72 with X1 <= X2 and Y1 <= Y2";
            },
            ""));
    addOutputOption(command, "OUT", a->output, "the picture to write; its extension tells the format")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                // Only the yes or no matters here; render works the format out again from the same
                // path.
                mapcore::ImageFormat format;
                if (mapcore::formatForPath(v, format)) return {};
                return "cannot tell the picture format of \"" + v + "\": use .png, .jpg, .jpeg or .bmp";
            },
            ""));
}

}  // namespace cli
