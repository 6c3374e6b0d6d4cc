#pragma once
// The tileset editor's questions answered with Qt: the shared prompts for questions, file
// dialogs and errors, plus the folder browser and the information box.

#include "qtshared/qt_prompts.h"
#include "tilesetdoc/editor_prompts.h"

class QtEditorPrompts : public tilesetdoc::EditorPrompts {
public:
    explicit QtEditorPrompts(QWidget* parent) : parent_(parent), shared_(parent) {}

    appbase::Answer ask(std::string_view text, appbase::Buttons buttons) override { return shared_.ask(text, buttons); }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec& spec) override
    {
        return shared_.openFile(spec);
    }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec& spec) override
    {
        return shared_.saveFile(spec);
    }
    void showError(std::string_view text) override { shared_.showError(text); }
    std::vector<std::filesystem::path> openFiles(const appbase::FileDialogSpec& spec) override
    {
        return shared_.openFiles(spec);
    }
    std::optional<std::filesystem::path> chooseFolder(std::string_view title,
                                                      const std::filesystem::path& initialFolder) override;
    void inform(std::string_view text) override;

private:
    QWidget* parent_;
    QtPrompts shared_;
};
