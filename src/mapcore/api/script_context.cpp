// The error report of the executing line, and the errors of program commands run for an applet.

#include "script_context.h"

namespace mapcore {

namespace {

// Blanks and control characters off both ends, as the report shows the line.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

void report(ScriptContext& context, const tavric::HostCall& call, std::string_view message)
{
    std::string line(message);
    line += std::to_string(call.currentRow());
    line += ": ";
    line += trimmed(call.currentLineText());
    context.console.addMessage(std::move(line));
}

void CommandPrompts::showError(std::string_view text)
{
    if (error_.empty()) error_ = text;
}

void CommandPrompts::raiseIn(const tavric::HostCall& call) const
{
    if (!error_.empty()) call.fail(error_);
}

std::string describeExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines)
{
    std::string text;
    for (const auto& r : routines) {
        if (!text.empty()) text += ", ";
        text += r.symbol + "@" + r.library;
    }
    return text;
}

}  // namespace mapcore
