/*
 * Connects Qt with the core in both directions. A menu action or grid signal runs a command on the
 * document or on app_, and the document answers through the DocumentView overrides, which repaint
 * the grid, refill the level selector or rewrite the status fields. The create methods fill the
 * shared actions_ and widget pointers, and the menu methods then list those actions, so they have
 * to run later. Closing is a path of its own: closeEvent() first stops a running applet and then
 * leaves the question about unsaved changes to closeGuard_.
 */
#pragma once
// The map editor's main window: menus, tool bar and status bar around the map view.
// Commands call the core; the window only shows what the core reports.

#include <QMainWindow>

#include "mapcore/app/app_state.h"
#include "qtshared/actions.h"
#include "qtshared/qt_prompts.h"

#include <array>
#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QSlider;
class QSplitter;
class MapGridView;
class ThumbnailGrid;
class TPaletteForm;
class TTileSelect;
class TGeoEditForm;
class TLevelProperties;
class TMapSetProperties;
class TTextEditForm;
class Teditor;
// Incomplete here, which is enough to declare the unique_ptr member. The constructor and
// destructor need the full type, so they are defined in a source file that includes its header.
class QtScriptHost;
class THistoryDock;
class CloseGuard;
class HelpMenu;

// DocumentView is a private base, so the window alone can hand itself to the document as its view;
// other code cannot call the callbacks through it.
class Twinviewform : public QMainWindow, private mapcore::DocumentView {
    Q_OBJECT
public:
    // Keeps a reference to app, which must outlive the window.
    explicit Twinviewform(mapcore::AppState& app, QWidget* parent = nullptr);
    ~Twinviewform() override;

    // The what's-new window as the last step of start-up; off unless the program asks.
    void setShowWhatsNewAtStart(bool show) { showWhatsNewAtStart_ = show; }
    // Null until createMenus() has run, so set for any fully built window.
    HelpMenu* helpMenu() const { return helpMenu_; }

protected:
    void showEvent(QShowEvent* event) override;
    // May refuse the first request: while an applet runs, the event is ignored and close() is
    // called again when the run has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    // Plain pointers, filled in by the create methods and not owned by this struct. The history
    // entry is the dock's own toggle action, so it follows the dock when that is closed by its
    // button.
    struct Actions {
        QAction* newMap = nullptr;
        QAction* open = nullptr;
        QAction* save = nullptr;
        QAction* saveAs = nullptr;
        QAction* exit = nullptr;
        QAction* zoomIn = nullptr;
        QAction* zoomOut = nullptr;
        QAction* zoomInButton = nullptr;  // the tool bar's zoom buttons carry hints of their own
        QAction* zoomOutButton = nullptr;
        QAction* refreshView = nullptr;
        QAction* upOneLevel = nullptr;
        QAction* downOneLevel = nullptr;
        QAction* addLevel = nullptr;
        QAction* insertLevel = nullptr;
        QAction* deleteLevel = nullptr;
        QAction* moveUp = nullptr;
        QAction* moveDown = nullptr;
        QAction* levelProperties = nullptr;
        QAction* mapProperties = nullptr;
        QAction* setBackground = nullptr;
        QAction* cut = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* undo = nullptr;
        QAction* tilesetZoomIn = nullptr;
        QAction* tilesetZoomOut = nullptr;
        QAction* tilesetDefault = nullptr;
        QAction* tilesetCustom = nullptr;
        QAction* maplets = nullptr;
        QAction* generateRandomMap = nullptr;
        QAction* insertMaplet = nullptr;
        QAction* geoNew = nullptr;
        QAction* geoOpen = nullptr;
        QAction* geoSave = nullptr;
        QAction* runScript = nullptr;
        QAction* runLastScript = nullptr;
        QAction* showGrid = nullptr;
        QAction* history = nullptr;
        QAction* scriptIde = nullptr;
    };

    void createActions();
    void createViewActions();
    void createLevelActions();
    void addLevelMenu();
    void editLevelProperties();
    void editMapProperties();
    void layerNamesChanged();
    void createToolActions();
    void createEditActions();
    void addEditMenu();
    void syncToolControls();
    void showAngle(int degrees);
    QWidget* createPalette();
    void createTilesActions();
    void addTilesMenu();
    void snapPalette();
    void createMapletActions();
    void syncMapletCommands();
    void createScriptActions();
    void addScriptMenu();
    void createMenus();
    void addToolBars();
    void runStartUp();
    // Hides the repaint() overloads of QWidget inside this class; calling one of those needs the
    // QWidget:: prefix.
    void repaint(mapcore::Repaint what);
    void gridReleased();
    // Status bar fields, Show Grid and the wheel zoom.
    void createStatusFields();
    void createShowGrid();
    // Takes a cell counted from 0; a negative x empties the field.
    void showHoveredCell(QPoint cell);
    void showLevelField();
    void showCellSizeField();
    void showSelectionField();
    // Positive steps zoom in, negative ones zoom out, and viewportPos is handed to the grid as the
    // anchor.
    void zoomAround(int steps, QPoint viewportPos);
    // The change history and the question before closing.
    void createHistory();
    void restoreFromHistory(std::uint64_t entryId);

    // mapcore::DocumentView
    void titleChanged() override;
    void mapChanged() override;
    void levelListChanged() override;
    void cellSizeChanged() override;
    void tilesetChanged() override;
    void historyChanged() override;

    mapcore::AppState& app_;
    QtPrompts prompts_;
    Actions actions_;
    MapGridView* grid_ = nullptr;
    QComboBox* selLevel_ = nullptr;
    QComboBox* layer_ = nullptr;
    QSlider* angle_ = nullptr;
    QLabel* angleValue_ = nullptr;  // the slider's angle in degrees
    std::array<QAction*, 4> toolActions_{};
    std::map<int, QAction*> effectActions_;
    QFrame* symbolPanel_ = nullptr;
    ThumbnailGrid* palette_ = nullptr;  // SymbolGrid
    TPaletteForm* paletteForm_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TTileSelect* tileSelect_ = nullptr;  // for applets
    TGeoEditForm* geoEditForm_ = nullptr;
    TLevelProperties* levelPropertiesDialog_ = nullptr;
    TMapSetProperties* mapPropertiesDialog_ = nullptr;

    // Applets: what they need of the windows, the script IDE and the Text window.
    std::unique_ptr<QtScriptHost> scriptHost_;
    // Holds a reference to the host in scriptHost_, so the destructor deletes it by hand before
    // that member goes.
    Teditor* editor_ = nullptr;
    TTextEditForm* textEditForm_ = nullptr;
    THistoryDock* historyDock_ = nullptr;
    // All null until createStatusFields(), the last construction step. Callbacks arriving earlier
    // find no label and return.
    struct StatusFields {
        QLabel* cell = nullptr;
        QLabel* level = nullptr;
        QLabel* cellSize = nullptr;
        QLabel* selection = nullptr;
    } status_;
    // Told of each history change, and asks the document's confirmClose() when the window is to
    // close.
    CloseGuard* closeGuard_ = nullptr;
    HelpMenu* helpMenu_ = nullptr;
    bool showWhatsNewAtStart_ = false;
    // Set when closeEvent() stops an applet, read when the run ends, and cleared once a close
    // request finds no applet running.
    bool closeAfterRun_ = false;  // closing waits for the applet it stopped
};
