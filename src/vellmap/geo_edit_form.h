#pragma once
// `TGeoEditForm`: the maplet editor. One maplet of the loaded set at a time as a 12 x 12
// grid, the tiles to draw with, and the layer, position and number lists. The tiles and
// the maplet grow with the window; a splitter shares the width between them.

#include <QDialog>

#include "mapcore/app/app_state.h"

class QAction;
class QComboBox;
class MapletGrid;
class ThumbnailGrid;

class TGeoEditForm : public QDialog {
    Q_OBJECT
public:
    TGeoEditForm(mapcore::AppState& app, QAction* geoNew, QAction* geoOpen, QAction* geoSave, QWidget* parent = nullptr);

    // Shows the dialog modally with the set's editor fields.
    void showEditor();
    // After New or Open: the lists follow the set, the grids are redrawn.
    void setChanged(bool resetLayer);

private:
    QLayout* createLists();
    void fillTileList();

    mapcore::AppState& app_;
    QComboBox* layerBox_;
    QComboBox* positionBox_;
    QComboBox* sectionBox_;
    ThumbnailGrid* geoSymbolGrid_;
    MapletGrid* geoGrid_;
};
