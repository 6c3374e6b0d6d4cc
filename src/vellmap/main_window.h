#pragma once
// The map editor's main window: menus, tool bar and status bar around the map view.
// Commands call the core; the window only shows what the core reports.

#include <QMainWindow>

#include "mapcore/app/app_state.h"
#include "qt_prompts.h"

class QAction;
class QComboBox;
class MapGridView;
class TLevelProperties;
class TMapSetProperties;

QAction* makeAction(QObject* owner, const QString& name, const QString& text, const QString& hint,
                    const QIcon& icon = {});

class Twinviewform : public QMainWindow, private mapcore::DocumentView {
    Q_OBJECT
public:
    explicit Twinviewform(mapcore::AppState& app, QWidget* parent = nullptr);
    ~Twinviewform() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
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
    };

    void createActions();
    void createViewActions();
    void createLevelActions();
    void addLevelMenu();
    void editLevelProperties();
    void editMapProperties();
    void layerNamesChanged() {}  // the drawing-layer selector joins with the tools
    void createMenus();
    void createToolBar();
    void runStartUp();

    // mapcore::DocumentView
    void titleChanged() override;
    void mapChanged() override;
    void levelListChanged() override;
    void cellSizeChanged() override;

    mapcore::AppState& app_;
    QtPrompts prompts_;
    Actions actions_;
    MapGridView* grid_ = nullptr;
    QComboBox* selLevel_ = nullptr;
    TLevelProperties* levelPropertiesDialog_ = nullptr;
    TMapSetProperties* mapPropertiesDialog_ = nullptr;
};
