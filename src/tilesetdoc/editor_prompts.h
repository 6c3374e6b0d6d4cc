#pragma once
// The tileset editor's questions to the user: the shared prompts (questions, one-file
// dialogs, error box) plus the choices only this editor makes.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "appbase/prompts.h"

namespace tilesetdoc {

using appbase::FileDialogSpec;

class EditorPrompts : public appbase::Prompts {
public:
    // An open dialog where several files may be chosen; empty when cancelled.
    virtual std::vector<std::filesystem::path> openFiles(const appbase::FileDialogSpec& spec) = 0;
    // A folder browser with the given title; nothing when cancelled.
    virtual std::optional<std::filesystem::path> chooseFolder(std::string_view title,
                                                              const std::filesystem::path& initialFolder) = 0;
    // An information message with an OK button (text is UTF-8).
    virtual void inform(std::string_view text) = 0;
};

}  // namespace tilesetdoc
