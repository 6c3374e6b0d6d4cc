// vellmap-cli generate: a new map whose levels are filled from a maplet set.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/silent_prompts.h"
#include "mapcore/document/level_commands.h"
#include "mapcore/document/map_document.h"
#include "mapcore/maplets/maplet_set.h"
#include "mapcore/maplets/random_map.h"

namespace cli {
namespace {

// Builds a map in memory, gives its levels random layouts from a maplet set and saves it. Parsing
// fills a shared GenerateArgs, and the command's action then hands it to generate. That function
// loads the set, creates the document, adds the levels, seeds one random source and lays the
// levels out in turn, with SilentPrompts standing in for a user.
struct GenerateArgs {
    std::string maplets, output;
    int levels = 1;
    // Unset means a seed from the clock; 0 is a seed like any other, because generate tests
    // presence, not value.
    std::optional<std::uint32_t> seed;
};

int generate(const GenerateArgs& a)
{
    auto set = mapcore::MapletSet::load(a.maplets);
    mapcore::MapDocument doc;
    SilentPrompts prompts;
    doc.newMap(prompts);
    // newMap already makes the first level, so counting starts at 1: --levels 3 adds two.
    for (int k = 1; k < a.levels; ++k) mapcore::addLevel(doc);

    mapcore::RandomSource random;
    if (a.seed)
        random.seed(*a.seed);
    else
        random.seedFromClock();
    // The source is seeded once, before this loop; seeding it again with the same number for each
    // level would restart the same sequence.
    for (auto& level : doc.levels()) mapcore::applyLayout(level, set, mapcore::randomLayout(random));
    if (!doc.saveMap(a.output, prompts)) return failure(prompts.error);
    return kSuccess;
}

}  // namespace

void addGenerateCommand(CommandLine& cli)
{
    // The action keeps a copy of this pointer, so the fields the options are bound to still exist
    // when parsing happens, after this function has returned.
    auto a = std::make_shared<GenerateArgs>();
    CLI::App& command = cli.addCommand(
        cli.root(),
        {"generate", "write a new map of random levels from a maplet set",
         "vellmap-cli generate --maplets FILE.set -o OUT.map [--levels N] [--seed S]",
         "Writes a new map whose N levels are each a random map built from the maplet set.\n"
         "With a seed the output is reproducible."},
        [a] { return generate(*a); });
    command.add_option("--maplets", a->maplets, "the maplet set to build from")->required()->type_name("FILE.set");
    addOutputOption(command, "OUT.map", a->output, "the map file to write");
    addWholeNumberOption(command, "--levels", "N", a->levels, 1, 1000, "number of levels (default 1)");
    addWholeNumberOption(command, "--seed", "S", a->seed, 0, std::numeric_limits<std::uint32_t>::max(),
                         "seed of the random choices (default: from the clock)");
}

}  // namespace cli
