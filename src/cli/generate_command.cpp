// vellmap-cli generate: a new map whose levels are filled from a maplet set.

#include <charconv>
#include <iostream>
#include <optional>

#include "command.h"
#include "mapcore/document/level_commands.h"
#include "mapcore/document/map_document.h"
#include "mapcore/maplets/maplet_set.h"
#include "mapcore/maplets/random_map.h"
#include "mapcore/model/map_file.h"

namespace cli {
namespace {

const char* kGenerateUsage =
    "usage: vellmap-cli generate --maplets FILE.set -o OUT.map [--levels N] [--seed S]\n"
    "Writes a new map whose N levels (default 1, at most 1000) are each a random map built\n"
    "from the maplet set. With a seed (0 to 4294967295) the output is reproducible.\n";

template <class T>
std::optional<T> parseNumber(const std::string& text)
{
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int runGenerate(const Args& args)
{
    if (wantsHelp(args, kGenerateUsage)) return kSuccess;
    std::string maplets, output;
    int levels = 1;
    std::optional<std::uint32_t> seed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i + 1 >= args.size()) return usageError(kGenerateUsage, "unexpected or incomplete argument " + arg);
        const std::string& value = args[++i];
        if (arg == "--maplets") {
            maplets = value;
        } else if (arg == "-o" || arg == "--output") {
            output = value;
        } else if (arg == "--levels") {
            auto n = parseNumber<int>(value);
            if (!n || *n < 1 || *n > 1000) return usageError(kGenerateUsage, "--levels takes a number from 1 to 1000");
            levels = *n;
        } else if (arg == "--seed") {
            seed = parseNumber<std::uint32_t>(value);
            if (!seed) return usageError(kGenerateUsage, "--seed takes a number from 0 to 4294967295");
        } else {
            return usageError(kGenerateUsage, "unknown option " + arg);
        }
    }
    if (maplets.empty() || output.empty()) return usageError(kGenerateUsage, "--maplets and -o are needed");

    auto set = mapcore::MapletSet::load(maplets);
    mapcore::MapDocument doc;
    SilentPrompts prompts;
    doc.newMap(prompts);
    for (int k = 1; k < levels; ++k) mapcore::addLevel(doc);

    mapcore::RandomSource random;
    if (seed)
        random.seed(*seed);
    else
        random.seedFromClock();
    for (auto& level : doc.levels()) mapcore::applyLayout(level, set, mapcore::randomLayout(random));
    if (!doc.saveMap(output, prompts)) return failure(prompts.error);
    return kSuccess;
}

}  // namespace cli
