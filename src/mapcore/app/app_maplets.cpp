// The application's maplet set: new, open, save, the maplet editor's painting, and the
// random map commands.

#include <algorithm>
#include <cctype>

#include "mapcore/app/app_state.h"
#include "mapcore/maplets/maplet_editing.h"
#include "mapcore/maplets/random_map.h"
#include "mapcore/tools/clipboard_undo.h"

namespace mapcore {

namespace {
// Handles the maplet set in memory and the commands that draw from it. Loading and saving turn
// exceptions into an error prompt and a false result, and loading replaces the current set after
// the new one has been read whole. The file name follows the last successful load or save and is
// what the next save proposes. The random commands reseed random_ from the clock, then draw on the
// document's current level. The comparison here decides whether a loaded set also needs another
// tileset.
bool sameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // The parameters are unsigned char because std::tolower is undefined for negative values other
    // than EOF, which plain char can give for bytes above 127.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

void AppState::newMapletSet()
{
    mapletSet_ = MapletSet::createNew(loadedTilesetName_);
    editorTile_ = 0;
    generateEnabled_ = false;
}

bool AppState::loadMapletSet(const std::filesystem::path& path, appbase::Prompts& prompts)
{
    MapletSet loaded;
    try {
        loaded = MapletSet::load(path);
    } catch (const std::exception& e) {
        prompts.showError(e.what());
        return false;
    }
    mapletSet_ = std::move(loaded);
    mapletSetFileName_ = path;
    editorTile_ = mapletSet_.editorTile();
    // The set is already in place, so a missing or damaged tileset does not undo the load or
    // change the result.
    if (!sameNameIgnoringCase(mapletSet_.tilesetName(), loadedTilesetName_)) loadTileset(mapletSet_.tilesetName(), prompts);
    generateEnabled_ = true;
    return true;
}

bool AppState::openMapletSet(appbase::Prompts& prompts)
{
    auto chosen = prompts.openFile(mapletDialog_);
    return chosen && loadMapletSet(*chosen, prompts);
}

bool AppState::saveMapletSet(appbase::Prompts& prompts)
{
    appbase::FileDialogSpec spec = mapletDialog_;
    spec.initialFile = mapletSetFileName_;
    auto chosen = prompts.saveFile(spec);
    if (!chosen) return false;
    auto path = appbase::withDefaultExtension(*chosen, spec);
    try {
        mapletSet_.save(path);
    } catch (const std::exception& e) {
        prompts.showError(e.what());
        return false;
    }
    mapletSetFileName_ = path;
    generateEnabled_ = true;
    return true;
}

void AppState::setEditorTile(int tile)
{
    editorTile_ = tile;
    // Tile 300 (0x12C) stays 300 in editorTile_, while the set receives 44 (0x2C).
    mapletSet_.setEditorTile(tile & 0xFF);  // the record holds the low byte only
}

void AppState::paintMaplet(const GridSelection& cells)
{
    // Out-of-range values move to the nearest end, so 0 selects 1 and 12 selects 9.
    int position = std::clamp(mapletSet_.editorPosition(), 1, 9);
    int number = std::clamp(mapletSet_.editorNumber(), 1, 9);
    // The qualified name reaches the free function; unqualified, the lookup would stop at this
    // member.
    mapcore::paintMaplet(mapletSet_.maplet(position, number), cells, editorTile_, mapletSet_.editorLayer(),
                         tileTraits(editorTile_));
}

void AppState::generateRandomMap()
{
    random_.seedFromClock();
    applyLayout(document_.level(), mapletSet_, randomLayout(random_));
    document_.recordChange("Generate Random Map");
}

void AppState::insertRandomMaplet()
{
    // The snapshot must come before the maplet is placed, or undo would bring back a level that
    // already contains it.
    takeUndoSnapshot(document_);
    random_.seedFromClock();
    insertMaplet(document_.level(), mapletSet_, selection_, random_);
    document_.setModified(true);
    document_.view().mapChanged();
    document_.recordChange("Insert Random Maplet");
}

}  // namespace mapcore
