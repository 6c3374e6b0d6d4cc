// The command tree of vellmap-cli: help in one layout, and parse errors, wrong uses and
// failures turned into exit statuses.

#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <vector>

namespace cli {
namespace {

// "usage: ..." first, then what the command does, then CLI11's lists of arguments,
// options and commands (which show each command's one-line summary).
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter(std::string usage, std::string details) : usage_(std::move(usage)), details_(std::move(details))
    {
        label("Positionals", "Arguments");
        label("REQUIRED", "(required)");
        column_width(32);
    }
    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override
    {
        if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
        std::string text = "usage: " + usage_ + "\n" + details_ + "\n";
        return text + make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode);
    }

private:
    std::string usage_, details_;
};

// "vellmap-cli tileset info" for the tileset info command.
std::string commandPath(const CLI::App& app)
{
    std::string path = app.get_name();
    for (const CLI::App* p = app.get_parent(); p; p = p->get_parent()) path = p->get_name() + " " + path;
    return path;
}

int usageError(const CLI::App& app, const std::string& problem)
{
    std::string path = commandPath(app);
    std::cerr << path << ": " << problem << " (see '" << path << " --help')\n";
    return kUsage;
}

// The command the parser stopped in: the deepest one named on the command line.
const CLI::App* selectedCommand(const CLI::App& root)
{
    const CLI::App* app = &root;
    while (!app->get_subcommands().empty()) app = app->get_subcommands().front();
    return app;
}

// A parse error's text as every message here reads: no capital to start, no period to end
// ("FILE.map is required" keeps its name).
std::string problemText(const CLI::ParseError& e)
{
    std::string text = e.what();
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// CLI11 lists the extra words last first; users read them in the order they typed them.
std::string notExpected(const std::vector<std::string>& extra)
{
    std::string text = extra.size() > 1 ? "the following arguments were not expected:" : "the following argument was not expected:";
    for (const auto& word : extra) text += " " + word;
    return text;
}

// What stands on the command line where a command was expected.
std::string unknownCommand(const std::string& word)
{
    return (word.starts_with('-') ? "unknown option '" : "unknown command '") + word + "'";
}

// Shared by groups and commands: help flag, help layout, and at most one command below.
void setUp(CLI::App& app, const CommandText& text)
{
    app.formatter(std::make_shared<HelpFormatter>(text.usage, text.description));
    app.require_subcommand(0, 1);  // a word after a command is its argument, never a second command
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

}  // namespace

CommandLine::CommandLine() : root_("", "vellmap-cli")
{
    root_.set_help_flag("-h,--help", "print this help and exit");
    root_.allow_extras();  // an unknown command is reported below, in this program's words
    setUp(root_, {"vellmap-cli", "", "vellmap-cli COMMAND [ARGS...]",
                  "The headless companion of vellmap for batch work on maps, tilesets and applets.\n"
                  "'vellmap-cli COMMAND --help' describes a command."});
}

CLI::App& CommandLine::addGroup(CLI::App& parent, const CommandText& text)
{
    CLI::App& group = *parent.add_subcommand(text.name, text.summary);
    group.group("Commands");
    group.allow_extras();
    setUp(group, text);
    return group;
}

CLI::App& CommandLine::addCommand(CLI::App& parent, const CommandText& text, Action action)
{
    CLI::App& command = *parent.add_subcommand(text.name, text.summary);
    command.group("Commands");
    command.allow_extras(false);
    setUp(command, text);
    actions_[&command] = std::move(action);
    return command;
}

int CommandLine::run(int argc, const char* const* argv)
{
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (!args.empty() && args.front() == "help") args.front() = "--help";
    std::ranges::reverse(args);  // CLI11 takes the arguments last first
    try {
        root_.parse(args);
    } catch (const CLI::CallForHelp&) {
        std::cout << root_.help();
        return kSuccess;
    } catch (const CLI::ExtrasError&) {
        const CLI::App& command = *selectedCommand(root_);
        return usageError(command, notExpected(command.remaining()));
    } catch (const CLI::RequiredError& e) {
        // "new -x" lacks OUT.map because -x is no option: the stray word is the news.
        const CLI::App& command = *selectedCommand(root_);
        auto extra = command.remaining();
        return usageError(command, extra.empty() ? problemText(e) : notExpected(extra));
    } catch (const CLI::ParseError& e) {
        return usageError(*selectedCommand(root_), problemText(e));
    }

    const CLI::App& command = *selectedCommand(root_);
    std::vector<std::string> extra = root_.remaining(true);
    auto action = actions_.find(&command);
    if (action == actions_.end()) {  // the root or a group: a command must follow
        return usageError(command, extra.empty() ? "a command is missing" : unknownCommand(extra.front()));
    }
    if (!extra.empty()) return usageError(command, notExpected(extra));
    try {
        return action->second();
    } catch (const UsageError& e) {
        return usageError(command, e.what());
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

int failure(const std::string& message)
{
    std::cerr << "vellmap-cli: " << message << '\n';
    return kFailure;
}

}  // namespace cli
