#pragma once
// TTilesetEditor: the tileset editor's main window. It owns the tileset document, shows its
// tiles in the tile grid, and runs the menus' commands; the document does the work.

#include <QMainWindow>

#include <filesystem>

#include "qt_editor_prompts.h"
#include "tilesetdoc/tileset_document.h"

class QAction;
class QMenu;
class QProgressBar;
class CloseGuard;
class ThumbnailGrid;
class TPropertyEditor;
class TAboutBox;
class TTilesetProperties;
class THelpWindow;

class TTilesetEditor : public QMainWindow, private tilesetdoc::TilesetView {
    Q_OBJECT
public:
    explicit TTilesetEditor(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~TTilesetEditor() override;

    tilesetdoc::TilesetDocument& document() { return doc_; }
    ThumbnailGrid* grid() const { return grid_; }
    QProgressBar* progressBar() const { return progress_; }
    // The View menu's commands.
    void zoomIn();
    void zoomOut();
    void setBackdrop();

protected:
    // Closing with unsaved changes asks first; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Actions {
        QAction *newTileset, *open, *merge, *save, *saveAs, *exportTiles, *tilesetProperties, *exit;
        QAction *add, *insert, *remove, *moveUp, *moveDown, *rotateRight, *rotateLeft, *tileProperties;
        QAction *zoomIn, *zoomOut, *setBackdrop, *helpIndex, *about;
    };

    void createFileActions();
    void createTileActions();
    void createViewActions();
    void createMenus();
    void addToolBar();
    void editTileProperties();
    void editTilesetProperties();
    void showHelpIndex();
    std::size_t selected() const;

    // tilesetdoc::TilesetView
    void refresh() override;
    void progressStart(std::size_t last) override;
    void progressStep(std::size_t position) override;
    void progressEnd() override;

    std::filesystem::path programFolder_;
    tilesetdoc::TilesetDocument doc_;
    QtEditorPrompts prompts_;
    Actions actions_{};
    ThumbnailGrid* grid_ = nullptr;  // TileGrid
    QProgressBar* progress_ = nullptr;
    QMenu* popup_ = nullptr;
    TPropertyEditor* propertyEditor_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    TTilesetProperties* tilesetProperties_ = nullptr;
    CloseGuard* closeGuard_ = nullptr;
    THelpWindow* helpWindow_ = nullptr;  // made when first asked for
};
