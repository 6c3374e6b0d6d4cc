#pragma once
// `TLevelProperties`: title, visible layers and the show-hidden flag of the current level.

#include <QDialog>

#include "mapcore/document/level_commands.h"

class QLineEdit;
class QListWidget;
class QCheckBox;

class TLevelProperties : public QDialog {
    Q_OBJECT
public:
    explicit TLevelProperties(QWidget* parent = nullptr);

    void load(const mapcore::LevelProperties& props);
    mapcore::LevelProperties result() const;

private:
    QLineEdit* title_;
    QListWidget* layerCheckList_;
    QCheckBox* showHidden_;
};
