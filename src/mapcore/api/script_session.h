#pragma once
// One script engine with the map API on it, and the messages and output that compiling and
// running applets produce, as the IDE and vellmap-cli both use them.

#include <string>
#include <string_view>

#include "mapcore/api/script_api.h"
#include "mapcore/api/script_console.h"
#include "mapcore/api/text_window.h"

namespace mapcore {

inline constexpr const char* kCompilationSuccessful = "Compilation Successful";
inline constexpr const char* kExecutionComplete = "Execution Complete";

enum class RunOutcome { Completed, RuntimeError, Stopped };

class ScriptSession {
public:
    // `prompts` and `host` must outlive the session.
    ScriptSession(AppState& app, appbase::Prompts& prompts, ScriptHost& host);

    tavric::Engine& engine() { return engine_; }
    const tavric::Engine& engine() const { return engine_; }
    ScriptConsole& console() { return console_; }
    TextWindow& textWindow() { return text_; }

    // Clears the messages list, compiles, lists the compiler's messages and, on success,
    // "Compilation Successful". An applet declaring external routines is put to the host.
    bool compile(std::string_view source, const std::string& mainFileName = "Unnamed");
    // Runs the compiled applet with the output pane cleared first. Adds "Execution Complete"
    // or the runtime error line; a run ended by a stop request adds nothing. Whatever the
    // run changed in the map is one entry of its change history, "Run Applet <file name>".
    RunOutcome execute();

private:
    ScriptConsole console_;
    TextWindow text_;
    ScriptContext context_;
    ScriptObjects objects_;
    tavric::Engine engine_;
    std::string appletName_ = "Unnamed";
};

}  // namespace mapcore
