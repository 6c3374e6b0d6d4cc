// Answers the core's questions and file choices with Qt message boxes and file dialogs.

#include "qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {
// Questions become modal message boxes and file choices modal file dialogs, shown over parent_.
// openFile, openFiles and saveFile all go through runDialog, which sets the dialog up from the
// spec, converts its filter with qtFilter and returns an empty list on cancel; each caller turns
// that into its own empty result. An accepted dialog leaves its folder in lastFolders_, where the
// next dialog with the same filter text starts.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

appbase::Answer QtPrompts::ask(std::string_view text, appbase::Buttons buttons)
{
    auto choices = QMessageBox::Yes | QMessageBox::No;
    if (buttons == appbase::Buttons::YesNoCancel) choices |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), fromUtf8(text), choices, parent_);
    switch (box.exec()) {
    case QMessageBox::Yes: return appbase::Answer::Yes;
    case QMessageBox::No: return appbase::Answer::No;
    // A result other than Yes or No becomes an answer the caller offered, so one that asked with
    // YesNo never has to handle Cancel.
    default: return buttons == appbase::Buttons::YesNo ? appbase::Answer::No : appbase::Answer::Cancel;
    }
}

QString QtPrompts::qtFilter(const std::string& filter)
{
    // Description and patterns alternate; Qt reads the patterns from the description's
    // parentheses, so a description that does not show them ("Tavric Script Files") gets them.
    QStringList parts = fromUtf8(filter).split('|');
    QStringList names;
    // Parts are taken in pairs, so a last description without patterns is dropped.
    // "Scripts|*.a;*.b" becomes "Scripts (*.a *.b)", since Qt separates patterns with spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.contains('(')) names << description;
        else names << description + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    // An empty filter splits into one empty part, which makes no pair and ends here.
    if (names.isEmpty()) names << QObject::tr("All Files (*)");
    return names.join(";;");
}

QStringList QtPrompts::runDialog(const appbase::FileDialogSpec& spec, Mode mode)
{
    const bool save = mode == Mode::Save;
    QFileDialog dialog(parent_);
    dialog.setNameFilter(qtFilter(spec.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : mode == Mode::OpenSeveral ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Qt does not ask before an existing file is chosen; the caller gets its path like that of a
    // new one.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(fromUtf8(spec.defaultExtension));
    // The remembered folder wins over spec.initialFolder, which therefore counts only until a
    // dialog with this filter has been accepted once.
    auto remembered = lastFolders_.find(spec.filter);
    dialog.setDirectory(remembered != lastFolders_.end() ? remembered->second
                                                         : QString::fromStdString(spec.initialFolder.string()));
    // A bare file name is looked up in the dialog's current folder, so setDirectory() has to come
    // first.
    if (!spec.initialFile.empty()) dialog.selectFile(QString::fromStdString(spec.initialFile.string()));
    // Cancelling returns before the folder is stored, so browsing without choosing leaves the
    // remembered place as it was.
    if (dialog.exec() != QDialog::Accepted) return {};
    lastFolders_[spec.filter] = dialog.directory().absolutePath();
    return dialog.selectedFiles();
}

std::optional<std::filesystem::path> QtPrompts::openFile(const appbase::FileDialogSpec& spec)
{
    QStringList files = runDialog(spec, Mode::Open);
    if (files.isEmpty()) return std::nullopt;
    return std::filesystem::path(files.first().toStdString());
}

std::vector<std::filesystem::path> QtPrompts::openFiles(const appbase::FileDialogSpec& spec)
{
    std::vector<std::filesystem::path> chosen;
    for (const QString& file : runDialog(spec, Mode::OpenSeveral)) chosen.emplace_back(file.toStdString());
    return chosen;
}

std::optional<std::filesystem::path> QtPrompts::saveFile(const appbase::FileDialogSpec& spec)
{
    QStringList files = runDialog(spec, Mode::Save);
    if (files.isEmpty()) return std::nullopt;
    return std::filesystem::path(files.first().toStdString());
}

void QtPrompts::showError(std::string_view text)
{
    QMessageBox::critical(parent_, QApplication::applicationName(), fromUtf8(text));
}
