// vellmap-cli's answers to an applet: stdin for input boxes, stderr for messages and errors.

#include "cli/cli_script_host.h"

#include <iostream>

namespace cli {

std::optional<std::string> CliScriptHost::inputBox(const std::string&, const std::string&, const std::string&)
{
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;  // end of input: cancelled
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void CliScriptHost::showMessage(const std::string& text) { std::cerr << text << '\n'; }

std::optional<std::string> CliScriptHost::refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines)
{
    if (allowExternal_) return std::nullopt;
    return "Calls into shared libraries are not allowed (" + mapcore::describeExternalRoutines(routines) +
           "); run with --allow-external to allow them";
}

void StderrMessages::messageAdded(const std::string& line) { std::cerr << line << '\n'; }

void RunPrompts::showError(std::string_view text)
{
    failed_ = true;
    std::cerr << "vellmap-cli: " << text << '\n';
}

}  // namespace cli
