// vellmap-cli: headless companion of vellmap for batch work on maps, tilesets and applets.

#include "cli/commands.h"

int main(int argc, char** argv)
{
    cli::CommandLine commandLine;
    cli::addNewCommand(commandLine);
    cli::addInfoCommand(commandLine);
    cli::addRenderCommand(commandLine);
    cli::addGenerateCommand(commandLine);
    cli::addTilesetCommands(commandLine);
    cli::addRunCommand(commandLine);
    return commandLine.run(argc, argv);
}
