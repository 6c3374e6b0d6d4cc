// The main window's Script menu: running an applet file or the IDE's current text, and
// showing the Tavric Script IDE. Applets show their dialogs, the Text window and their
// map changes through the host.

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "ide_editor.h"
#include "main_window.h"
#include "qtshared/close_guard.h"
#include "qt_script_host.h"
#include "qtshared/actions.h"
#include "text_edit_form.h"

void Twinviewform::createScriptActions()
{
    QtScriptHost::Windows windows;
    windows.parent = this;
    windows.grid = grid_;
    windows.tileSelect = tileSelect_;
    windows.layerChoiceChanged = [this] { syncToolControls(); };
    scriptHost_ = std::make_unique<QtScriptHost>(app_, windows);
    editor_ = new Teditor(app_, *scriptHost_, prompts_, this);
    scriptHost_->setIdeWindow(editor_, *editor_);  // the IDE window is the applets' Self
    textEditForm_ = new TTextEditForm(editor_->ide().session().textWindow(), this);
    scriptHost_->setTextForm(textEditForm_);
    connect(editor_, &Teditor::runEnded, this, [this] {
        if (closeAfterRun_) QTimer::singleShot(0, this, &QWidget::close);
    });

    auto& ide = editor_->ide();
    actions_.runScript = makeAction(this, "RunScript", tr("Run..."), tr(" Run A Tavric Script Applet."));
    connect(actions_.runScript, &QAction::triggered, this, [&ide] { ide.runFile(); });
    actions_.runLastScript = makeAction(this, "RunLastScript", tr("Run Last..."),
                                        tr(" Run The Current Tavric Script Applet Again."), {}, QKeySequence(Qt::Key_F9));
    connect(actions_.runLastScript, &QAction::triggered, this, [&ide] { ide.runLast(); });
    actions_.scriptIde = makeAction(this, "ScriptIde", tr("Tavric Script IDE"),
                                    tr(" Open The Tavric Script IDE (Integrated Development Environment)"), {},
                                    QKeySequence(Qt::Key_F4));
    connect(actions_.scriptIde, &QAction::triggered, this, [this] {
        editor_->show();
        editor_->raise();
        editor_->activateWindow();
    });
}

void Twinviewform::addScriptMenu()
{
    QMenu* script = menuBar()->addMenu(tr("Script"));
    script->addAction(actions_.runScript);
    script->addAction(actions_.runLastScript);
    script->addAction(actions_.scriptIde);
}

void Twinviewform::closeEvent(QCloseEvent* event)
{
    // A running applet is stopped first; the window closes once its run has ended, asking
    // about unsaved changes then, so that nothing goes while the applet still works on it.
    if (editor_->ide().running()) {
        closeAfterRun_ = true;
        editor_->ide().stop();
        event->ignore();
        return;
    }
    closeAfterRun_ = false;
    closeGuard_->closing(event);  // unsaved changes: ask first, Cancel keeps the program open
}
