#pragma once
// The open map and its document commands: New, Open, Save, Save As, with the file name,
// the modified flag, the save question and the window title.

#include <filesystem>
#include <string>
#include <vector>

#include "appbase/prompts.h"
#include "mapcore/document/map_history.h"
#include "mapcore/model/level.h"
#include "mapcore/model/map_header.h"

namespace mapcore {

inline constexpr const char* kAppTitle = "Vellmark Pro";
inline constexpr const char* kSaveQuestion = "The Current Map Has Been Modified. Do You Want To Save?";
inline constexpr int kDefaultCellSize = 32;

// What the shell shows of the document; it repaints when told. All calls are optional.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void levelListChanged() {}  // refill the level selector and select the current level
    virtual void mapChanged() {}        // repaint the map grid
    virtual void cellSizeChanged() {}   // apply cellSize() to the map grid
    virtual void titleChanged() {}      // show windowTitle()
    virtual void tilesetChanged() {}    // lay out the tile palette again
    virtual void historyChanged() {}    // show the change history's entries again
};

class MapDocument {
public:
    MapDocument();

    void setView(DocumentView* view);  // not owned; null for none

    // Document operations, also called by applets.
    void newMap(appbase::Prompts& prompts);
    // An empty name shows the open dialog. Returns true when a map was read.
    bool openMap(const std::filesystem::path& name, appbase::Prompts& prompts);
    // An empty name shows the save dialog. Returns true when a file was written.
    bool saveMap(const std::filesystem::path& name, appbase::Prompts& prompts);

    // The File menu's commands.
    void newCommand(appbase::Prompts& prompts);
    void openCommand(appbase::Prompts& prompts) { openMap({}, prompts); }
    void saveCommand(appbase::Prompts& prompts) { saveMap(fileName_, prompts); }
    void saveAsCommand(appbase::Prompts& prompts) { saveMap({}, prompts); }

    std::vector<TMap>& levels() { return levels_; }
    const std::vector<TMap>& levels() const { return levels_; }
    TMap& level() { return levels_[currentLevel_]; }
    const TMap& level() const { return levels_[currentLevel_]; }
    int currentLevel() const { return currentLevel_; }
    void setCurrentLevel(int index);

    MapHeader& header() { return header_; }
    const MapHeader& header() const { return header_; }

    const std::filesystem::path& fileName() const { return fileName_; }
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    const std::string& windowTitle() const { return windowTitle_; }

    // The map grid's cell size in pixels; saved in the header.
    int cellSize() const { return cellSize_; }
    void setCellSize(int size);
    // View menu zoom: the next cell size, stored in the header; counts as a change.
    void zoomIn();
    void zoomOut();

    TMap& undoBuffer() { return buffers_[0]; }
    TMap& editBuffer() { return buffers_[1]; }
    TMap& holdBuffer() { return buffers_[2]; }
    // The level object the undo snapshot was taken from (0: none yet).
    std::uint64_t undoOwner() const { return undoOwner_; }
    void setUndoOwner(std::uint64_t level) { undoOwner_ = level; }

    appbase::FileDialogSpec& openDialog() { return openDialog_; }
    appbase::FileDialogSpec& saveDialog() { return saveDialog_; }
    void setDialogFolder(const std::filesystem::path& folder);

    DocumentView& view() { return *view_; }

    // The change history beside the one-step Undo.
    const MapHistory& history() const { return history_; }
    MapHistory& history() { return history_; }
    // Records the map as it now stands as one history entry, named by the command and the
    // level it acted on (the current level unless given). Nothing is recorded when nothing
    // changed, or while a change group is open: the group records once when it ends.
    void recordChange(const std::string& command, const std::string* levelTitle = nullptr, bool coalesce = false);
    // Changes made past the commands (an applet run): begin and end nest; when the outermost
    // group ends, whatever it changed becomes one entry named by the first group's command.
    void beginChangeGroup(const std::string& command);
    void endChangeGroup();
    // Puts the map back as the entry recorded it, and records that as a new entry, so a jump
    // loses nothing. Changes not yet recorded are recorded first. False for an unknown entry.
    bool restoreFromHistory(std::uint64_t entryId);

    // Unsaved changes: `MapModified`, or any change to the levels or the map header since
    // the last open, new or save, also by commands that leave `MapModified` alone.
    bool unsavedChanges() const;
    // Before the program closes: with unsaved changes asks "The Current Map Has Been
    // Modified. Do You Want To Save?" (Yes/No/Cancel). True when the program may close:
    // No, or Yes and the map was saved. Cancel, a cancelled save dialog or a failed save
    // keep it open.
    bool confirmClose(appbase::Prompts& prompts);

private:
    MapSnapshot snapshot() const;
    void startHistory(const std::string& command);
    void markSaved();

    void askToSave(appbase::Prompts& prompts);
    void applyZoom(int size);
    void setTitleFor(const std::filesystem::path& file);

    std::vector<TMap> levels_;
    int currentLevel_ = 0;
    MapHeader header_;
    std::filesystem::path fileName_;
    bool modified_ = false;
    std::string windowTitle_ = kAppTitle;
    int cellSize_ = kDefaultCellSize;
    std::vector<TMap> buffers_;
    std::uint64_t undoOwner_ = 0;
    appbase::FileDialogSpec openDialog_;
    appbase::FileDialogSpec saveDialog_;
    DocumentView noView_;
    DocumentView* view_ = &noView_;
    MapHistory history_;
    int groupDepth_ = 0;
    std::string groupCommand_;
};

// Ties a change group to a scope: everything done while it lives is one history entry.
class ChangeGroup {
public:
    ChangeGroup(MapDocument& doc, const std::string& command) : doc_(doc) { doc_.beginChangeGroup(command); }
    ~ChangeGroup() { doc_.endChangeGroup(); }
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

private:
    MapDocument& doc_;
};

// True for the ten cell sizes of the map grid's zoom.
bool isCellSize(int size);

}  // namespace mapcore
