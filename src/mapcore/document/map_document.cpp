// The map document's New, Open, Save and Save As, its cell size and the save question.

#include "map_document.h"

#include <algorithm>
#include <array>

#include "mapcore/model/map_file.h"
#include "mapcore/view/zoom.h"
#include "appbase/file_io.h"

namespace mapcore {
namespace fs = std::filesystem;

namespace {

// Keeps the levels, header, file name and flags of the open map in step with each other and with
// the file. New and Open offer to save first, then replace the contents, notify the view and start
// a fresh history. Reading goes into a separate value, and a save adopts the file name after the
// write succeeds, so a failed file operation keeps the previous name. cellSize_ is the size in
// use; zooming and saving copy it to the header. The level list must not be empty when level() is
// called, since that indexes it unchecked.
constexpr std::array<int, 10> kCellSizes = {8, 16, 32, 48, 64, 80, 96, 112, 128, 192};
constexpr std::size_t kMaxLevelsInFile = 65535;

appbase::FileDialogSpec mapDialog()
{
    return appbase::FileDialogSpec{"Vellmark Map Files (*.map)|*.map", "map", {}};
}

TMap firstLevel()
{
    TMap level("Level 1");
    level.setShowHidden(true);
    level.setLevelId(1);
    return level;
}

}  // namespace

bool isCellSize(int size) { return std::find(kCellSizes.begin(), kCellSizes.end(), size) != kCellSizes.end(); }

MapDocument::MapDocument() : openDialog_(mapDialog()), saveDialog_(mapDialog())
{
    // One level exists from the start, so level() is valid before newMap has run.
    levels_.emplace_back("Level 1");
    // The order is fixed: undoBuffer, editBuffer and holdBuffer return slots 0, 1 and 2.
    buffers_.emplace_back("UnDo");
    buffers_.emplace_back("Edit");
    buffers_.emplace_back("Hold");
    startHistory("New Map");
}

// Null becomes noView_, so view_ always points to an object and view() can return a reference.
void MapDocument::setView(DocumentView* view) { view_ = view ? view : &noView_; }

void MapDocument::setCurrentLevel(int index)
{
    // Out-of-range indexes leave the current one in place, which keeps level() inside the list.
    if (index >= 0 && index < static_cast<int>(levels_.size())) currentLevel_ = index;
}

void MapDocument::setCellSize(int size)
{
    if (isCellSize(size)) cellSize_ = size;
}

void MapDocument::zoomIn() { applyZoom(mapZoomIn(cellSize_)); }

void MapDocument::zoomOut() { applyZoom(mapZoomOut(cellSize_)); }

void MapDocument::applyZoom(int size)
{
    cellSize_ = size;
    // The largest listed size is 192, so a listed size fits the header's single byte.
    header_.setCellSize(static_cast<std::uint8_t>(size));
    view_->cellSizeChanged();
    view_->mapChanged();
    modified_ = true;
}

void MapDocument::setDialogFolder(const fs::path& folder)
{
    openDialog_.initialFolder = folder;
    saveDialog_.initialFolder = folder;
}

void MapDocument::askToSave(appbase::Prompts& prompts)
{
    // An empty fileName_ makes saveMap show its dialog. Callers can tell the outcome from
    // modified_: it stays true after No, a cancelled dialog or a failed write.
    if (modified_ && prompts.ask(kSaveQuestion, appbase::Buttons::YesNo) == appbase::Answer::Yes) saveMap(fileName_, prompts);
}

void MapDocument::setTitleFor(const fs::path& file)
{
    windowTitle_ = std::string(kAppTitle) + " - " + file.filename().string();
    view_->titleChanged();
}

void MapDocument::newMap(appbase::Prompts& prompts)
{
    // Has to come before the clearing below, because saving needs the old levels and file name.
    askToSave(prompts);
    levels_.clear();
    fileName_.clear();
    modified_ = false;
    levels_.push_back(firstLevel());
    // The current cell size carries over, so a new map opens at the zoom already in use.
    header_ = MapHeader::forNewMap(1, cellSize_);
    currentLevel_ = 0;
    view_->levelListChanged();
    startHistory("New Map");
}

void MapDocument::newCommand(appbase::Prompts& prompts)
{
    newMap(prompts);
    // newMap leaves the title and the grid's repaint to its caller, so the menu command does both
    // here.
    windowTitle_ = kAppTitle;
    view_->titleChanged();
    view_->mapChanged();
}

bool MapDocument::openMap(const fs::path& name, appbase::Prompts& prompts)
{
    // Remembers the flag so a failed read can put it back. After Yes and a successful save it ends
    // up false; after No it stays true.
    bool wasModified = modified_;
    askToSave(prompts);
    wasModified = wasModified && modified_;  // still unsaved after the question
    modified_ = false;

    fs::path chosen = name;
    if (chosen.empty()) {
        auto picked = prompts.openFile(openDialog_);
        if (!picked) {
            // Cancelling keeps the map in memory but detaches it from its file.
            fileName_.clear();
            setTitleFor(fileName_);
            view_->mapChanged();
            return false;
        }
        chosen = *picked;
    }

    MapContents contents;
    try {
        contents = readMapFile(chosen);
    } catch (const appbase::FileError& e) {
        // The open map stays as it was, file name and unsaved state included.
        modified_ = wasModified;
        prompts.showError(e.what());
        return false;
    }

    header_ = contents.header;
    levels_ = std::move(contents.levels);
    fileName_ = chosen;
    // The old index could lie past the end of the new list, so it is reset before the view is
    // called.
    currentLevel_ = 0;
    // A size in the file that is not one of the ten is ignored and the grid keeps its present
    // size; the header holds the file's value until a zoom or save replaces it.
    setCellSize(header_.cellSize());
    view_->cellSizeChanged();
    view_->levelListChanged();
    setTitleFor(fileName_);
    view_->mapChanged();
    startHistory("Open " + fileName_.filename().string());
    return true;
}

bool MapDocument::saveMap(const fs::path& name, appbase::Prompts& prompts)
{
    fs::path target = name;
    if (target.empty()) {
        auto picked = prompts.saveFile(saveDialog_);
        if (!picked) return false;  // a cancelled dialog writes nothing
        target = appbase::withDefaultExtension(*picked, saveDialog_);
    }
    if (target.empty()) return false;

    // The header's count has 16 bits, and 65536 levels would be cast to 0, so longer lists are
    // refused before the header is touched.
    if (levels_.size() > kMaxLevelsInFile) {
        prompts.showError("Cannot save \"" + target.string() + "\": a map file holds at most 65535 levels");
        return false;
    }
    header_.setLevelCount(static_cast<std::uint16_t>(levels_.size()));
    header_.setCellSize(static_cast<std::uint8_t>(cellSize_));
    try {
        writeMapFile(target, header_, levels_);
    } catch (const appbase::FileError& e) {
        prompts.showError(e.what());
        return false;
    }
    // After Save As the new file becomes the document's own, so the next plain save goes there.
    fileName_ = target;
    modified_ = false;
    markSaved();
    setTitleFor(fileName_);
    return true;
}

}  // namespace mapcore
