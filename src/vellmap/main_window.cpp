// Builds the map editor's main window, its File and View menus and status bar, and keeps the
// title and views in step with the core.

#include "main_window.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "help_menu.h"
#include "map_grid_view.h"
#include "ide_editor.h"
#include "qt_script_host.h"
#include "text_edit_form.h"
#include "mapcore/view/zoom.h"
#include "qtshared/qt_images.h"
#include <QSplitter>
#include "qtshared/theme_icons.h"

// Builds the window in dependency order: the grid and palette first, then the actions that work on
// them, then the menus that list those actions, and the status fields last. A create step moved
// ahead of what it uses would meet null pointers, because the members start out as nullptr.
Twinviewform::Twinviewform(mapcore::AppState& app, QWidget* parent)
    : QMainWindow(parent), app_(app), prompts_(this)
{
    setObjectName("Twinviewform");
    setWindowTitle(mapcore::kAppTitle);
    resize(1100, 750);
    setMinimumSize(640, 480);  // the tool bars fold their overflow into an extension menu
    // From here on the document can call the DocumentView overrides, even though parts of the
    // window do not exist yet. The status and history methods therefore test their pointers before
    // use.
    app_.document().setView(this);

    grid_ = new MapGridView(app_.selection(), this);
    grid_->setCellSize(app_.document().cellSize());
    // The level is looked up at each call, so after a change of level the grid needs a repaint but
    // no new renderer.
    grid_->setRenderer([this](int x0, int y0, int x1, int y1, int cellSize) {
        return toQImage(app_.renderer().renderRegion(app_.document().level(), x0, y0, x1, y1, cellSize));
    });
    connect(grid_, &MapGridView::released, this, [this] { gridReleased(); });

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("Splitter1");
    splitter_->addWidget(createPalette());
    splitter_->addWidget(grid_);
    // Index 1 is the grid: it takes the extra width when the window grows, and the palette keeps
    // its own.
    splitter_->setStretchFactor(1, 1);
    int screenWidth = screen() ? screen()->availableGeometry().width() : 1600;
    int paletteWidth = mapcore::startPaletteWidth(screenWidth, mapcore::kPaletteStartSize);
    // QSplitter treats these as proportions and fits them to its real width. With the fallback
    // screen of 1600 and a palette of 300, the map would get 1300; on a very narrow screen the
    // floor of 400 keeps its share from reaching zero or below.
    splitter_->setSizes({paletteWidth, std::max(400, screenWidth - paletteWidth)});
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { snapPalette(); });
    setCentralWidget(splitter_);

    createActions();
    createViewActions();
    createLevelActions();
    createToolActions();
    createEditActions();
    createTilesActions();
    createMapletActions();
    createScriptActions();
    createShowGrid();
    createHistory();
    createMenus();
    addToolBars();
    statusBar()->setSizeGripEnabled(true);  // hints of menus and buttons show here by themselves
    createStatusFields();
}

// The document outlives the window, so it is detached first and keeps no pointer to a destroyed
// view.
Twinviewform::~Twinviewform()
{
    app_.document().setView(nullptr);
    // The Text window shows the IDE's text, and the IDE serves applets through the host:
    // they go in this order, before the host does.
    delete textEditForm_;
    // Both windows are given this one as parent, and Qt would delete such children in the base
    // class destructor, after the members and thus scriptHost_ are gone. Deleting them here also
    // takes them off the child list, so they are not deleted twice.
    delete editor_;
}

void Twinviewform::createActions()
{
    // The lambdas below capture doc by reference, which binds to the document inside app_ and not
    // to this local name, so they stay valid after the method returns.
    auto& doc = app_.document();

    actions_.newMap = makeAction(this, "New", tr("New"), tr(" Create A New Map."), themeIcon("document-new", "N"));
    connect(actions_.newMap, &QAction::triggered, this, [this, &doc] { doc.newCommand(prompts_); });

    actions_.open = makeAction(this, "Open", tr("Open..."), tr(" Open An Existing Map."), themeIcon("document-open", "O"));
    connect(actions_.open, &QAction::triggered, this, [this, &doc] { doc.openCommand(prompts_); });

    actions_.save = makeAction(this, "Save", tr("Save"), tr(" Save The Current Map."), themeIcon("document-save", "S"));
    actions_.save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(actions_.save, &QAction::triggered, this, [this, &doc] { doc.saveCommand(prompts_); });

    actions_.saveAs = makeAction(this, "SaveAs", tr("Save As..."), tr(" Save The Current Map Under A New Name."),
                                 themeIcon("document-save-as", "S+"));
    connect(actions_.saveAs, &QAction::triggered, this, [this, &doc] { doc.saveAsCommand(prompts_); });

    actions_.exit = makeAction(this, "FileExitItem", tr("E&xit"), tr(" Close Vellmark."), themeIcon("application-exit", "X"));
    // Goes through close() and not quit(), so that closeEvent() can stop a running applet and ask
    // about unsaved changes, just as for the window's own button.
    connect(actions_.exit, &QAction::triggered, this, &QWidget::close);
}


// Zooming has two pairs of actions that do the same but carry different hints. Only the menu pair
// gets shortcuts: Qt treats a key shared by two active actions as ambiguous and would trigger
// neither.
void Twinviewform::createViewActions()
{
    auto& doc = app_.document();
    QIcon in = themeIcon("zoom-in", "+"), out = themeIcon("zoom-out", "-");
    actions_.zoomIn = makeAction(this, "ZoomIn", tr("Zoom In"), tr(" View Map At Increased Detail."), in);
    actions_.zoomIn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    actions_.zoomOut = makeAction(this, "ZoomOut", tr("Zoom Out"), tr(" View Map At Decreased Detail."), out);
    actions_.zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actions_.zoomInButton = makeAction(this, "ZoomInButton", tr("Zoom In"),
                                       tr("  Zoom In To View A Smaller Map Area At Increased Detail."), in);
    actions_.zoomOutButton = makeAction(this, "ZoomOutButton", tr("Zoom Out"),
                                        tr(" Zoom Out To View A Larger Map Area At Reduced Detail."), out);
    actions_.refreshView = makeAction(this, "RefreshView", tr("Refresh"), tr(" Redraw The Map View. "),
                                      themeIcon("view-refresh", "R"));
    // These handlers change the document alone; the grid gets its new size in cellSizeChanged().
    for (QAction* a : {actions_.zoomIn, actions_.zoomInButton})
        connect(a, &QAction::triggered, this, [&doc] { doc.zoomIn(); });
    for (QAction* a : {actions_.zoomOut, actions_.zoomOutButton})
        connect(a, &QAction::triggered, this, [&doc] { doc.zoomOut(); });
    connect(actions_.refreshView, &QAction::triggered, this, [this] { grid_->refreshAll(); });
}

// The order of the calls is the order on the menu bar: File, Edit, Level, Tiles, View, Script,
// Help. Every action added here must have been created before.
void Twinviewform::createMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(actions_.newMap);
    file->addAction(actions_.open);
    file->addAction(actions_.save);
    file->addAction(actions_.saveAs);
    file->addSeparator();
    file->addAction(actions_.maplets);
    file->addAction(actions_.generateRandomMap);
    file->addSeparator();
    file->addAction(actions_.mapProperties);
    file->addSeparator();
    file->addAction(actions_.exit);

    addEditMenu();
    addLevelMenu();
    addTilesMenu();

    QMenu* view = menuBar()->addMenu(tr("View"));
    view->addAction(actions_.zoomIn);
    view->addAction(actions_.zoomOut);
    view->addSeparator();
    view->addAction(actions_.refreshView);
    view->addSeparator();
    view->addAction(actions_.showGrid);

    addScriptMenu();

    helpMenu_ = new HelpMenu(this, app_.folder());
    helpMenu_->addTo(menuBar());
}

void Twinviewform::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not run start-up again.
    if (!event->spontaneous()) {
        setWindowTitle(mapcore::kAppTitle);
        // Let the window appear first; the start-up sequence may show dialogs of its own.
        QTimer::singleShot(0, this, &Twinviewform::runStartUp);
    }
}

// Runs from the event loop after the window was shown. If startUp() returns false, the window
// stays as it is and the remaining steps are skipped.
void Twinviewform::runStartUp()
{
    if (!app_.startUp(prompts_)) return;
    // Start-up may have changed whether a random map can be generated, so the state set during
    // construction is brought up to date.
    syncMapletCommands();
    update();
    showMaximized();
    if (showWhatsNewAtStart_) helpMenu_->showWhatsNew();
}

void Twinviewform::titleChanged() { setWindowTitle(QString::fromStdString(app_.document().windowTitle())); }

void Twinviewform::mapChanged()
{
    grid_->refreshAll();
    showLevelField();  // choosing a level repaints without refilling the selector
}

// The grid is handed the document's cell size and does not look it up, so each zoom has to pass
// through here to become visible.
void Twinviewform::cellSizeChanged()
{
    grid_->setCellSize(app_.document().cellSize());
    showCellSizeField();
}
