// The tileset document's File menu commands: New, Open, Merge, Save, Save As and Export.

#include "tileset_document.h"

#include "export_tiles.h"
#include "appbase/file_io.h"

namespace tilesetdoc {
namespace fs = std::filesystem;

// Runs the File menu commands on one in-memory tileset, its file name and the unsaved flag. The
// interactive commands ask EditorPrompts for a path, then pass it to openFile, mergeFile or
// saveFile, which catch a FileError, show its text and return false. Name and flag change only
// after the load or write has succeeded, and the view is refreshed last, so it sees the finished
// state. Exporting touches neither name nor flag; it only remembers the folder.
TilesetDocument::TilesetDocument(const fs::path& tilesetFolder, const fs::path& pngFolder)
    : tileset_(tilelib::Tileset::createNew()),
      tilesetDialog_{"Vellmark Tileset Files (*.vtl)|*.vtl|All Files (*)|*", "vtl", tilesetFolder},
      pngDialog_{"Portable Network Graphics (*.png)|*.png", "png", pngFolder},
      exportFolder_(pngFolder)
{
}

// Null selects the member noView_, whose methods do nothing, so every command can call view_
// without a null check.
void TilesetDocument::setView(TilesetView* view) { view_ = view ? view : &noView_; }

std::string TilesetDocument::caption() const
{
    const std::string count = " (" + std::to_string(tileCount()) + " Tiles)";
    if (fileName_.empty()) return kEditorTitle + count;
    return std::string(kEditorTitle) + " - " + fileName_.string() + count;
}

void TilesetDocument::newTileset()
{
    tileset_ = tilelib::Tileset::createNew();
    fileName_.clear();
    unsaved_ = false;
    view_->refresh();
}

bool TilesetDocument::open(EditorPrompts& prompts)
{
    auto chosen = prompts.openFile(tilesetDialog_);
    return chosen && openFile(*chosen, prompts);
}

bool TilesetDocument::openFile(const fs::path& file, EditorPrompts& prompts)
{
    try {
        // Loading goes into a separate object, and the swap comes only after it succeeded, so a
        // throw halfway leaves the current tiles and header alone.
        tilelib::Tileset loaded = tilelib::Tileset::load(file);
        tileset_.swap(loaded);
    } catch (const appbase::FileError& e) {
        prompts.showError(e.what());
        return false;
    }
    fileName_ = file;
    unsaved_ = false;
    view_->refresh();
    return true;
}

bool TilesetDocument::merge(EditorPrompts& prompts)
{
    auto chosen = prompts.openFile(tilesetDialog_);
    return chosen && mergeFile(*chosen, prompts);
}

bool TilesetDocument::mergeFile(const fs::path& file, EditorPrompts& prompts)
{
    try {
        tileset_.mergeLoad(file);  // all or nothing
    } catch (const appbase::FileError& e) {
        prompts.showError(e.what());
        return false;
    }
    // fileName_ stays, because the merged tiles now belong to the current document: a later Save
    // writes to its own file, not to the one merged in.
    unsaved_ = true;
    view_->refresh();
    return true;
}

bool TilesetDocument::save(EditorPrompts& prompts)
{
    fs::path target = fileName_;
    // A document that has never been saved has no name, so Save asks for one here; otherwise it
    // writes to the known file without a dialog.
    if (target.empty()) {
        auto chosen = prompts.saveFile(tilesetDialog_);
        if (!chosen) return false;  // a cancelled dialog writes nothing
        target = appbase::withDefaultExtension(*chosen, tilesetDialog_);
    }
    return saveFile(target, prompts);
}

bool TilesetDocument::saveAs(EditorPrompts& prompts)
{
    // The proposed file name goes into a copy, so tilesetDialog_ does not carry it into later Open
    // and Merge dialogs.
    appbase::FileDialogSpec spec = tilesetDialog_;
    spec.initialFile = fileName_;
    auto chosen = prompts.saveFile(spec);
    if (!chosen) return false;
    return saveFile(appbase::withDefaultExtension(*chosen, tilesetDialog_), prompts);
}

bool TilesetDocument::saveFile(const fs::path& file, EditorPrompts& prompts)
{
    if (file.empty()) return false;
    try {
        tileset_.save(file);  // through a temporary file renamed over the target
    } catch (const appbase::FileError& e) {
        prompts.showError(e.what());
        return false;
    }
    // The document takes the name only once the file is really there.
    fileName_ = file;
    unsaved_ = false;
    view_->refresh();
    return true;
}

bool TilesetDocument::confirmClose(EditorPrompts& prompts)
{
    if (!unsaved_) return true;
    switch (prompts.ask(kCloseQuestion, appbase::Buttons::YesNoCancel)) {
    // The answer is save's own result: a cancelled file dialog or a failed write returns false and
    // keeps the program open with its changes.
    case appbase::Answer::Yes: return save(prompts);
    case appbase::Answer::No: return true;
    case appbase::Answer::Cancel: break;
    }
    return false;
}

std::size_t TilesetDocument::exportTiles(EditorPrompts& prompts)
{
    auto folder = prompts.chooseFolder(kExportFolderTitle, exportFolder_);
    if (!folder) return 0;
    exportFolder_ = *folder;
    std::size_t written = 0;
    std::string failure;
    {
        // The inner block ends the progress bar's life before showError opens a message.
        ProgressShown progress(*view_, tileCount() - 1);
        try {
            // On success the size of the returned list replaces the count kept by the callback. If
            // the export throws after reporting i = 3, the assignment never happens and 3 is
            // returned.
            written = tilesetdoc::exportTiles(tileset_, *folder, [&](std::size_t i) {
                view_->progressStep(i);
                written = i;  // the tiles before this one are written
            }).size();
        } catch (const appbase::FileError& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) prompts.showError(failure);
    return written;
}

}  // namespace tilesetdoc
