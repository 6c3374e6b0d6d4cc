// vellmap's application state: start-up, the loaded tileset, the palette and the editing
// commands the main window calls.

#include "app_state.h"

#include <system_error>

#include "mapcore/document/level_commands.h"
#include "appbase/file_io.h"

namespace mapcore {

// Joins the document, tileset, renderer, tools and maplet set into one running state. Both tileset
// loaders store the requested name and go through readTileset, which swaps in the new tiles and
// then has the palette and the grid refreshed. The tool commands pass the shared tools, selection
// and document to free functions, adding tile traits looked up in the tileset loaded at that
// moment.
std::string baseFileName(const std::string& name)
{
    auto slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The renderer gets this address once; readTileset swaps new contents into the same object, so the
// address stays right.
AppState::AppState(appbase::ProgramFolder folder) : folder_(std::move(folder)) { renderer_.setTileset(&tileset_); }

bool AppState::startUp(appbase::Prompts& prompts)
{
    if (!firstActivation_) return false;
    // Cleared before the work starts, so another activation arriving while a prompt is open
    // returns at once.
    firstActivation_ = false;
    loadTileset("", prompts);  // a missing default tileset is no reason to stop
    document_.newMap(prompts);  // nothing is modified yet, so nothing is asked
    // The new set takes loadedTilesetName_, so this has to follow loadTileset.
    newMapletSet();
    std::error_code ec;
    // A default set on disk replaces the new one just made; if it is absent, the new one stays and
    // no error is shown.
    if (std::filesystem::is_regular_file(folder_.defaultMapletSet(), ec)) loadMapletSet(folder_.defaultMapletSet(), prompts);
    document_.setDialogFolder(folder_.files());
    mapletDialog_.initialFolder = folder_.maplets();
    return true;
}

bool AppState::loadTileset(const std::string& name, appbase::Prompts& prompts)
{
    std::string file = baseFileName(name);
    // "maps/" leaves an empty name, and "." and ".." name folders, so these fall back to the
    // default.
    if (file.empty() || file == "." || file == "..") file = kDefaultTilesetName;
    loadedTilesetName_ = file;
    return readTileset(folder_.tilesets() / file, prompts);
}

bool AppState::loadTilesetFile(const std::filesystem::path& path, appbase::Prompts& prompts)
{
    loadedTilesetName_ = path.filename().string();
    return readTileset(path, prompts);
}

bool AppState::readTileset(const std::filesystem::path& path, appbase::Prompts& prompts)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    try {
        // Loading can throw, so it fills a local and tileset_ changes only by the swap.
        auto loaded = tilelib::Tileset::load(path);
        tileset_.swap(loaded);
    } catch (const std::exception& e) {
        prompts.showError(e.what());
        return false;
    }
    renderer_.invalidate();
    document_.view().tilesetChanged();
    document_.view().mapChanged();
    return true;
}

TileTraits AppState::tileTraits(int tile) const
{
    // Negative indexes must be refused before the cast below, where -1 would become a huge index.
    if (tile < 0 || tile >= static_cast<int>(tileset_.tileCount())) return {};
    const auto& props = tileset_.props(static_cast<std::size_t>(tile));
    return {true, props.defaultLayer(), props.smartGroupStart()};
}

bool AppState::pickPaletteTile(int index)
{
    return pickTile(tools_, index, static_cast<int>(tileset_.tileCount()), tileTraits(index));
}

Repaint AppState::releaseOnGrid()
{
    return mapcore::releaseOnGrid(tools_, document_, selection_, tileTraits(tools_.currentTile));
}

Repaint AppState::changeAngle(int degrees) { return mapcore::changeAngle(tools_, document_, selection_, degrees); }

void AppState::setBackgroundToCurrentTile() { setBackground(document_, tools_.currentTile); }

}  // namespace mapcore
