#pragma once
// The core's questions and file choices, answered with Qt message boxes and file dialogs.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "appbase/prompts.h"

class QWidget;

class QtPrompts : public appbase::Prompts {
public:
    explicit QtPrompts(QWidget* parent) : parent_(parent) {}

    appbase::Answer ask(std::string_view text, appbase::Buttons buttons) override;
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec& spec) override;
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec& spec) override;
    void showError(std::string_view text) override;
    // An open dialog where several files may be chosen; empty when cancelled.
    std::vector<std::filesystem::path> openFiles(const appbase::FileDialogSpec& spec);

    // "Description (*.ext)|*.ext|..." as a Qt name filter list.
    static QString qtFilter(const std::string& filter);

private:
    enum class Mode { Open, OpenSeveral, Save };
    QStringList runDialog(const appbase::FileDialogSpec& spec, Mode mode);

    QWidget* parent_;
    std::map<std::string, QString> lastFolders_;  // per filter, so each dialog remembers its place
};
