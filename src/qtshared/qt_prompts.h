#pragma once
// The core's questions and file choices, answered with Qt message boxes and file dialogs.

#include <QString>
#include <map>

#include "mapcore/app/prompts.h"

class QWidget;

class QtPrompts : public mapcore::Prompts {
public:
    explicit QtPrompts(QWidget* parent) : parent_(parent) {}

    mapcore::Answer ask(std::string_view text, mapcore::Buttons buttons) override;
    std::optional<std::filesystem::path> openFile(const mapcore::FileDialogSpec& spec) override;
    std::optional<std::filesystem::path> saveFile(const mapcore::FileDialogSpec& spec) override;
    void showError(std::string_view text) override;

    // "Description (*.ext)|*.ext|..." as a Qt name filter list.
    static QString qtFilter(const std::string& filter);

private:
    std::optional<std::filesystem::path> runDialog(const mapcore::FileDialogSpec& spec, bool save);

    QWidget* parent_;
    std::map<std::string, QString> lastFolders_;  // per filter, so each dialog remembers its place
};
