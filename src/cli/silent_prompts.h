#pragma once
// The core's questions answered for a program without a user: No, no file, and the last
// error kept for the command to report.

#include <string>

#include "appbase/prompts.h"

namespace cli {

class SilentPrompts : public appbase::Prompts {
public:
    appbase::Answer ask(std::string_view, appbase::Buttons) override { return appbase::Answer::No; }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec&) override { return {}; }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec&) override { return {}; }
    void showError(std::string_view text) override { error = text; }
    std::string error;
};

}  // namespace cli
