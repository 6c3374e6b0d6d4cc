// The main window's editing controls: the four tools, the drawing layer, the effect bar,
// the rotation slider, and the Edit menu's clipboard and undo.

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QStatusBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "effect_icons.h"
#include "main_window.h"
#include "map_grid_view.h"
#include "mapcore/render/effects.h"
#include "mapcore/tools/clipboard_undo.h"
#include "qtshared/theme_icons.h"
#include "tilelib/cp1252.h"

using mapcore::Tool;

// Creates the editing controls and keeps them in step with the tool state in app_.tools(). User
// input flows from a control into that state, while syncToolControls() carries the state back into
// the controls with the feedback suppressed. Changes that affect the map come back as a Repaint
// value, which repaint() turns into a partial or full refresh of the grid. The create methods must
// run before the menu and toolbar methods, which only arrange actions that already exist.
void Twinviewform::createToolActions()
{
    auto* group = new QActionGroup(this);
    struct Entry {
        Tool tool;
        const char* name;
        const char* text;
        const char* hint;
        const char* icon;
        const char* glyph;
    };
    const Entry entries[] = {
        {Tool::Selection, "ToolButton28", "Selection Tool", " Selection Tool", "edit-select", "\u2B1A"},
        {Tool::Draw, "ButtonDraw", "Draw Tool", " Draw Tool", "draw-brush", "\u270E"},
        {Tool::Eraser, "ButtonErase", "Eraser Tool", " Eraser Tool", "draw-eraser", "\u232B"},
        {Tool::Smart, "ButtonWall", "Custom Smart Tool", " Custom Smart Tool", "tools-wizard", "\u2726"},
    };
    for (const auto& e : entries) {
        QAction* a = makeAction(this, e.name, tr(e.text), tr(e.hint), themeIcon(e.icon, QString::fromUtf8(e.glyph)));
        a->setCheckable(true);
        group->addAction(a);
        // The slot is the tool's enum value, which syncToolControls() uses to find the button
        // again. The toolbar therefore shows the tools in enum order, not in the order of the
        // table above.
        toolActions_[static_cast<int>(e.tool)] = a;
        // triggered fires on user action but not on setChecked(), so syncToolControls() can check
        // a button without writing to the tool state.
        connect(a, &QAction::triggered, this, [this, tool = e.tool] { app_.tools().tool = tool; });
    }

    layer_ = new QComboBox(this);
    layer_->setObjectName("Layer");
    const QString layerHint =
        tr(" Select Drawing Layer.  Use Auto-Layering To Place Tiles Automatically Based Upon Tileset Properties.");
    layer_->setStatusTip(layerHint);
    layer_->setToolTip(layerHint.trimmed());
    // The index is what gets stored as layerChoice, so "Layer 1" is 0, "Layer 8" is 7 and the
    // automatic entry is 8.
    for (int i = 1; i <= 8; ++i) layer_->addItem(tr("Layer %1").arg(i));
    layer_->addItem(tr("Auto Layering"));
    connect(layer_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An empty combo box reports -1, which must not become a layer choice.
        if (index >= 0) app_.tools().layerChoice = index;
    });

    auto* effects = new QActionGroup(this);
    for (const auto& info : mapcore::effectBar()) {
        // The length is passed explicitly, so the hint does not have to end in a null character.
        QString hint = QString::fromUtf8(info.hint.data(), static_cast<qsizetype>(info.hint.size()));
        QAction* a = makeAction(this, QString("Effect%1").arg(info.code), hint.trimmed(), hint, effectIcon(info.code));
        a->setCheckable(true);
        effects->addAction(a);
        effectActions_[info.code] = a;
        connect(a, &QAction::triggered, this, [this, code = info.code] { app_.tools().currentEffect = code; });
    }

    angle_ = new QSlider(Qt::Horizontal, this);
    angle_->setObjectName("Angle");
    angle_->setRange(0, 360);
    angle_->setPageStep(45);
    angle_->setTickInterval(45);
    angle_->setTickPosition(QSlider::TicksBelow);
    angle_->setMinimumWidth(180);
    const QString angleHint = tr(" Adjust The Rotation Of Placed/Selected Tiles.");
    angle_->setStatusTip(angleHint);
    angle_->setToolTip(angleHint.trimmed());
    angleValue_ = new QLabel(this);
    angleValue_->setObjectName("AngleValue");
    // Reserves room for the widest reading, so the label does not change width as the number of
    // digits changes.
    angleValue_->setMinimumWidth(angleValue_->fontMetrics().horizontalAdvance(QString::fromUtf8("360\u00B0")) + 4);
    angleValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Runs for each value the slider takes, so a drag updates the label and the map continuously.
    connect(angle_, &QSlider::valueChanged, this, [this](int degrees) {
        showAngle(degrees);
        repaint(app_.changeAngle(degrees));
    });

    // Has to come last: it uses the tool and effect actions, the layer box, the slider and the
    // label.
    syncToolControls();
}

void Twinviewform::createEditActions()
{
    // The handlers below refer to this document object itself, not to the local name, so app_ must
    // keep the same object for as long as the actions can fire.
    auto& doc = app_.document();
    struct Entry {
        // Address of the actions_ member that receives the new action, which lets one loop fill
        // them all.
        QAction** slot;
        const char* name;
        const char* hint;
        QKeySequence::StandardKey key;
        const char* icon;
        std::function<void()> run;
    };
    // Selection and layer are read when an action fires, not when the table is built, so each
    // command works on what is chosen at that moment.
    const Entry entries[] = {
        {&actions_.cut, "Cut", " Cut The Current Map Level Selection To The Clipboard.", QKeySequence::Cut, "edit-cut",
         [this, &doc] { mapcore::cutRegion(doc, app_.selection(), app_.tools().layerChoice); }},
        {&actions_.copy, "Copy", " Copy The Current Map Level Selection To The Clipboard.", QKeySequence::Copy,
         "edit-copy", [this, &doc] { mapcore::copyRegion(doc, app_.selection(), app_.tools().layerChoice); }},
        {&actions_.paste, "Paste", " Paste A Previously Cut or Copied Map Level Region At The Current Location.",
         QKeySequence::Paste, "edit-paste",
         [this, &doc] { mapcore::pasteRegion(doc, app_.selection(), app_.tools().layerChoice); }},
        {&actions_.undo, "Undo", " Undo The Last Change Made To The Map.", QKeySequence::Undo, "edit-undo",
         [this, &doc] {
             if (!mapcore::undo(doc)) statusBar()->showMessage(tr("Nothing to undo on this level."), 3000);
         }},
    };
    for (const auto& e : entries) {
        *e.slot = makeAction(this, e.name, tr(e.name), tr(e.hint), themeIcon(e.icon, tr(e.name).left(1)));
        (*e.slot)->setShortcut(e.key);
        // The connection stores its own copy of run, so the handler outlives this local table.
        connect(*e.slot, &QAction::triggered, this, e.run);
    }
    actions_.setBackground = makeAction(this, "SetBackground", tr("Set Background"),
                                        tr(" Use The Selected Tile As The Background Of This Level."));
    actions_.setBackground->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(actions_.setBackground, &QAction::triggered, this, [this] { app_.setBackgroundToCurrentTile(); });
}

// Needs createEditActions() to have run, and insertMaplet and history to be set as well.
void Twinviewform::addEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("Edit"));
    for (QAction* a : {actions_.cut, actions_.copy, actions_.paste, actions_.undo}) edit->addAction(a);
    edit->addSeparator();
    edit->addAction(actions_.insertMaplet);
    edit->addSeparator();
    edit->addAction(actions_.history);
}

void Twinviewform::addToolBars()
{
    QToolBar* main = addToolBar(tr("Tools"));
    main->setObjectName("ToolBar1");
    main->setMovable(false);
    for (QAction* a : {actions_.newMap, actions_.open, actions_.save}) main->addAction(a);
    main->addSeparator();
    for (QAction* a : toolActions_) main->addAction(a);
    main->addWidget(layer_);
    main->addSeparator();
    for (QAction* a : {actions_.cut, actions_.copy, actions_.paste, actions_.undo}) main->addAction(a);
    main->addSeparator();
    main->addAction(actions_.zoomInButton);
    main->addAction(actions_.zoomOutButton);
    main->addSeparator();
    main->addWidget(selLevel_);

    // The effect bar: rotation first, then the effects in two rows.
    addToolBarBreak();
    QToolBar* rotation = addToolBar(tr("Rotation"));
    rotation->setObjectName("RotationBar");
    rotation->setMovable(false);
    auto* box = new QWidget(rotation);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(tr("Rotation"), box));
    auto* row = new QHBoxLayout;
    row->addWidget(angle_);
    row->addWidget(angleValue_);
    layout->addLayout(row);
    rotation->addWidget(box);

    // The break between the two calls puts the second bar on a line of its own, while the first
    // stays beside the rotation bar. That is why rows[1] is filled in afterwards.
    QToolBar* rows[2] = {addToolBar(tr("Effects")), nullptr};
    addToolBarBreak();
    rows[1] = addToolBar(tr("Masks And Transparency"));
    // barRow must be 0 or 1, as it indexes rows. Each code has an action because
    // createToolActions() walked the same effectBar() list.
    for (const auto& info : mapcore::effectBar()) rows[info.barRow]->addAction(effectActions_[info.code]);
    for (QToolBar* bar : rows) {
        bar->setMovable(false);
        bar->setIconSize(QSize(22, 22));
    }
}

void Twinviewform::syncToolControls()
{
    const auto& tools = app_.tools();
    toolActions_[static_cast<int>(tools.tool)]->setChecked(true);
    // An effect that has no button leaves the checked button as it was.
    if (auto it = effectActions_.find(tools.currentEffect); it != effectActions_.end()) it->second->setChecked(true);
    // Without the blockers, setting the slider would run its handler and call changeAngle(), so
    // merely showing the state could alter the map's tiles.
    QSignalBlocker blockLayer(layer_), blockAngle(angle_);
    layer_->setCurrentIndex(tools.layerChoice);
    angle_->setValue(tools.angle);
    // The blocked slider signal would normally update the label, so it is done by hand here.
    showAngle(tools.angle);
}

void Twinviewform::showAngle(int degrees) { angleValue_->setText(QString::fromUtf8("%1\u00B0").arg(degrees)); }

void Twinviewform::layerNamesChanged()
{
    // The entries take the map's layer names; the chosen index stays.
    int chosen = layer_->currentIndex();
    // clear() and the first addItem() both move the current index, the latter to 0. Unblocked,
    // that 0 would pass the handler's check and overwrite the stored layer choice.
    QSignalBlocker block(layer_);
    layer_->clear();
    for (int i = 0; i < mapcore::kLayerCount; ++i)
        layer_->addItem(QString::fromStdString(tilelib::cp1252ToUtf8(app_.document().header().layerName(i))));
    layer_->addItem(tr("Auto-Layering"));
    // The saved index keeps its meaning only because this list has the same order as the one from
    // createToolActions(): layers first, the automatic entry last.
    layer_->setCurrentIndex(chosen);
}

// Any other value means nothing on the grid has to be redrawn.
void Twinviewform::repaint(mapcore::Repaint what)
{
    if (what == mapcore::Repaint::Selection) grid_->refreshCells(app_.selection());
    if (what == mapcore::Repaint::All) grid_->refreshAll();
}

void Twinviewform::gridReleased() { repaint(app_.releaseOnGrid()); }
