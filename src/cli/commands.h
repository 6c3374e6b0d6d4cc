#pragma once
// Each function adds one vellmap-cli command, with its options, to the command line.

#include "cli/command_line.h"

namespace cli {

void addNewCommand(CommandLine& cli);
void addInfoCommand(CommandLine& cli);
void addRenderCommand(CommandLine& cli);
void addGenerateCommand(CommandLine& cli);
void addRunCommand(CommandLine& cli);
void addTilesetCommands(CommandLine& cli);  // the tileset group and its commands

// Inside the tileset group.
void addTilesetInfoCommand(CommandLine& cli, CLI::App& tileset);
void addTilesetBuildCommand(CommandLine& cli, CLI::App& tileset);
void addTilesetExportCommand(CommandLine& cli, CLI::App& tileset);

}  // namespace cli
