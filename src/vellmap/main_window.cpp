#include "main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "theme_icons.h"

Twinviewform::Twinviewform(mapcore::AppState& app, QWidget* parent)
    : QMainWindow(parent), app_(app), prompts_(this)
{
    setObjectName("Twinviewform");
    setWindowTitle(mapcore::kAppTitle);
    resize(1100, 750);
    app_.document().setView(this);

    auto* mapArea = new QLabel(this);
    mapArea->setObjectName("DrawGrid1");
    mapArea->setAutoFillBackground(true);
    mapArea->setBackgroundRole(QPalette::Dark);
    setCentralWidget(mapArea);

    createActions();
    createMenus();
    createToolBar();
    statusBar()->setSizeGripEnabled(true);  // hints of menus and buttons show here by themselves
}

Twinviewform::~Twinviewform() { app_.document().setView(nullptr); }

void Twinviewform::createActions()
{
    auto& doc = app_.document();
    auto make = [this](const QString& text, const QString& hint, const QIcon& icon = {}) {
        auto* action = new QAction(icon, text, this);
        action->setStatusTip(hint);
        action->setToolTip(hint.trimmed());
        return action;
    };

    actions_.newMap = make(tr("New"), tr(" Create A New Map."), themeIcon("document-new", "N"));
    actions_.newMap->setObjectName("New");
    connect(actions_.newMap, &QAction::triggered, this, [this, &doc] { doc.newCommand(prompts_); });

    actions_.open = make(tr("Open..."), tr(" Open An Existing Map."), themeIcon("document-open", "O"));
    actions_.open->setObjectName("Open");
    connect(actions_.open, &QAction::triggered, this, [this, &doc] { doc.openCommand(prompts_); });

    actions_.save = make(tr("Save"), tr(" Save The Current Map."), themeIcon("document-save", "S"));
    actions_.save->setObjectName("Save");
    actions_.save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actions_.save, &QAction::triggered, this, [this, &doc] { doc.saveCommand(prompts_); });

    actions_.saveAs = make(tr("Save As..."), tr(" Save The Current Map Under A New Name."),
                           themeIcon("document-save-as", "S+"));
    actions_.saveAs->setObjectName("SaveAs");
    connect(actions_.saveAs, &QAction::triggered, this, [this, &doc] { doc.saveAsCommand(prompts_); });

    actions_.exit = make(tr("E&xit"), tr(" Close Vellmark."), themeIcon("application-exit", "X"));
    actions_.exit->setObjectName("FileExitItem");
    connect(actions_.exit, &QAction::triggered, this, &QWidget::close);
}

void Twinviewform::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(actions_.newMap);
    file->addAction(actions_.open);
    file->addAction(actions_.save);
    file->addAction(actions_.saveAs);
    file->addSeparator();
    file->addAction(actions_.exit);
}

void Twinviewform::createToolBar()
{
    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setObjectName("ToolBar1");
    bar->setMovable(false);
    bar->addAction(actions_.newMap);
    bar->addAction(actions_.open);
    bar->addAction(actions_.save);
}

void Twinviewform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        setWindowTitle(mapcore::kAppTitle);
        // Let the window appear first; the start-up sequence may show dialogs of its own.
        QTimer::singleShot(0, this, &Twinviewform::runStartUp);
    }
}

void Twinviewform::runStartUp()
{
    if (!app_.startUp(prompts_)) return;
    update();
    showMaximized();
}

void Twinviewform::titleChanged() { setWindowTitle(QString::fromStdString(app_.document().windowTitle())); }

void Twinviewform::mapChanged() { centralWidget()->update(); }
