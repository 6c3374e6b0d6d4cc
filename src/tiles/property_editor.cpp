// Lays out the tile properties dialog and moves its fields to and from the core's values.

#include "property_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

// Builds the dialog once and passes a tile's values through it. edit fills the controls with load,
// runs the dialog modally and calls store only on OK, so Cancel leaves the caller's fields
// untouched.
TPropertyEditor::TPropertyEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName("TPropertyEditor");
    setWindowTitle(tr("Tile Properties"));

    nameLabel_ = new QLabel(tr("Name"), this);
    nameLabel_->setObjectName("Name");
    filename_ = new QLineEdit(this);
    filename_->setObjectName("Filename");
    filename_->setMinimumWidth(260);
    nameLabel_->setBuddy(filename_);

    layer_ = new QComboBox(this);
    layer_->setObjectName("Layer");
    // Labels count from 1 but indexes from 0, so "Layer 1" is stored as layer 0.
    for (int i = 1; i <= tilesetdoc::kLayerChoices; ++i) layer_->addItem(tr("Layer %1").arg(i));
    auto* layerLabel = new QLabel(tr("Layer (Default)"), this);
    layerLabel->setBuddy(layer_);

    hidden_ = new QCheckBox(tr("Hidden Object"), this);
    hidden_->setObjectName("Hidden");
    tileset_ = new QCheckBox(tr("Start Of Smart Tileset Group"), this);
    tileset_->setObjectName("Tileset");

    auto* form = new QFormLayout;
    form->addRow(nameLabel_, filename_);
    form->addRow(layerLabel, layer_);
    // The empty label lines the check box up with the fields above it.
    form->addRow(QString(), hidden_);
    form->addRow(QString(), tileset_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
}

void TPropertyEditor::load(const tilesetdoc::TileFields& fields)
{
    // The ID is only displayed; store writes back neither it nor the caption.
    nameLabel_->setToolTip(QString::number(fields.tileId));
    setWindowTitle(QString::fromStdString(fields.caption));
    filename_->setText(QString::fromUtf8(fields.name.data(), static_cast<qsizetype>(fields.name.size())));
    layer_->setCurrentIndex(fields.layer);  // -1 shows no layer for a value outside the list
    hidden_->setChecked(fields.hidden);
    tileset_->setChecked(fields.smartGroupStart);
}

void TPropertyEditor::store(tilesetdoc::TileFields& fields) const
{
    // toStdString gives UTF-8, the encoding load reads the name in.
    fields.name = filename_->text().toStdString();
    // The index is -1 while no layer is shown, so a field that came in as -1 goes back as -1
    // unless the user picks a layer.
    fields.layer = layer_->currentIndex();
    fields.hidden = hidden_->isChecked();
    fields.smartGroupStart = tileset_->isChecked();
}

bool TPropertyEditor::edit(tilesetdoc::TileFields& fields)
{
    load(fields);
    filename_->setFocus();
    // With the whole name selected, typing replaces it at once.
    filename_->selectAll();
    // Must come before the centring, which uses the dialog's own size and would otherwise work
    // from an outdated one.
    adjustSize();
    // Centred on the screen.
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Closing the dialog or pressing Escape counts as rejection, like Cancel.
    if (exec() != QDialog::Accepted) return false;
    store(fields);
    return true;
}
