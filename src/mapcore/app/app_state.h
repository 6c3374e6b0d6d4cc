#pragma once
// The application-wide state of vellmap: one object, owned by the application, that lives
// from start to exit. The shell's windows hold a reference to it and call its commands.

#include <string>

#include "mapcore/app/map_document.h"
#include "mapcore/app/program_folder.h"
#include "mapcore/app/prompts.h"
#include "mapcore/render/cell_renderer.h"
#include "mapcore/tools/tool_state.h"
#include "mapcore/view/grid_selection.h"
#include "tilelib/tileset.h"

namespace mapcore {

inline constexpr const char* kDefaultTilesetName = "default.vtl";

class AppState {
public:
    explicit AppState(ProgramFolder folder);

    const ProgramFolder& folder() const { return folder_; }
    MapDocument& document() { return document_; }
    const MapDocument& document() const { return document_; }
    GridSelection& selection() { return selection_; }
    ToolState& tools() { return tools_; }
    const tilelib::Tileset& tileset() const { return tileset_; }
    CellRenderer& renderer() { return renderer_; }

    // Runs the start-up sequence once, on the main window's first activation.
    // Returns false when it has already run.
    bool startUp(Prompts& prompts);

    // Loads a tileset by file name from the Tilesets folder (any folder in `name` is
    // dropped; empty means the default). False when the file is missing, or is damaged
    // (then the error is shown and the loaded tileset stays).
    bool loadTileset(const std::string& name, Prompts& prompts);
    // The file name most recently asked for.
    const std::string& loadedTilesetName() const { return loadedTilesetName_; }

    // What the tile's property record says; nothing for an index past the tileset.
    TileTraits tileTraits(int tile) const;

    // Tool commands on the current level and selection.
    bool pickPaletteTile(int index);
    Repaint releaseOnGrid();
    Repaint changeAngle(int degrees);
    void setBackgroundToCurrentTile();

private:
    ProgramFolder folder_;
    MapDocument document_;
    GridSelection selection_;
    ToolState tools_;
    tilelib::Tileset tileset_;
    std::string loadedTilesetName_;
    CellRenderer renderer_;
    bool firstActivation_ = true;
};

// The file-name part of a name typed by a user or an applet: split at both / and \.
std::string baseFileName(const std::string& name);

}  // namespace mapcore
