#pragma once
// The core's questions and file choices, answered with Qt message boxes and file dialogs.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "mapcore/app/prompts.h"

class QWidget;

class QtPrompts : public mapcore::Prompts {
public:
    explicit QtPrompts(QWidget* parent) : parent_(parent) {}

    mapcore::Answer ask(std::string_view text, mapcore::Buttons buttons) override;
    std::optional<std::filesystem::path> openFile(const mapcore::FileDialogSpec& spec) override;
    std::optional<std::filesystem::path> saveFile(const mapcore::FileDialogSpec& spec) override;
    void showError(std::string_view text) override;
    // An open dialog where several files may be chosen; empty when cancelled.
    std::vector<std::filesystem::path> openFiles(const mapcore::FileDialogSpec& spec);

    // "Description (*.ext)|*.ext|..." as a Qt name filter list.
    static QString qtFilter(const std::string& filter);

private:
    enum class Mode { Open, OpenSeveral, Save };
    QStringList runDialog(const mapcore::FileDialogSpec& spec, Mode mode);

    QWidget* parent_;
    std::map<std::string, QString> lastFolders_;  // per filter, so each dialog remembers its place
};
