// vellmap-cli new / info: create a map file, describe one as JSON.

#include <iostream>
#include <sstream>

#include "command.h"
#include "mapcore/document/map_document.h"
#include "mapcore/model/map_file.h"
#include "tilelib/cp1252.h"

namespace cli {
namespace {

// Creates map files and describes them as JSON, with one function per command working on its
// argument list. Both functions answer a help request first, then insist on one usable file name,
// and only then touch a file. The JSON is written by hand: mapJson writes the header and the
// separators between levels, and printLevel writes one level's object.
const char* kNewUsage =
    "usage: vellmap-cli new OUT.map\n"
    "Writes a new map: one empty level \"Level 1\", cell size 32.\n";

const char* kInfoUsage =
    "usage: vellmap-cli info FILE.map\n"
    "Prints the map header and one entry per level as JSON.\n";

// Converts to UTF-8 before quoting, so the escaping works on the text that is printed.
std::string jsonText(const std::string& cp1252) { return tilelib::jsonQuote(tilelib::cp1252ToUtf8(cp1252)); }

void printLevel(std::ostream& out, const mapcore::TMap& level)
{
    out << "    {\"title\": " << jsonText(level.title()) << ", \"levelId\": " << level.levelId()
        << ", \"showHidden\": " << (level.showHidden() ? "true" : "false") << ", \"layerVisible\": [";
    // Only layers after the first get a separator in front, so the list has no trailing comma.
    for (int layer = 0; layer < mapcore::kLayerCount; ++layer)
        out << (layer ? ", " : "") << (level.layerVisible(layer) ? "true" : "false");
    out << "], \"background\": " << level.background() << ", \"usedCells\": " << level.usedCellCount() << "}";
}

std::string mapJson(const mapcore::MapContents& map)
{
    const auto& h = map.header;
    std::ostringstream out;
    // The cast makes the stream print cellSize as a number even if its type is a character-sized
    // integer.
    out << "{\n  \"signature\": " << jsonText(h.signatureText()) << ",\n  \"version\": " << h.version()
        << ",\n  \"levelCount\": " << h.levelCount() << ",\n  \"cellSize\": " << int(h.cellSize())
        << ",\n  \"layerNames\": [";
    for (int layer = 0; layer < mapcore::kLayerCount; ++layer) out << (layer ? ", " : "") << jsonText(h.layerName(layer));
    out << "],\n  \"lastLevelId\": " << h.lastLevelId() << ",\n  \"levels\": [\n";
    // With two levels, k = 0 ends in a comma and k = 1 does not. With none, the brackets enclose
    // just a line break, which is still valid JSON.
    for (std::size_t k = 0; k < map.levels.size(); ++k) {
        printLevel(out, map.levels[k]);
        out << (k + 1 < map.levels.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace

int runMapNew(const Args& args)
{
    if (wantsHelp(args, kNewUsage)) return kSuccess;
    // The empty test must come before the look at the first character. A leading '-' is refused so
    // that a mistyped option does not become a file name.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usageError(kNewUsage);
    mapcore::MapDocument document;
    SilentPrompts prompts;
    document.newMap(prompts);
    if (!document.saveMap(args[0], prompts)) return failure(prompts.error);
    return kSuccess;
}

int runMapInfo(const Args& args)
{
    if (wantsHelp(args, kInfoUsage)) return kSuccess;
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return usageError(kInfoUsage);
    // The text is complete before any of it is printed, so an exception while reading leaves no
    // partial JSON on stdout.
    std::cout << mapJson(mapcore::readMapFile(args[0]));
    return kSuccess;
}

}  // namespace cli
