// Lays out the level properties dialog and fills it from the current level.

#include "level_properties_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "tilelib/cp1252.h"

// Builds the widgets once, so that one dialog can be shown many times: load() fills them from a
// LevelProperties value and result() reads a new value back. The dialog never touches the level
// itself; applying the result is left to the caller.
TLevelProperties::TLevelProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName("TLevelProperties");
    setWindowTitle("Level Properties");

    title_ = new QLineEdit(this);
    title_->setObjectName("Title");
    title_->setMaxLength(64);

    layerCheckList_ = new QListWidget(this);
    layerCheckList_->setObjectName("LayerCheckList");
    layerCheckList_->setToolTip("Check / Uncheck Levels To Toggle Their Display On/Off.");
    layerCheckList_->setStatusTip(" Check / Uncheck Levels To Toggle Their Display On/Off.");
    for (int layer = 1; layer <= 8; ++layer) {
        // Passing the list as parent appends the item and gives the list ownership. Rows are
        // therefore in layer order, with "Layer 1" at row 0.
        auto* item = new QListWidgetItem(QString("Layer %1").arg(layer), layerCheckList_);
        // Without the selectable and editable flags a row can be ticked but not highlighted or
        // renamed. The tick box itself appears once load() sets a check state.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }

    showHidden_ = new QCheckBox("Show Tiles Marked As Hidden.", this);
    showHidden_->setObjectName("ShowHidden");

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Ok", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Title:", this));
    layout->addWidget(title_);
    layout->addWidget(new QLabel("Visible Layers", this));
    layout->addWidget(layerCheckList_);
    layout->addWidget(showHidden_);
    layout->addWidget(buttons);
}

// Sets every field, so nothing typed before an earlier Cancel is left over.
void TLevelProperties::load(const mapcore::LevelProperties& props)
{
    // The core keeps titles in code page 1252, while Qt takes UTF-8 here; result() converts the
    // other way.
    title_->setText(QString::fromStdString(tilelib::cp1252ToUtf8(props.title)));
    for (int layer = 0; layer < 8; ++layer)
        layerCheckList_->item(layer)->setCheckState(props.layerVisible[layer] ? Qt::Checked : Qt::Unchecked);
    showHidden_->setChecked(props.showHidden);
    title_->setFocus();
}

// Reads the widgets as they stand, whether the dialog was accepted or not, so the caller has to
// check exec() first.
mapcore::LevelProperties TLevelProperties::result() const
{
    mapcore::LevelProperties props;
    props.title = tilelib::utf8ToCp1252(title_->text().toStdString());
    for (int layer = 0; layer < 8; ++layer)
        props.layerVisible[layer] = layerCheckList_->item(layer)->checkState() == Qt::Checked;
    props.showHidden = showHidden_->isChecked();
    return props;
}
