// The main window's Level menu, the level selector and the map and level property dialogs.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>

#include "level_properties_dialog.h"
#include "main_window.h"
#include "map_grid_view.h"
#include "map_properties_dialog.h"
#include "mapcore/document/level_commands.h"
#include "qtshared/theme_icons.h"
#include "tilelib/cp1252.h"

// Creates the level and map property commands from one table, then the level selector and the two
// property dialogs. Choosing a level, by command or selector, goes to the core, and the selector
// is refilled when the document calls levelListChanged().
void Twinviewform::createLevelActions()
{
    auto& doc = app_.document();
    struct Entry {
        // The address of a member of actions_, so that the loop can store the new action through
        // it.
        QAction** slot;
        const char* name;
        const char* text;
        const char* hint;
        QKeySequence key;
        std::function<void()> run;
    };
    // An empty key, as for Insert, leaves the action without a shortcut. Only the delete command
    // takes the prompts, so it is the one that can put a question to the user.
    const Entry entries[] = {
        {&actions_.upOneLevel, "UpOneLevel", "&Up One Level", " Go Up One Level.", QKeySequence(Qt::CTRL | Qt::Key_U),
         [&doc] { mapcore::previousLevel(doc); }},
        {&actions_.downOneLevel, "DownOneLevel", "&Down One Level", " Go Down One Level.",
         QKeySequence(Qt::CTRL | Qt::Key_D), [&doc] { mapcore::nextLevel(doc); }},
        {&actions_.addLevel, "AddLevel", "&Add", " Add New Map Level.", QKeySequence(Qt::CTRL | Qt::Key_A),
         [&doc] { mapcore::addLevel(doc); }},
        {&actions_.insertLevel, "InsertLevel", "Insert", " Insert New Map Level At Current Levels Position. ", {},
         [&doc] { mapcore::insertLevel(doc); }},
        {&actions_.deleteLevel, "DeleteLevel", "&Delete", " Delete Current Map Level.", QKeySequence(Qt::Key_Delete),
         [this, &doc] { mapcore::deleteLevel(doc, true, prompts_); }},
        {&actions_.moveUp, "MoveUp", "Move Up", " Move The Current Level Up.",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U), [&doc] { mapcore::moveLevelUp(doc); }},
        {&actions_.moveDown, "MoveDown", "Move Down", " Move The Current Level Down.",
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), [&doc] { mapcore::moveLevelDown(doc); }},
        {&actions_.levelProperties, "LevelProperties", "P&roperties", " View/Edit Level Properties.", {},
         [this] { editLevelProperties(); }},
        {&actions_.mapProperties, "MapProperties", "Properties...", " View/Edit Map Properties.", {},
         [this] { editMapProperties(); }},
    };
    for (const auto& e : entries) {
        *e.slot = makeAction(this, e.name, tr(e.text), tr(e.hint));
        (*e.slot)->setShortcut(e.key);
        // connect() stores its own copy of the function, so the handler outlives this local table.
        connect(*e.slot, &QAction::triggered, this, e.run);
    }

    selLevel_ = new QComboBox(this);
    selLevel_->setObjectName("SelLevel");
    selLevel_->setEditable(false);
    selLevel_->setMaxVisibleItems(20);
    selLevel_->setMinimumContentsLength(16);
    selLevel_->setToolTip(tr("Current Map Level"));
    // activated is sent for a choice by the user and not for setCurrentIndex(). The row equals the
    // level index, because levelListChanged() adds one row per level in the document's order.
    connect(selLevel_, &QComboBox::activated, this, [&doc](int index) { mapcore::selectLevel(doc, index); });

    // Created once and reused, so each must be loaded again before it is shown.
    levelPropertiesDialog_ = new TLevelProperties(this);
    mapPropertiesDialog_ = new TMapSetProperties(this);
}

void Twinviewform::addLevelMenu()
{
    QMenu* level = menuBar()->addMenu(tr("Level"));
    level->addAction(actions_.upOneLevel);
    level->addAction(actions_.downOneLevel);
    level->addSeparator();
    level->addAction(actions_.addLevel);
    level->addAction(actions_.insertLevel);
    level->addAction(actions_.deleteLevel);
    level->addSeparator();
    level->addAction(actions_.moveUp);
    level->addAction(actions_.moveDown);
    level->addSeparator();
    level->addAction(actions_.setBackground);
    level->addAction(actions_.levelProperties);
}

// The dialog works on a copy of the properties: exec() blocks until it closes, and after Cancel
// nothing is written back to the document.
void Twinviewform::editLevelProperties()
{
    auto& doc = app_.document();
    levelPropertiesDialog_->load(mapcore::levelProperties(doc));
    if (levelPropertiesDialog_->exec() == QDialog::Accepted)
        mapcore::applyLevelProperties(doc, levelPropertiesDialog_->result());
}

// Works as the level dialog does, but for the layer names, which belong to the map. After OK the
// window updates its own display of the names too.
void Twinviewform::editMapProperties()
{
    auto& doc = app_.document();
    mapPropertiesDialog_->load(mapcore::layerNames(doc));
    if (mapPropertiesDialog_->exec() == QDialog::Accepted) {
        mapcore::applyLayerNames(doc, mapPropertiesDialog_->result());
        layerNamesChanged();
    }
}

void Twinviewform::levelListChanged()
{
    const auto& doc = app_.document();
    QSignalBlocker block(selLevel_);  // choosing the entry from code is not a user's choice
    // On a filled list clear() resets the current index, and the first addItem() moves it to 0.
    // The blocker above is in place before both and lasts until the method returns.
    selLevel_->clear();
    // Level titles are stored in code page 1252 and would show wrong accents if taken as UTF-8.
    for (const auto& level : doc.levels()) selLevel_->addItem(QString::fromStdString(tilelib::cp1252ToUtf8(level.title())));
    selLevel_->setCurrentIndex(doc.currentLevel());
    showLevelField();
}
