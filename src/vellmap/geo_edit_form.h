#pragma once
// `TGeoEditForm`: the maplet editor. One maplet of the loaded set at a time as a 12 x 12
// grid, the tiles to draw with, and the layer, position and number lists.

#include <QDialog>

#include "mapcore/app/app_state.h"

class QAction;
class QComboBox;
class QListWidget;
class MapletGrid;

class TGeoEditForm : public QDialog {
    Q_OBJECT
public:
    TGeoEditForm(mapcore::AppState& app, QAction* geoNew, QAction* geoOpen, QAction* geoSave, QWidget* parent = nullptr);

    // Shows the dialog modally with the set's editor fields.
    void showEditor();
    // After New or Open: the lists follow the set, the grids are redrawn.
    void setChanged(bool resetLayer);

private:
    void fillTileList();

    mapcore::AppState& app_;
    QComboBox* layerBox_;
    QComboBox* positionBox_;
    QComboBox* sectionBox_;
    QListWidget* geoSymbolGrid_;
    MapletGrid* geoGrid_;
};
