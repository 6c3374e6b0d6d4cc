// Applets' dialogs and repaints in vellmap, on Qt's standard dialogs and the main window's views.

#include "qt_script_host.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "map_grid_view.h"
#include "text_edit_form.h"
#include "tile_select.h"

namespace {
// Carries out a script's requests for dialogs and repaints with Qt widgets. Text arrives as UTF-8
// and is converted here for display. The dialogs built here take their parent from dialogParent(),
// so they appear over the window in use, and they block until answered. Repaint requests go to the
// map grid.
QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

std::optional<std::string> QtScriptHost::inputBox(const std::string& caption, const std::string& prompt,
                                                  const std::string& text)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(fromUtf8(caption));
    dialog.setLabelText(fromUtf8(prompt));
    dialog.setTextValue(fromUtf8(text));
    // Cancelling gives no value, which the caller can tell apart from an accepted empty text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void QtScriptHost::showMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), fromUtf8(text), QMessageBox::Ok, dialogParent());
    box.exec();
}

bool QtScriptHost::confirm(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Question, fromUtf8(caption), fromUtf8(text), QMessageBox::Ok | QMessageBox::Cancel,
                    dialogParent());
    return box.exec() == QMessageBox::Ok;
}

std::optional<int> QtScriptHost::selectTile(const std::string& caption)
{
    // Lent to the dialog parent while it shows, then given back to the window that owns it.
    TTileSelect* dialog = windows_.tileSelect;
    QWidget* owner = dialog->parentWidget();
    // Changing the parent with the one-argument setParent() would reset the window flags and embed
    // the dialog in its parent, so the flags are passed along, here and when it is given back.
    dialog->setParent(dialogParent(), dialog->windowFlags());
    int tile = dialog->choose(app_.tileset(), fromUtf8(caption));
    dialog->setParent(owner, dialog->windowFlags());
    return tile;
}

void QtScriptHost::editText(mapcore::TextWindow&) { windows_.textForm->showModal(); }

QString externalRoutinesQuestion(const std::vector<tavric::ExternalDeclaration>& routines)
{
    QString list;
    // Both arguments are filled in by one arg() call, so a "%2" inside a symbol name is not taken
    // for a placeholder.
    for (const auto& r : routines)
        list += QObject::tr("    %1 in %2\n").arg(fromUtf8(r.symbol), fromUtf8(r.library));
    return QObject::tr("This applet calls functions of shared libraries:\n\n%1\n"
                       "Such functions can do anything your user account can do. Allow these calls only when you "
                       "trust where the applet comes from.\n\nAllow them?")
        .arg(list);
}

std::optional<std::string> QtScriptHost::refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines)
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("Tavric Script"), externalRoutinesQuestion(routines),
                    QMessageBox::Yes | QMessageBox::No, dialogParent());
    // Pressing Enter without choosing a button therefore refuses.
    box.setDefaultButton(QMessageBox::No);
    // No value means permission. Any other outcome, including closing the box, returns the text of
    // the refusal.
    if (box.exec() == QMessageBox::Yes) return std::nullopt;
    return "Calls into shared libraries were refused (" + mapcore::describeExternalRoutines(routines) + ")";
}

// A single cell is a selection whose left and right are the column and whose top and bottom are
// the row.
void QtScriptHost::cellChanged(int column, int row) { windows_.grid->refreshCells({column, row, column, row}); }

// repaint() paints before it returns, whereas update() would wait for the event loop, which may
// not run while a script is busy.
void QtScriptHost::repaintMapNow() { windows_.grid->viewport()->repaint(); }

void QtScriptHost::layerChoiceChanged()
{
    if (windows_.layerChoiceChanged) windows_.layerChoiceChanged();
}

QWidget* QtScriptHost::dialogParent() const
{
    // Visibility is checked on each call, so dialogs move back to the main parent once the script
    // window is hidden.
    return ideWindow_ && ideWindow_->isVisible() ? ideWindow_ : windows_.parent;
}

void QtScriptHost::processEvents() { QCoreApplication::processEvents(); }
