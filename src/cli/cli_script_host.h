#pragma once
// The applet's program when vellmap-cli runs it: input boxes read a line from stdin,
// messages go to stderr, questions that need a user answer as cancelled, and calls into
// shared libraries are allowed only when the user said so.

#include "appbase/prompts.h"
#include "mapcore/api/script_console.h"
#include "mapcore/api/script_host.h"

namespace cli {

class CliScriptHost : public mapcore::ScriptHost {
public:
    explicit CliScriptHost(bool allowExternal) : allowExternal_(allowExternal) {}

    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& text) override;
    void showMessage(const std::string& text) override;
    bool confirm(const std::string&, const std::string&) override { return false; }
    std::optional<int> selectTile(const std::string&) override { return std::nullopt; }
    void editText(mapcore::TextWindow&) override {}
    std::optional<std::string> refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines) override;

private:
    bool allowExternal_;
};

// The messages list, one line each on stderr as it grows.
class StderrMessages : public mapcore::ScriptConsoleView {
public:
    void messageAdded(const std::string& line) override;
};

// The program's own questions during a run: No, no file chosen, errors on stderr.
class RunPrompts : public appbase::Prompts {
public:
    appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
    void showError(std::string_view text) override;
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

}  // namespace cli
