#pragma once
// TPropertyEditor: the tile properties dialog (name, default layer, hidden flag, start of a
// smart tileset group). The tile ID shows as the hint of the "Name" label.

#include <QDialog>

#include "tilesetdoc/property_fields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TPropertyEditor : public QDialog {
    Q_OBJECT
public:
    explicit TPropertyEditor(QWidget* parent = nullptr);

    // Shows `fields` modally; on OK copies the edited values back and returns true.
    bool edit(tilesetdoc::TileFields& fields);

    // Fills the controls without showing the dialog (used by edit, and by tests).
    void load(const tilesetdoc::TileFields& fields);
    void store(tilesetdoc::TileFields& fields) const;

private:
    QLabel* nameLabel_ = nullptr;
    QLineEdit* filename_ = nullptr;
    QComboBox* layer_ = nullptr;
    QCheckBox* hidden_ = nullptr;
    QCheckBox* tileset_ = nullptr;
};
