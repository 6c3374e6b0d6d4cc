#pragma once
// `Teditor`: the Tavric Script IDE window. A stay-on-top window with a tool bar, the source
// editor `ed`, the messages list `messages` and the output pane `output`, and a status bar
// with the caret's row and column. Every command goes to the core's ScriptIde; the window
// shows what it reports. To applets the window is `Self`.

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "mapcore/api/script_console.h"
#include "mapcore/api/script_host.h"
#include "mapcore/ide/script_ide.h"
#include "applet_prompts.h"
#include "qtshared/qt_prompts.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class ScriptSourceEditor;

class Teditor : public QMainWindow,
                private mapcore::IdeWindow,
                private mapcore::ScriptConsoleView,
                public mapcore::ScriptWindow {
    Q_OBJECT
public:
    // `host` and the main window's `prompts` serve the applets and must outlive the window.
    Teditor(mapcore::AppState& app, mapcore::ScriptHost& host, appbase::Prompts& mainPrompts, QWidget* parent = nullptr);
    ~Teditor() override;

    mapcore::ScriptIde& ide() { return *ide_; }
    ScriptSourceEditor* editor() const { return ed_; }
    QListWidget* messages() const { return messages_; }
    QPlainTextEdit* output() const { return output_; }

    // mapcore::ScriptWindow: the window as applets see it
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    Bounds bounds() const override;
    void setBounds(const Bounds& bounds) override;
    bool visible() const override { return isVisible(); }
    void setVisible(bool visible) override { QMainWindow::setVisible(visible); }

signals:
    // A run has ended (the main window closes once the run it stopped has ended).
    void runEnded();

private:
    struct Actions {
        QAction *newScript, *open, *save, *saveAs, *exit;
        QAction *undo, *redo, *cut, *copy, *paste, *selectAll;
        QAction *play, *pause, *stepOver, *traceInto, *stop, *compile, *decompile, *toggleBreakpoint, *clearBreakpoints;
        QAction* contextHelp;
    };
    void createActions();
    void createMenus();
    void createToolBar();
    QWidget* createPanes();
    void showCaretPosition();
    void showContextHelp();
    void scheduleFlush();
    void flushConsole();
    void centreOnScreen();

    // mapcore::IdeWindow
    void captionChanged() override;
    void runStateChanged() override;
    void showIde() override;
    void processEvents() override;
    void waitForEvents() override;

    // mapcore::ScriptConsoleView
    void outputAdded(const std::string& line) override;
    void outputCleared() override;
    void messageAdded(const std::string& line) override;
    void messagesCleared() override;

    QtPrompts prompts_;
    AppletPrompts appletPrompts_;
    ScriptSourceEditor* ed_ = nullptr;
    QListWidget* messages_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QSplitter* panes_ = nullptr;
    QLabel* caretPanel_ = nullptr;
    QMenu* popup_ = nullptr;
    Actions actions_{};
    std::unique_ptr<mapcore::ScriptIde> ide_;
    // Lines not yet shown: the panes are filled in batches, when events are handled.
    QStringList pendingOutput_;
    QStringList pendingMessages_;
    bool flushScheduled_ = false;
    bool outputShowsLines_ = false;  // the pane holds lines, maybe only an empty one
    bool wasRunning_ = false;
};
