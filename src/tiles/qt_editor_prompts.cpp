// The tileset editor's folder browser and information box on top of the shared Qt prompts.

#include "qt_editor_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
// Shows the folder browser and the information box over parent_. Both take UTF-8 text through this
// helper, which passes the length along because a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

std::optional<std::filesystem::path> QtEditorPrompts::chooseFolder(std::string_view title,
                                                                   const std::filesystem::path& initialFolder)
{
    QString folder = QFileDialog::getExistingDirectory(parent_, fromUtf8(title),
                                                       QString::fromStdString(initialFolder.string()));
    // Qt returns an empty string when the user cancels.
    if (folder.isEmpty()) return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

void QtEditorPrompts::inform(std::string_view text)
{
    QMessageBox::information(parent_, QObject::tr("Information"), fromUtf8(text));
}
