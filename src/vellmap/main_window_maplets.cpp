// The maplet set commands, the maplet editor and the random map commands.

#include <QAction>

#include "geo_edit_form.h"
#include "main_window.h"
#include "map_grid_view.h"
#include "qtshared/theme_icons.h"

// Creates the maplet set commands, the editor form and the random map commands. The New, Open and
// Save actions come first because the form takes them in its constructor. Handlers that replace or
// save the set end with syncMapletCommands(), since the set decides whether a random map can be
// generated.
void Twinviewform::createMapletActions()
{
    actions_.geoNew = makeAction(this, "GeoNew", tr("New"), tr(" Create A New Maplet Set."), themeIcon("document-new", "N"));
    actions_.geoOpen =
        makeAction(this, "GeoOpen", tr("Open"), tr(" Open An Existing Maplet Set."), themeIcon("document-open", "O"));
    actions_.geoSave =
        makeAction(this, "GeoSave", tr("Save"), tr(" Save The Current Maplet Set."), themeIcon("document-save", "S"));
    geoEditForm_ = new TGeoEditForm(app_, actions_.geoNew, actions_.geoOpen, actions_.geoSave, this);

    connect(actions_.geoNew, &QAction::triggered, this, [this] {
        app_.newMapletSet();
        // A new set counts as changed from the start, whereas one just opened does not.
        geoEditForm_->setChanged(true);
        syncMapletCommands();
    });
    connect(actions_.geoOpen, &QAction::triggered, this, [this] {
        // When opening fails or is cancelled, the changed mark of the set already loaded must stay
        // as it was.
        if (app_.openMapletSet(prompts_)) geoEditForm_->setChanged(false);
        syncMapletCommands();
    });
    connect(actions_.geoSave, &QAction::triggered, this, [this] {
        app_.saveMapletSet(prompts_);
        syncMapletCommands();
    });

    actions_.maplets = makeAction(this, "Maplets", tr("Maplets..."), tr(" Create/Edit Maplets."));
    connect(actions_.maplets, &QAction::triggered, this, [this] { geoEditForm_->showEditor(); });

    actions_.generateRandomMap = makeAction(this, "GenerateRandomMap", tr("Generate Random Map"),
                                            tr(" Generate A Random Map Level Using The Currently Loaded Maplet Set."));
    actions_.generateRandomMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(actions_.generateRandomMap, &QAction::triggered, this, [this] {
        app_.generateRandomMap();
        // The whole view is redrawn, as generating can alter any cell.
        grid_->refreshAll();
    });

    actions_.insertMaplet = makeAction(this, "InsertMaplet", tr("Insert Random Maplet"),
                                       tr(" Insert A Random Maplet At The Current Map Location."));
    actions_.insertMaplet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(actions_.insertMaplet, &QAction::triggered, this, [this] { app_.insertRandomMaplet(); });
    // Gives the action its first state; runStartUp() sets it again.
    syncMapletCommands();
}

// Touches the random map command alone; Insert Random Maplet stays enabled.
void Twinviewform::syncMapletCommands() { actions_.generateRandomMap->setEnabled(app_.canGenerateRandomMap()); }
