// The IDE window's commands: menus File, Edit and Script, the tool bar and the editor's
// pop-up menu, with their hints and keys.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ide_editor.h"
#include "ide_icons.h"
#include "qtshared/actions.h"
#include "qtshared/theme_icons.h"
#include "script_editor.h"

// Makes the IDE's commands as single QAction objects in actions_, which the menus, tool bar and
// pop-up then share, so a change of state made in runStateChanged() shows in all of them. Script
// and file commands go to ScriptIde, editing commands to the source editor, and Exit to the window
// itself. createActions() needs ed_ and ide_ to exist, and it has to run before createMenus() and
// createToolBar(), which only place what it has made.
void Teditor::createActions()
{
    // The lambdas below capture this reference and so refer to the ScriptIde object itself, not to
    // a local variable; they stay valid after the function returns, as long as ide_ keeps the same
    // object.
    auto& ide = *ide_;
    // The hint of each command is its caption (without the accelerator mark).
    auto command = [this](const char* name, const QString& caption, const QIcon& icon, const QKeySequence& key,
                          auto&& run, bool hint = true) {
        // remove() changes the string it is called on, so it works on a copy and the caption keeps
        // its mark: "&Trace Into" gives the hint "Trace Into". With hint false the hint is empty.
        QAction* action = makeAction(this, name, caption, hint ? QString(caption).remove('&') : QString(), icon, key);
        // Passing this as context ends the connection when the window is destroyed.
        connect(action, &QAction::triggered, this, std::forward<decltype(run)>(run));
        return action;
    };
    auto& a = actions_;
    a.newScript = command("IdeNew", tr("New"), themeIcon("document-new", "N"), QKeySequence::New, [&ide] { ide.newScript(); });
    a.open = command("IdeOpen", tr("Open"), themeIcon("document-open", "O"), QKeySequence::Open, [&ide] { ide.open(); });
    a.save = command("IdeSave", tr("Save"), themeIcon("document-save", "S"), QKeySequence::Save, [&ide] { ide.save(); });
    a.saveAs = command("IdeSaveAs", tr("Save As"), {}, {}, [&ide] { ide.saveAs(); });
    // Hides the window without destroying it, so the script and its ScriptIde live on, and
    // showIde() can bring it back.
    a.exit = command("IdeExit", tr("E&xit"), {}, {}, [this] { hide(); }, false);

    a.undo = command("IdeUndo", tr("Undo"), themeIcon("edit-undo", "U"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { ed_->undo(); });
    // The key is given literally; the standard Redo key would bring in Ctrl+Y on Windows.
    a.redo = command("IdeRedo", tr("Redo"), {}, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z), [this] { ed_->redo(); }, false);
    a.cut = command("IdeCut", tr("Cut"), themeIcon("edit-cut", "X"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { ed_->cut(); });
    a.copy = command("IdeCopy", tr("Copy"), themeIcon("edit-copy", "C"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { ed_->copy(); });
    a.paste = command("IdePaste", tr("Paste"), themeIcon("edit-paste", "V"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { ed_->paste(); });
    a.selectAll = command("IdeSelectAll", tr("Select All"), {}, QKeySequence(Qt::CTRL | Qt::Key_A), [this] { ed_->selectAll(); }, false);

    a.play = command("IdePlay", tr("Play"), debugIcon(DebugIcon::Play), QKeySequence(Qt::Key_F9), [&ide] { ide.play(); });
    // Pause and Stop are the two actions that runStateChanged() enables and disables. Play and the
    // step commands stay enabled, so ScriptIde has to deal with them in whatever state it is in.
    a.pause = command("IdePause", tr("Pause"), debugIcon(DebugIcon::Pause), {}, [&ide] { ide.pause(); });
    a.stepOver = command("IdeStepOver", tr("Step Over"), debugIcon(DebugIcon::StepOver), QKeySequence(Qt::Key_F8),
                         [&ide] { ide.stepOver(); });
    a.traceInto = command("IdeTraceInto", tr("&Trace Into"), debugIcon(DebugIcon::TraceInto), QKeySequence(Qt::Key_F7),
                          [&ide] { ide.traceInto(); });
    a.stop = command("IdeStop", tr("Stop"), debugIcon(DebugIcon::Stop), QKeySequence(Qt::CTRL | Qt::Key_F2),
                     [&ide] { ide.stop(); });
    a.compile = command("IdeCompile", tr("Compile"), {}, QKeySequence(Qt::CTRL | Qt::Key_F9), [&ide] { ide.compile(); });
    a.decompile = command("IdeDecompile", tr("&Decompile"), {}, {}, [&ide] { ide.decompile(); }, false);
    // Stays hidden although createMenus() adds it, so it takes no row in the Script menu.
    a.decompile->setVisible(false);
    a.toggleBreakpoint = command("IdeBreakpoint", tr("Set/Clear Breakpoint"), {}, QKeySequence(Qt::Key_F5),
                                 [&ide] { ide.toggleBreakpoint(); });
    a.clearBreakpoints = command("IdeClearBreakpoints", tr("Clear All Breakpoints"), {}, QKeySequence(Qt::CTRL | Qt::Key_F5),
                                 [&ide] { ide.clearAllBreakpoints(); });

    // Ctrl+F1 rather than F1 is the editor's context-help key.
    a.contextHelp = makeAction(ed_, "IdeContextHelp", tr("Context Help"), {}, {}, QKeySequence(Qt::CTRL | Qt::Key_F1));
    // The key works only while the editor itself has the focus; the default context would make it
    // work from anywhere in the window.
    a.contextHelp->setShortcutContext(Qt::WidgetShortcut);
    // A shortcut with widget context answers only for widgets that hold the action, so the editor
    // must have it in its list.
    ed_->addAction(a.contextHelp);
    connect(a.contextHelp, &QAction::triggered, this, [this] { showContextHelp(); });
}

void Teditor::createMenus()
{
    auto& a = actions_;
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(a.newScript);
    file->addSeparator();
    file->addActions({a.open, a.save, a.saveAs});
    file->addSeparator();
    file->addAction(a.exit);

    QMenu* edit = menuBar()->addMenu(tr("Edit"));
    edit->addActions({a.undo, a.redo});
    edit->addSeparator();
    edit->addActions({a.cut, a.copy, a.paste, a.selectAll});

    QMenu* script = menuBar()->addMenu(tr("&Script"));
    script->addAction(a.play);
    script->addSeparator();
    script->addActions({a.pause, a.decompile, a.stepOver, a.traceInto, a.stop});
    script->addSeparator();
    script->addAction(a.compile);
    script->addSeparator();
    script->addActions({a.toggleBreakpoint, a.clearBreakpoints});

    // Parented to the window, which deletes it; it is made once and shown again for each request.
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    popup_->addAction(a.undo);
    popup_->addSeparator();
    popup_->addActions({a.cut, a.copy, a.paste});
    popup_->addSeparator();
    popup_->addAction(a.toggleBreakpoint);
    // With this policy Qt emits a signal instead of calling the editor's own context menu handler,
    // so Scintilla's built-in menu does not appear.
    ed_->setContextMenuPolicy(Qt::CustomContextMenu);
    // popup() returns at once, where exec() would start a nested event loop until the menu closes.
    connect(ed_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popup_->popup(ed_->mapToGlobal(at)); });
}

void Teditor::createToolBar()
{
    auto& a = actions_;
    QToolBar* bar = addToolBar(tr("Tool Bar"));
    bar->setObjectName("ToolBar1");
    bar->setMovable(false);
    // The actions placed on the bar are ones made with an icon; commands without one, such as Redo
    // and Compile, are reached by menu or key.
    bar->addActions({a.newScript, a.open, a.save});
    bar->addSeparator();
    bar->addActions({a.cut, a.copy, a.paste, a.undo});
    bar->addSeparator();
    bar->addActions({a.play, a.pause, a.stepOver, a.traceInto, a.stop});
}
