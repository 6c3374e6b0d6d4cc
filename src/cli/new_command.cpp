// vellmap-cli new: writes a new map, as the editor's New command makes it.

#include <memory>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/silent_prompts.h"
#include "mapcore/document/map_document.h"

namespace cli {

// Registers a command that creates a map document and saves it under the given path. Parsing fills
// a string shared with the action, which then runs newMap and saveMap in that order; SilentPrompts
// answers their questions and keeps the error text for the failure report.
void addNewCommand(CommandLine& cli)
{
    auto output = std::make_shared<std::string>();
    CLI::App& command = cli.addCommand(cli.root(),
                                       {"new", "write a new one-level map", "vellmap-cli new OUT.map",
                                        "Writes a new map: one empty level \"Level 1\", cell size 32."},
                                       [output] {
                                           mapcore::MapDocument document;
                                           SilentPrompts prompts;
                                           document.newMap(prompts);
                                           if (!document.saveMap(*output, prompts)) return failure(prompts.error);
                                           // The lambda's result type is deduced, so both returns
                                           // must have the same type; the conversion matches the
                                           // int from failure.
                                           return int(kSuccess);
                                       });
    addPathArgument(command, "OUT.map", *output, "the map file to write");
}

}  // namespace cli
