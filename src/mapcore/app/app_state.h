#pragma once
// The application-wide state of vellmap: one object, owned by the application, that lives
// from start to exit. The shell's windows hold a reference to it and call its commands.

#include <string>

#include "mapcore/document/map_document.h"
#include "mapcore/maplets/maplet_set.h"
#include "appbase/program_folder.h"
#include "appbase/prompts.h"
#include "mapcore/render/cell_renderer.h"
#include "mapcore/tools/tool_state.h"
#include "mapcore/util/random_source.h"
#include "mapcore/view/grid_selection.h"
#include "tilelib/tileset.h"

namespace mapcore {

inline constexpr const char* kDefaultTilesetName = "default.vtl";

class AppState {
public:
    explicit AppState(appbase::ProgramFolder folder);

    const appbase::ProgramFolder& folder() const { return folder_; }
    MapDocument& document() { return document_; }
    const MapDocument& document() const { return document_; }
    GridSelection& selection() { return selection_; }
    ToolState& tools() { return tools_; }
    const tilelib::Tileset& tileset() const { return tileset_; }
    CellRenderer& renderer() { return renderer_; }

    // Runs the start-up sequence once, on the main window's first activation.
    // Returns false when it has already run.
    bool startUp(appbase::Prompts& prompts);

    // Loads a tileset by file name from the Tilesets folder (any folder in `name` is
    // dropped; empty means the default). False when the file is missing, or is damaged
    // (then the error is shown and the loaded tileset stays).
    bool loadTileset(const std::string& name, appbase::Prompts& prompts);
    // Loads a tileset file from any folder (vellmap-cli's --tileset); its file name becomes
    // the loaded name. False when it is missing or damaged (then the error is shown).
    bool loadTilesetFile(const std::filesystem::path& path, appbase::Prompts& prompts);
    // The file name most recently asked for.
    const std::string& loadedTilesetName() const { return loadedTilesetName_; }

    // What the tile's property record says; nothing for an index past the tileset.
    TileTraits tileTraits(int tile) const;

    // Tool commands on the current level and selection.
    bool pickPaletteTile(int index);
    Repaint releaseOnGrid();
    Repaint changeAngle(int degrees);
    void setBackgroundToCurrentTile();

    // The maplet set and its commands.
    const MapletSet& mapletSet() const { return mapletSet_; }
    MapletSet& mapletSet() { return mapletSet_; }
    const std::filesystem::path& mapletSetFileName() const { return mapletSetFileName_; }
    bool canGenerateRandomMap() const { return generateEnabled_; }
    void newMapletSet();
    // Reads a set into a new record and swaps it in; a set drawn for another tileset loads
    // that tileset. On failure the error is shown and the set in memory stays.
    bool loadMapletSet(const std::filesystem::path& path, appbase::Prompts& prompts);
    bool openMapletSet(appbase::Prompts& prompts);
    // Asks for a file (proposing the current one); a cancelled dialog writes nothing.
    bool saveMapletSet(appbase::Prompts& prompts);
    appbase::FileDialogSpec& mapletDialog() { return mapletDialog_; }

    // The maplet editor's tile: the record keeps one byte, the editor the whole index.
    int editorTile() const { return editorTile_; }
    void setEditorTile(int tile);
    // The maplet editor's mouse release over its grid.
    void paintMaplet(const GridSelection& cells);

    // Fills the current level from the maplet set; no undo snapshot, not a modification
    // (`MapModified`), but an unsaved change and a history entry.
    void generateRandomMap();
    // One random maplet at the selection; undoable, marks the map modified.
    void insertRandomMaplet();
    RandomSource& random() { return random_; }

private:
    bool readTileset(const std::filesystem::path& path, appbase::Prompts& prompts);

    appbase::ProgramFolder folder_;
    MapDocument document_;
    GridSelection selection_;
    ToolState tools_;
    tilelib::Tileset tileset_;
    std::string loadedTilesetName_;
    CellRenderer renderer_;
    MapletSet mapletSet_;
    std::filesystem::path mapletSetFileName_;
    bool generateEnabled_ = false;
    int editorTile_ = 0;
    appbase::FileDialogSpec mapletDialog_{"Vellmark Pro Maplet Sets (*.set)|*.set", "set", {}};
    RandomSource random_;
    bool firstActivation_ = true;
};

// The file-name part of a name typed by a user or an applet: split at both / and \.
std::string baseFileName(const std::string& name);

}  // namespace mapcore
