// vellmap-cli tileset: the group of commands on tileset files.

#include "cli/commands.h"

namespace cli {

// Creates the tileset group under the root command and adds its info, build and export commands.
// The group has to come first, because the functions that add the commands take a reference to it.
void addTilesetCommands(CommandLine& cli)
{
    CLI::App& tileset = cli.addGroup(cli.root(), {"tileset", "tileset commands (info, build, export)",
                                                  "vellmap-cli tileset COMMAND [ARGS...]",
                                                  "Commands on tileset files. 'vellmap-cli tileset COMMAND --help' describes one."});
    addTilesetInfoCommand(cli, tileset);
    addTilesetBuildCommand(cli, tileset);
    addTilesetExportCommand(cli, tileset);
}

}  // namespace cli
