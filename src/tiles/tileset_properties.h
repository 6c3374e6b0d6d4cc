#pragma once
// TTilesetProperties: the tileset's author, copyright notice, website and contact e-mail.

#include <QDialog>

#include "tilesetdoc/property_fields.h"

class QLineEdit;

class TTilesetProperties : public QDialog {
    Q_OBJECT
public:
    explicit TTilesetProperties(QWidget* parent = nullptr);

    // Shows `fields` modally; on OK copies the edited texts back and returns true.
    bool edit(tilesetdoc::TilesetFields& fields);

    void load(const tilesetdoc::TilesetFields& fields);
    void store(tilesetdoc::TilesetFields& fields) const;

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* copyright_ = nullptr;
    QLineEdit* website_ = nullptr;
    QLineEdit* email_ = nullptr;
    tilesetdoc::TilesetFields loaded_;  // what load() was given, for edits the user left alone
};
