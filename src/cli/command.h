#pragma once
// The subcommands of vellmap-cli. Each takes the arguments after its own name and
// returns the exit status: 0 success, 1 failure, 2 wrong usage.

#include <iosfwd>
#include <string>
#include <vector>

#include "appbase/prompts.h"

namespace cli {

using Args = std::vector<std::string>;

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const Args& args);
};

// Prints `usage` to stderr and returns kUsage.
int usageError(const std::string& usage, const std::string& problem = {});
// True when args ask for help; prints `usage` to stdout.
bool wantsHelp(const Args& args, const std::string& usage);
// Prints "vellmap-cli: <message>" to stderr and returns kFailure.
int failure(const std::string& message);

// The core's questions, answered for a program without a user: No, no file, errors kept.
class SilentPrompts : public appbase::Prompts {
public:
    appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
    void showError(std::string_view text) override { error = text; }
    std::string error;
};

int runMapNew(const Args& args);
int runMapInfo(const Args& args);
int runRender(const Args& args);
int runGenerate(const Args& args);
int runTileset(const Args& args);
int runScript(const Args& args);

}  // namespace cli
