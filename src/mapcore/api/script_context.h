#pragma once
// What the host functions of the script API work on, and the helpers they share: the
// error report of the executing line, and running a program command for an applet.

#include <string>
#include <string_view>

#include "appbase/prompts.h"
#include "mapcore/api/script_console.h"
#include "mapcore/api/script_host.h"
#include "mapcore/api/text_window.h"
#include "mapcore/app/app_state.h"
#include "tavric/engine.h"

namespace mapcore {

inline constexpr const char* kIndexOutOfRange = "Index Out Of Range In Line ";
inline constexpr const char* kInvalidLevelIndex = "Invalid Level Index In Line ";
inline constexpr const char* kFileNotFound = "File Not Found In Line ";
inline constexpr const char* kErrorSavingFile = "Error Saving File In Line ";

struct ScriptContext {
    AppState& app;
    appbase::Prompts& prompts;  // the program's questions and file dialogs
    ScriptHost& host;
    ScriptConsole& console;
    TextWindow& text;
};

// Adds "<message><row>: <the row's text, trimmed>" to the messages list. The applet goes on.
void report(ScriptContext& context, const tavric::HostCall& call, std::string_view message);

// Prompts for a program command that an applet performs: questions and file dialogs go to
// the program's prompts, while an error the command would show in a box is kept, so that
// it can end the applet with a runtime error instead.
class CommandPrompts : public appbase::Prompts {
public:
    explicit CommandPrompts(appbase::Prompts& inner) : inner_(inner) {}
    appbase::Answer ask(std::string_view text, appbase::Buttons buttons) override { return inner_.ask(text, buttons); }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec& spec) override { return inner_.openFile(spec); }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec& spec) override { return inner_.saveFile(spec); }
    void showError(std::string_view text) override;
    // Raises the kept error, if any, in the applet.
    void raiseIn(const tavric::HostCall& call) const;

private:
    appbase::Prompts& inner_;
    std::string error_;
};

// The groups of the API, registered in this order by registerScriptApi.
void registerOutputApi(tavric::Engine& engine, ScriptContext& context);
void registerTextApi(tavric::Engine& engine, ScriptContext& context);
void registerLevelApi(tavric::Engine& engine, ScriptContext& context);
void registerLayerApi(tavric::Engine& engine, ScriptContext& context);
void registerViewApi(tavric::Engine& engine, ScriptContext& context);
void registerMapApi(tavric::Engine& engine, ScriptContext& context);
void registerTileApi(tavric::Engine& engine, ScriptContext& context);
void registerIntegerNames(tavric::Engine& engine);

}  // namespace mapcore
