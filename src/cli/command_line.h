#pragma once
// The frame every vellmap-cli command sits in: the command tree, one help layout, and the
// mapping of what went wrong to the exit status and a one-line message on stderr.

#include <CLI/CLI.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2, kAppletError = 3 };

// Thrown by a command for a wrong use the parser cannot see; ends with kUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What `--help` shows for a command: its usage line(s) and what it does.
struct CommandText {
    std::string name;
    std::string summary;      // one line, in the list of commands
    std::string usage;        // "vellmap-cli info FILE.map", continuation lines allowed
    std::string description;  // a few lines below the usage
};

// Runs when the command line named its command; returns the exit status. Any other
// exception it throws is a failure (kFailure) reported with its text.
using Action = std::function<int()>;

class CommandLine {
public:
    CommandLine();

    CLI::App& root() { return root_; }
    // A command that only holds other commands ("tileset").
    CLI::App& addGroup(CLI::App& parent, const CommandText& text);
    // A command that does something; its options are added to the returned app.
    CLI::App& addCommand(CLI::App& parent, const CommandText& text, Action action);

    int run(int argc, const char* const* argv);

private:
    CLI::App root_;
    std::map<const CLI::App*, Action> actions_;
};

// Prints "vellmap-cli: <message>" to stderr and returns kFailure.
int failure(const std::string& message);

}  // namespace cli
