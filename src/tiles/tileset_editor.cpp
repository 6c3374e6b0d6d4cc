// The tileset editor's main window: building it, refreshing the grid from the document, the
// progress bar, zoom, backdrop and the property dialogs.

#include "tileset_editor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "about_box.h"
#include "property_editor.h"
#include "qtshared/close_guard.h"
#include "qtshared/help_window.h"
#include "qtshared/qt_images.h"
#include "qtshared/thumbnail_grid.h"
#include "qtshared/tile_tool_tip.h"
#include "tilesetdoc/tile_grid_rules.h"
#include "tileset_properties.h"

namespace {
constexpr int kClientWidth = 624;
constexpr int kClientHeight = 424;
constexpr int kProgressHeight = 17;
}  // namespace

TTilesetEditor::TTilesetEditor(const std::filesystem::path& programFolder, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(programFolder),
      doc_(programFolder / "Tilesets", programFolder / "Tiles"),
      prompts_(this)
{
    setObjectName("TTilesetEditor");
    setWindowTitle(tilesetdoc::kEditorTitle);
    setMinimumSize(200, 240);

    // A neutral grey behind the tiles, so that white tiles (the blank one) and transparent
    // parts stand out from the empty cells; a red frame inside the selected cell. The
    // selection is a cell, so it stays put when tiles move under it.
    const ThumbnailGrid::Style style{QColor(200, 203, 208), ThumbnailGrid::Outline::Selected,
                                     ThumbnailGrid::Selection::Cell, 2};
    grid_ = new ThumbnailGrid(style, tilesetdoc::kStartCellSize, this);
    grid_->setObjectName("TileGrid");
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->tileToolTip = [this](std::size_t tile) { return tileToolTip(doc_.tileset(), tile); };
    progress_ = new QProgressBar(this);
    progress_->setObjectName("ProgressBar");
    progress_->setFixedHeight(kProgressHeight);
    progress_->setTextVisible(false);
    progress_->hide();

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(grid_, 1);
    column->addWidget(progress_);
    setCentralWidget(client);

    createFileActions();
    createTileActions();
    createViewActions();
    createMenus();
    addToolBar();

    // The dialogs live as long as the window.
    propertyEditor_ = new TPropertyEditor(this);
    aboutBox_ = new TAboutBox(this);
    tilesetProperties_ = new TTilesetProperties(this);

    doc_.setView(this);
    refresh();
    closeGuard_ = new CloseGuard(this, [this] { return doc_.confirmClose(prompts_); });
    grid_->setFocus();  // arrow keys move the selection from the start

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TTilesetEditor::~TTilesetEditor() { doc_.setView(nullptr); }

std::size_t TTilesetEditor::selected() const { return grid_->selectedIndex(); }

void TTilesetEditor::refresh()
{
    if (closeGuard_) closeGuard_->changed();
    setWindowTitle(QString::fromStdString(doc_.caption()));
    std::vector<QImage> images;
    images.reserve(doc_.tileCount());
    for (const auto& image : doc_.tileset().tileImages()) images.push_back(toQImage(image));
    grid_->setTiles(std::move(images));  // lays the grid out again and repaints it
}

void TTilesetEditor::progressStart(std::size_t last)
{
    // A range of 0..0 would make the bar a busy indicator; one file still shows a plain bar.
    progress_->setRange(0, std::max(1, static_cast<int>(last)));
    progress_->setValue(0);
    progress_->show();
    // The commands run on this thread: let the bar appear before the work starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TTilesetEditor::progressStep(std::size_t position)
{
    progress_->setValue(static_cast<int>(position));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TTilesetEditor::progressEnd() { progress_->hide(); }

void TTilesetEditor::zoomIn()
{
    grid_->setCellSize(tilesetdoc::zoomedIn(grid_->cellSize()));
    refresh();
}

void TTilesetEditor::zoomOut()
{
    grid_->setCellSize(tilesetdoc::zoomedOut(grid_->cellSize()));
    refresh();
}

void TTilesetEditor::setBackdrop()
{
    if (!doc_.holdsTile(selected())) return;
    grid_->setBackdropIndex(selected());  // the blank tile (0) means no backdrop
    refresh();
}

void TTilesetEditor::editTileProperties()
{
    const std::size_t index = selected();
    if (!doc_.holdsTile(index)) return;
    tilesetdoc::TileFields fields = doc_.tileFields(index);
    if (propertyEditor_->edit(fields)) doc_.storeTileFields(index, fields);
}

void TTilesetEditor::editTilesetProperties()
{
    tilesetdoc::TilesetFields fields = doc_.tilesetFields();
    if (tilesetProperties_->edit(fields)) doc_.storeTilesetFields(fields);
}

void TTilesetEditor::showHelpIndex()
{
    // The same manual as the map editor's, in the same help window.
    if (!helpWindow_) helpWindow_ = new THelpWindow(programFolder_ / "vellmap.chm", this);
    helpWindow_->showContents();
}
