// vellmap-cli info: a map's header and levels as JSON.

#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "mapcore/model/map_file.h"

namespace cli {
namespace {

// Turns a map file into one JSON document and prints it. The action reads the map, mapJson
// collects the header fields and calls levelJson for each level, and jsonText lays out the result.
// Json keeps insertion order, so the order of the members in the code is the order in the output.
// Nothing is printed until the whole text is ready.
Json levelJson(const mapcore::TMap& level)
{
    Json visible = Json::array();
    for (int layer = 0; layer < mapcore::kLayerCount; ++layer) visible.push_back(level.layerVisible(layer));
    return {{"title", cp1252Json(level.title())},
            {"levelId", level.levelId()},
            {"showHidden", level.showHidden()},
            {"layerVisible", visible},
            {"background", level.background()},
            {"usedCells", level.usedCellCount()}};
}

Json mapJson(const mapcore::MapContents& map)
{
    // levelCount is the header's own number, while levels gets one entry per level in the
    // contents, so the two come from separate sources.
    const auto& h = map.header;
    Json names = Json::array();
    for (int layer = 0; layer < mapcore::kLayerCount; ++layer) names.push_back(cp1252Json(h.layerName(layer)));
    Json levels = Json::array();
    for (const auto& level : map.levels) levels.push_back(levelJson(level));
    return {{"signature", cp1252Json(h.signatureText())},
            {"version", h.version()},
            {"levelCount", h.levelCount()},
            {"cellSize", h.cellSize()},
            {"layerNames", names},
            {"lastLevelId", h.lastLevelId()},
            {"levels", levels}};
}

}  // namespace

void addInfoCommand(CommandLine& cli)
{
    // Shared with the action, which keeps the string alive for the option that writes into it
    // during parsing.
    auto file = std::make_shared<std::string>();
    CLI::App& command = cli.addCommand(cli.root(),
                                       {"info", "print a map's header and levels as JSON", "vellmap-cli info FILE.map",
                                        "Prints the map header and one entry per level as JSON."},
                                       [file] {
                                           // Naming "levels" puts each level on its own line;
                                           // layerNames is not named and stays on one line.
                                           std::cout << jsonText(mapJson(mapcore::readMapFile(*file)), {"levels"});
                                           return int(kSuccess);
                                       });
    addPathArgument(command, "FILE.map", *file, "the map file to describe");
}

}  // namespace cli
