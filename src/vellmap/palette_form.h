#pragma once
// `TPaletteForm`: the tileset chooser, listing the .vtl files of the Tilesets folder.

#include <QDialog>
#include <filesystem>
#include <string>

class QListWidget;

class TPaletteForm : public QDialog {
    Q_OBJECT
public:
    explicit TPaletteForm(QWidget* parent = nullptr);

    // Re-reads the folder. Returns the chosen file name (empty when none is selected), or
    // nothing when the dialog was cancelled.
    std::optional<std::string> choose(const std::filesystem::path& folder);

private:
    QListWidget* fileListBox_;
};
