#pragma once
// How core commands ask the user things. The Qt shell answers with message boxes and file
// dialogs; tests answer from a script and record what was asked.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace appbase {

enum class Answer { Yes, No, Cancel };
enum class Buttons { YesNo, YesNoCancel };

struct FileDialogSpec {
    std::string filter;            // "Description (*.ext)|*.ext", as many pairs as needed
    std::string defaultExtension;  // without the dot; added when the user types a bare name
    std::filesystem::path initialFolder;
    std::filesystem::path initialFile{};  // preset in the dialog when set (a save dialog's current name)
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // A confirmation question (texts are UTF-8).
    virtual Answer ask(std::string_view text, Buttons buttons) = 0;
    virtual std::optional<std::filesystem::path> openFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::filesystem::path> saveFile(const FileDialogSpec& spec) = 0;
    virtual void showError(std::string_view text) = 0;
};

// Adds the dialog's default extension to a name typed without one.
std::filesystem::path withDefaultExtension(std::filesystem::path path, const FileDialogSpec& spec);

}  // namespace appbase
