// Lists the .vtl files of the Tilesets folder and returns the one chosen.

#include "palette_form.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Offers a list of tileset files in a modal dialog that is built once and can be shown repeatedly.
// Each choose() call refills the list, runs the dialog and turns the outcome into a file name,
// without the folder. Double-clicking an entry accepts the dialog just as the Ok button does.
TPaletteForm::TPaletteForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TPaletteForm");
    setWindowTitle("Select Tileset");
    fileListBox_ = new QListWidget(this);
    fileListBox_->setObjectName("FileListBox");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Ok", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fileListBox_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileListBox_);
    layout->addWidget(buttons);
    resize(320, 360);
    setMinimumSize(240, 200);
}

std::optional<std::string> TPaletteForm::choose(const std::filesystem::path& folder)
{
    // Entries from the previous call would otherwise remain and be listed twice.
    fileListBox_->clear();
    QDir dir(QString::fromStdString(folder.string()));
    fileListBox_->addItems(dir.entryList({"*.vtl"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    if (exec() != QDialog::Accepted) return std::nullopt;
    auto* item = fileListBox_->currentItem();
    // A list can have a current item that is not selected, so both are checked before its name is
    // used.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}
