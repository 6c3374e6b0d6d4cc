// vellmap-cli tileset info: a tileset's header and tiles as JSON.

#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/tileset_json.h"

namespace cli {

// Registers the info command, whose callback loads the named tileset and prints it through
// tilesetJsonText. Load errors are not caught here and pass to the caller.
void addTilesetInfoCommand(CommandLine& cli, CLI::App& tileset)
{
    // The callback outlives this function, so it shares ownership of the string instead of
    // referring to a local.
    auto file = std::make_shared<std::string>();
    CLI::App& command = cli.addCommand(tileset,
                                       {"info", "print a tileset's header and tiles as JSON",
                                        "vellmap-cli tileset info FILE.vtl",
                                        "Prints the tileset header and one entry per tile as JSON."},
                                       [file] {
                                           std::cout << tilesetJsonText(tilelib::Tileset::load(*file));
                                           // The cast fixes the callback's return type as int,
                                           // whatever type kSuccess has.
                                           return int(kSuccess);
                                       });
    addPathArgument(command, "FILE.vtl", *file, "the tileset to describe");
}

}  // namespace cli
