// Lays out the map properties dialog with one field per layer name.

#include "map_properties_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "tilelib/cp1252.h"

// Builds a form with eight line edits and carries the layer names in and out of it. The caller
// fills it with load(), runs the dialog and reads result() if it was accepted. The fields hold
// Unicode text while the names outside are Windows-1252 bytes, so both directions convert by way
// of UTF-8.
TMapSetProperties::TMapSetProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName("TMapSetProperties");
    setWindowTitle("Map Properties");
    auto* form = new QFormLayout(this);
    for (int layer = 0; layer < 8; ++layer) {
        edits_[layer] = new QLineEdit(this);
        edits_[layer]->setObjectName(QString("Layer%1").arg(layer + 1));
        // Counts characters of the field's text, and applies to text set by load() as well.
        edits_[layer]->setMaxLength(32);
        form->addRow(QString("Layer %1 - Name").arg(layer + 1), edits_[layer]);
    }
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TMapSetProperties::load(const std::array<std::string, 8>& names)
{
    for (int layer = 0; layer < 8; ++layer)
        edits_[layer]->setText(QString::fromStdString(tilelib::cp1252ToUtf8(names[layer])));
}

// Reads the fields as they stand, whether or not the dialog was accepted, so the caller has to
// check that first.
std::array<std::string, 8> TMapSetProperties::result() const
{
    std::array<std::string, 8> names;
    for (int layer = 0; layer < 8; ++layer) names[layer] = tilelib::utf8ToCp1252(edits_[layer]->text().toStdString());
    return names;
}
