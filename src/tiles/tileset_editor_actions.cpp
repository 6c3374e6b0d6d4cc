// The main window's actions, menus, tool bar and the grid's pop-up menu.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "about_box.h"
#include "qtshared/theme_icons.h"
#include "tile_grid.h"
#include "tileset_editor.h"

namespace {

// An action with its caption, key and hint; the hint shows as the tool tip.
QAction* tileAction(QObject* owner, const char* name, const QString& text, const QKeySequence& key = {},
                    const QString& hint = {}, const QIcon& icon = {})
{
    auto* action = new QAction(icon, text, owner);
    action->setObjectName(name);
    action->setShortcut(key);
    if (!hint.isEmpty()) {
        action->setToolTip(hint.trimmed());
        action->setStatusTip(hint);
    }
    return action;
}

}  // namespace

void TTilesetEditor::createFileActions()
{
    auto& a = actions_;
    a.newTileset = tileAction(this, "New", tr("New"), QKeySequence(Qt::CTRL | Qt::Key_N), tr("New Tileset"),
                              themeIcon("document-new", "N"));
    a.open = tileAction(this, "Open", tr("Open"), {}, tr("Open Tileset"), themeIcon("document-open", "O"));
    a.merge = tileAction(this, "Merge", tr("Merge..."));
    a.save = tileAction(this, "Save", tr("Save"), QKeySequence(Qt::CTRL | Qt::Key_S), tr("Save Tileset"),
                        themeIcon("document-save", "S"));
    a.saveAs = tileAction(this, "SaveAs", tr("Save As..."), {}, {}, themeIcon("document-save-as", "S+"));
    a.exportTiles = tileAction(this, "Export", tr("&Export..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    a.tilesetProperties = tileAction(this, "TilesetProperties", tr("Properties"));
    a.exit = tileAction(this, "Exit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X), {},
                        themeIcon("application-exit", "X"));

    connect(a.newTileset, &QAction::triggered, this, [this] { doc_.newTileset(); });
    connect(a.open, &QAction::triggered, this, [this] { doc_.open(prompts_); });
    connect(a.merge, &QAction::triggered, this, [this] { doc_.merge(prompts_); });
    connect(a.save, &QAction::triggered, this, [this] { doc_.save(prompts_); });
    connect(a.saveAs, &QAction::triggered, this, [this] { doc_.saveAs(prompts_); });
    connect(a.exportTiles, &QAction::triggered, this, [this] { doc_.exportTiles(prompts_); });
    connect(a.tilesetProperties, &QAction::triggered, this, [this] { editTilesetProperties(); });
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
}

void TTilesetEditor::createTileActions()
{
    auto& a = actions_;
    a.add = tileAction(this, "Add", tr("Add"), QKeySequence(Qt::CTRL | Qt::Key_A),
                       tr(" Add New PNG File To The Current Tileset."), themeIcon("list-add", "+"));
    a.insert = tileAction(this, "Insert", tr("Insert"), QKeySequence(Qt::Key_Insert));
    a.remove = tileAction(this, "Remove", tr("Remove"), QKeySequence(Qt::Key_Delete),
                          tr(" Remove Selected Tiles From The Tileset."), themeIcon("list-remove", "-"));
    a.moveUp = tileAction(this, "MoveUp", tr("Move Up"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U), tr("Move Up"),
                          themeIcon("go-previous", "<"));
    a.moveDown = tileAction(this, "MoveDown", tr("Move Down"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
                            tr("Move Down"), themeIcon("go-next", ">"));
    a.rotateRight = tileAction(this, "RotateRight", tr("Rotate Right"), QKeySequence(Qt::CTRL | Qt::Key_R),
                               tr("Rotate Right"), themeIcon("object-rotate-right", "R"));
    a.rotateLeft = tileAction(this, "RotateLeft", tr("Rotate Left"), QKeySequence(Qt::CTRL | Qt::Key_L),
                              tr("Rotate Left"), themeIcon("object-rotate-left", "L"));
    a.tileProperties = tileAction(this, "TileProperties", tr("Properties"), QKeySequence(Qt::CTRL | Qt::Key_P), {},
                                  themeIcon("document-properties", "P"));

    connect(a.add, &QAction::triggered, this, [this] { doc_.add(prompts_); });
    connect(a.insert, &QAction::triggered, this, [this] { doc_.insert(selected(), prompts_); });
    connect(a.remove, &QAction::triggered, this, [this] { doc_.remove(selected(), prompts_); });
    connect(a.moveUp, &QAction::triggered, this, [this] { doc_.moveUp(selected()); });
    connect(a.moveDown, &QAction::triggered, this, [this] { doc_.moveDown(selected()); });
    connect(a.rotateRight, &QAction::triggered, this, [this] { doc_.rotateRight(selected(), prompts_); });
    connect(a.rotateLeft, &QAction::triggered, this, [this] { doc_.rotateLeft(selected(), prompts_); });
    connect(a.tileProperties, &QAction::triggered, this, [this] { editTileProperties(); });
}

void TTilesetEditor::createViewActions()
{
    auto& a = actions_;
    a.zoomIn = tileAction(this, "ZoomIn", tr("Zoom In"), QKeySequence(Qt::CTRL | Qt::Key_I), tr("Zoom In"),
                          themeIcon("zoom-in", "+"));
    a.zoomOut = tileAction(this, "ZoomOut", tr("Zoom Out"), QKeySequence(Qt::CTRL | Qt::Key_O), tr("Zoom Out"),
                           themeIcon("zoom-out", "-"));
    a.setBackdrop = tileAction(this, "SetBackdrop", tr("Set Backdrop"), QKeySequence(Qt::CTRL | Qt::Key_B));
    a.helpIndex = tileAction(this, "HelpIndex", tr("Help Index"), QKeySequence(Qt::Key_F1), {},
                             themeIcon("help-contents", "?"));
    a.about = tileAction(this, "About", tr("About..."), {}, {}, themeIcon("help-about", "i"));

    connect(a.zoomIn, &QAction::triggered, this, [this] { zoomIn(); });
    connect(a.zoomOut, &QAction::triggered, this, [this] { zoomOut(); });
    connect(a.setBackdrop, &QAction::triggered, this, [this] { setBackdrop(); });
    connect(a.helpIndex, &QAction::triggered, this, [this] { showHelpIndex(); });
    connect(a.about, &QAction::triggered, this, [this] { aboutBox_->exec(); });
}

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

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu");
    popup_->addActions({a.tileProperties, a.setBackdrop});
    grid_->setPopupMenu(popup_);
}

void TTilesetEditor::addToolBar()
{
    auto& a = actions_;
    QToolBar* bar = QMainWindow::addToolBar(tr("Tools"));
    bar->setObjectName("ToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->addActions({a.newTileset, a.open, a.save});
    bar->addSeparator();
    bar->addActions({a.add, a.remove, a.rotateRight, a.rotateLeft});
    bar->addSeparator();
    bar->addActions({a.zoomIn, a.zoomOut});
}
