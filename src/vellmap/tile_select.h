#pragma once
// `TTileSelect`: a modal strip of every loaded tile, one column per tile, in which the
// user picks a tile. The main window keeps one ready for applets.

#include <QDialog>

#include "tilelib/tileset.h"

class QListWidget;

class TTileSelect : public QDialog {
    Q_OBJECT
public:
    explicit TTileSelect(QWidget* parent = nullptr);

    // Shows the dialog with `caption` ("Tile Selector" when empty). Returns the chosen
    // column (the tile index) after OK, and 0 otherwise.
    int choose(const tilelib::Tileset& tileset, const QString& caption);

private:
    QListWidget* tileGrid_;
};
