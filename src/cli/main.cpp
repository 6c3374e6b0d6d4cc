// vellmap-cli: headless companion of vellmap for batch work on maps, tilesets and applets.

#include <cstring>
#include <exception>
#include <iostream>

#include "command.h"

namespace {

const cli::Command kCommands[] = {
    {"new", "write a new one-level map", cli::runMapNew},
    {"info", "print a map's header and levels as JSON", cli::runMapInfo},
    {"render", "compose a level into a PNG, JPEG or BMP picture", cli::runRender},
    {"generate", "write a new map of random levels from a maplet set", cli::runGenerate},
    {"tileset", "tileset commands (info, build, export)", cli::runTileset},
    {"run", "compile and run an applet headless", cli::runScript},
};

void printUsage(std::ostream& out)
{
    out << "usage: vellmap-cli COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& c : kCommands) out << "  " << c.name << std::string(10 - std::strlen(c.name), ' ') << c.summary << '\n';
    out << "\n'vellmap-cli COMMAND --help' describes a command.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage(std::cerr);
        return cli::kUsage;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(std::cout);
        return cli::kSuccess;
    }
    cli::Args args(argv + 2, argv + argc);
    for (const auto& c : kCommands) {
        if (name != c.name) continue;
        try {
            return c.run(args);
        } catch (const std::exception& e) {
            return cli::failure(e.what());
        }
    }
    std::cerr << "vellmap-cli: unknown command '" << name << "'\n";
    printUsage(std::cerr);
    return cli::kUsage;
}
