#pragma once
// What an applet run in a benchmark needs of the program: dialogs that answer at once as
// cancelled, questions answered No, and no calls into shared libraries.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appbase/prompts.h"
#include "mapcore/api/script_host.h"

struct NoDialogs : mapcore::ScriptHost {
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    void showMessage(const std::string&) override {}
    bool confirm(const std::string&, const std::string&) override { return false; }
    std::optional<int> selectTile(const std::string&) override { return {}; }
    void editText(mapcore::TextWindow&) override {}
    std::optional<std::string> refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>&) override
    {
        return "no";
    }
};

struct NoPrompts : appbase::Prompts {
    appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
    void showError(std::string_view) override {}
};
