// The main window's actions, menus, tool bar and the grid's pop-up menu.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "about_box.h"
#include "qtshared/actions.h"
#include "qtshared/theme_icons.h"
#include "qtshared/thumbnail_grid.h"
#include "tileset_editor.h"

// Builds one QAction per command into actions_ and places those same objects in the menu bar, the
// pop-up menu and the tool bar, so a change to an action shows wherever it sits. The three create
// functions have to run before createMenus() and addToolBar(), which read the pointers they fill.
// A triggered action runs a lambda that calls doc_ or a method of the window, and commands on a
// tile ask for the selected cell only at that moment.
void TTilesetEditor::createFileActions()
{
    // A reference, because the pointers have to land in the member; a copy would leave actions_
    // null for createMenus() and addToolBar().
    auto& a = actions_;
    a.newTileset = makeAction(this, "New", tr("New"), tr("New Tileset"), themeIcon("document-new", "N"),
                              QKeySequence(Qt::CTRL | Qt::Key_N));
    // Open has no shortcut because Ctrl+O is taken by Zoom Out; with the same keys on both, Qt
    // would treat the shortcut as ambiguous and trigger neither.
    a.open = makeAction(this, "Open", tr("Open"), tr("Open Tileset"), themeIcon("document-open", "O"));
    a.merge = makeAction(this, "Merge", tr("Merge..."));
    a.save = makeAction(this, "Save", tr("Save"), tr("Save Tileset"), themeIcon("document-save", "S"),
                        QKeySequence(Qt::CTRL | Qt::Key_S));
    a.saveAs = makeAction(this, "SaveAs", tr("Save As..."), {}, themeIcon("document-save-as", "S+"));
    a.exportTiles = makeAction(this, "Export", tr("&Export..."), {}, {}, QKeySequence(Qt::CTRL | Qt::Key_E));
    a.tilesetProperties = makeAction(this, "TilesetProperties", tr("Properties"));
    a.exit = makeAction(this, "Exit", tr("E&xit"), {}, themeIcon("application-exit", "X"),
                        QKeySequence(Qt::CTRL | Qt::Key_X));

    connect(a.newTileset, &QAction::triggered, this, [this] { doc_.newTileset(); });
    connect(a.open, &QAction::triggered, this, [this] { doc_.open(prompts_); });
    connect(a.merge, &QAction::triggered, this, [this] { doc_.merge(prompts_); });
    connect(a.save, &QAction::triggered, this, [this] { doc_.save(prompts_); });
    connect(a.saveAs, &QAction::triggered, this, [this] { doc_.saveAs(prompts_); });
    connect(a.exportTiles, &QAction::triggered, this, [this] { doc_.exportTiles(prompts_); });
    connect(a.tilesetProperties, &QAction::triggered, this, [this] { editTilesetProperties(); });
    // Goes through close() rather than quitting, so closeEvent() runs and the close guard can
    // still keep the window open.
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
}

void TTilesetEditor::createTileActions()
{
    auto& a = actions_;
    a.add = makeAction(this, "Add", tr("Add"), tr(" Add New PNG File To The Current Tileset."),
                       themeIcon("list-add", "+"), QKeySequence(Qt::CTRL | Qt::Key_A));
    a.insert = makeAction(this, "Insert", tr("Insert"), {}, {}, QKeySequence(Qt::Key_Insert));
    a.remove = makeAction(this, "Remove", tr("Remove"), tr(" Remove Selected Tiles From The Tileset."),
                          themeIcon("list-remove", "-"), QKeySequence(Qt::Key_Delete));
    a.moveUp = makeAction(this, "MoveUp", tr("Move Up"), tr("Move Up"), themeIcon("go-previous", "<"),
                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U));
    a.moveDown = makeAction(this, "MoveDown", tr("Move Down"), tr("Move Down"), themeIcon("go-next", ">"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    a.rotateRight = makeAction(this, "RotateRight", tr("Rotate Right"), tr("Rotate Right"),
                               themeIcon("object-rotate-right", "R"), QKeySequence(Qt::CTRL | Qt::Key_R));
    a.rotateLeft = makeAction(this, "RotateLeft", tr("Rotate Left"), tr("Rotate Left"),
                              themeIcon("object-rotate-left", "L"), QKeySequence(Qt::CTRL | Qt::Key_L));
    a.tileProperties = makeAction(this, "TileProperties", tr("Properties"), {}, themeIcon("document-properties", "P"),
                                  QKeySequence(Qt::CTRL | Qt::Key_P));

    connect(a.add, &QAction::triggered, this, [this] { doc_.add(prompts_); });
    // selected() is called inside the lambda, on each trigger; a value captured here would tie the
    // command to the cell selected while the window was being built.
    connect(a.insert, &QAction::triggered, this, [this] { doc_.insert(selected(), prompts_); });
    connect(a.remove, &QAction::triggered, this, [this] { doc_.remove(selected(), prompts_); });
    connect(a.moveUp, &QAction::triggered, this, [this] { doc_.moveUp(selected()); });
    connect(a.moveDown, &QAction::triggered, this, [this] { doc_.moveDown(selected()); });
    connect(a.rotateRight, &QAction::triggered, this, [this] { doc_.rotateRight(selected(), prompts_); });
    connect(a.rotateLeft, &QAction::triggered, this, [this] { doc_.rotateLeft(selected(), prompts_); });
    // Unlike its neighbours this goes through a window method, which does nothing on a cell
    // without a tile and stores the fields only after OK.
    connect(a.tileProperties, &QAction::triggered, this, [this] { editTileProperties(); });
}

void TTilesetEditor::createViewActions()
{
    auto& a = actions_;
    a.zoomIn = makeAction(this, "ZoomIn", tr("Zoom In"), tr("Zoom In"), themeIcon("zoom-in", "+"),
                          QKeySequence(Qt::CTRL | Qt::Key_I));
    a.zoomOut = makeAction(this, "ZoomOut", tr("Zoom Out"), tr("Zoom Out"), themeIcon("zoom-out", "-"),
                           QKeySequence(Qt::CTRL | Qt::Key_O));
    a.setBackdrop = makeAction(this, "SetBackdrop", tr("Set Backdrop"), {}, {}, QKeySequence(Qt::CTRL | Qt::Key_B));
    a.helpIndex = makeAction(this, "HelpIndex", tr("Help Index"), {}, themeIcon("help-contents", "?"),
                             QKeySequence(Qt::Key_F1));
    a.about = makeAction(this, "About", tr("About..."), {}, themeIcon("help-about", "i"));

    // Each step changes the cell size by 32: from the starting 96, zooming in gives 128, 160, 192
    // and 224 and then stays, and zooming out ends at 32.
    connect(a.zoomIn, &QAction::triggered, this, [this] { zoomIn(); });
    connect(a.zoomOut, &QAction::triggered, this, [this] { zoomOut(); });
    // With the blank tile (index 0) selected, this command turns the backdrop off.
    connect(a.setBackdrop, &QAction::triggered, this, [this] { setBackdrop(); });
    connect(a.helpIndex, &QAction::triggered, this, [this] { showHelpIndex(); });
    // The constructor creates aboutBox_ after this connection is made; that works because the
    // lambda captures this and reads the pointer only when triggered.
    connect(a.about, &QAction::triggered, this, [this] { aboutBox_->exec(); });
}

// Needs grid_ as well as the filled actions, since it ends by handing the grid its pop-up menu.
void TTilesetEditor::createMenus()
{
    auto& a = actions_;
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({a.newTileset, a.open, a.merge});
    file->addSeparator();
    file->addActions({a.save, a.saveAs});
    file->addSeparator();
    file->addAction(a.exportTiles);
    file->addSeparator();
    file->addAction(a.tilesetProperties);
    file->addSeparator();
    file->addAction(a.exit);

    QMenu* tile = menuBar()->addMenu(tr("&Tile"));
    tile->addActions({a.add, a.insert, a.remove});
    tile->addSeparator();
    tile->addActions({a.moveUp, a.moveDown});
    tile->addSeparator();
    tile->addActions({a.rotateRight, a.rotateLeft});
    tile->addSeparator();
    tile->addAction(a.tileProperties);

    QMenu* view = menuBar()->addMenu(tr("View"));
    view->addActions({a.zoomIn, a.zoomOut});
    view->addSeparator();
    view->addAction(a.setBackdrop);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(a.helpIndex);
    help->addSeparator();
    help->addAction(a.about);

    // The window is the parent and deletes the menu; the grid is only given the pointer.
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu");
    popup_->addActions({a.tileProperties, a.setBackdrop});
    grid_->setPopupMenu(popup_);
}

void TTilesetEditor::addToolBar()
{
    auto& a = actions_;
    // The qualification is required: this class's own addToolBar() takes no arguments and hides
    // the base class overloads, so an unqualified call with a title would not compile.
    QToolBar* bar = QMainWindow::addToolBar(tr("Tools"));
    bar->setObjectName("ToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Stops a right click on the bar from reaching the main window, whose standard menu would let
    // the user hide the bar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->addActions({a.newTileset, a.open, a.save});
    bar->addSeparator();
    bar->addActions({a.add, a.remove, a.rotateRight, a.rotateLeft});
    bar->addSeparator();
    bar->addActions({a.zoomIn, a.zoomOut});
}
