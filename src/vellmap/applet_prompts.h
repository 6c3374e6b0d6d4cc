#pragma once
// The questions and file dialogs of the commands that applets perform (MapOpen, MapNew,
// MapSave): above the script IDE while it shows, so that they are not hidden behind that
// stay-on-top window, and above the main window otherwise.

#include <QWidget>

#include "appbase/prompts.h"

class AppletPrompts : public appbase::Prompts {
public:
    AppletPrompts(appbase::Prompts& mainWindow, appbase::Prompts& ide, const QWidget& ideWindow)
        : mainWindow_(mainWindow), ide_(ide), ideWindow_(ideWindow)
    {
    }
    appbase::Answer ask(std::string_view text, appbase::Buttons buttons) override { return current().ask(text, buttons); }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec& spec) override
    {
        return current().openFile(spec);
    }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec& spec) override
    {
        return current().saveFile(spec);
    }
    void showError(std::string_view text) override { current().showError(text); }

private:
    appbase::Prompts& current() { return ideWindow_.isVisible() ? ide_ : mainWindow_; }

    appbase::Prompts& mainWindow_;
    appbase::Prompts& ide_;
    const QWidget& ideWindow_;
};
