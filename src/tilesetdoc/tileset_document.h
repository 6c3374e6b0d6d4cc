#pragma once
// The tileset editor's document: the tileset with its file name, and every command of the
// File and Tile menus. Commands ask through EditorPrompts and report to a TilesetView, so
// they run the same under the window and under tests.
//
// There is no undo, and nothing is written without Save or Save As. New and Open replace the
// document without a question; only closing the program asks, when the document has
// unsaved changes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "editor_prompts.h"
#include "property_fields.h"
#include "tilelib/tileset.h"
#include "tileset_view.h"

namespace tilesetdoc {

inline constexpr const char* kEditorTitle = "Vellmark Pro Tileset Editor";
inline constexpr const char* kBlankTileMessage = "The First/Blank Tile May Not Be Removed.";
inline constexpr const char* kExportFolderTitle = "Select The Folder You Wish Tileset PNG Files Exported.";
inline constexpr const char* kCloseQuestion = "The Current Tileset Has Been Modified. Do You Want To Save?";

class TilesetDocument {
public:
    // A new tileset holding the blank tile, no file name; the dialogs start in `tilesetFolder`
    // (tileset files) and `pngFolder` (PNG sources).
    TilesetDocument(const std::filesystem::path& tilesetFolder = {}, const std::filesystem::path& pngFolder = {});

    void setView(TilesetView* view);  // not owned; null for none

    const tilelib::Tileset& tileset() const { return tileset_; }
    std::size_t tileCount() const { return tileset_.tileCount(); }
    const std::filesystem::path& fileName() const { return fileName_; }
    // "Vellmark Pro Tileset Editor (N Tiles)", with " - " and the full path when there is a file.
    std::string caption() const;

    // File menu.
    void newTileset();
    // Both return true when a file was read. A file that fails to load leaves the document
    // exactly as it was (tiles, header and file name), so a later Save cannot overwrite
    // the damaged file with other content.
    bool open(EditorPrompts& prompts);
    bool merge(EditorPrompts& prompts);
    // Both return true when the file was written.
    bool save(EditorPrompts& prompts);
    bool saveAs(EditorPrompts& prompts);
    // Returns the number of files written.
    std::size_t exportTiles(EditorPrompts& prompts);
    // The loading and writing behind the dialogs; errors go to prompts.showError.
    bool openFile(const std::filesystem::path& file, EditorPrompts& prompts);
    bool mergeFile(const std::filesystem::path& file, EditorPrompts& prompts);
    bool saveFile(const std::filesystem::path& file, EditorPrompts& prompts);

    // Tile menu; `selected` is the selected cell's tile index (possibly past the last tile).
    // Add and Insert return the number of tiles added.
    std::size_t add(EditorPrompts& prompts);
    std::size_t insert(std::size_t selected, EditorPrompts& prompts);
    bool remove(std::size_t selected, EditorPrompts& prompts);
    bool moveUp(std::size_t selected);
    bool moveDown(std::size_t selected);
    bool rotateRight(std::size_t selected, EditorPrompts& prompts);
    bool rotateLeft(std::size_t selected, EditorPrompts& prompts);

    // Any change to the tiles or the tileset's properties since the last new, open or save.
    bool unsavedChanges() const { return unsaved_; }
    // Before the program closes: with unsaved changes asks kCloseQuestion (Yes/No/Cancel).
    // True when the program may close: No, or Yes and the tileset was saved.
    bool confirmClose(EditorPrompts& prompts);

    // The property dialogs' contents, and storing what was confirmed.
    bool holdsTile(std::size_t index) const { return index < tileCount(); }
    TileFields tileFields(std::size_t index) const;
    void storeTileFields(std::size_t index, const TileFields& fields);
    TilesetFields tilesetFields() const;
    void storeTilesetFields(const TilesetFields& fields);

    appbase::FileDialogSpec& tilesetDialog() { return tilesetDialog_; }
    appbase::FileDialogSpec& pngDialog() { return pngDialog_; }
    std::filesystem::path& exportFolder() { return exportFolder_; }

private:
    std::size_t addFiles(EditorPrompts& prompts, std::optional<std::size_t> insertAt);
    bool rotate(std::size_t selected, long double angle, EditorPrompts& prompts);
    bool writeTo(const std::filesystem::path& file, EditorPrompts& prompts);

    tilelib::Tileset tileset_;
    std::filesystem::path fileName_;
    appbase::FileDialogSpec tilesetDialog_;
    appbase::FileDialogSpec pngDialog_;
    std::filesystem::path exportFolder_;
    TilesetView noView_;
    TilesetView* view_ = &noView_;
    bool unsaved_ = false;
};

}  // namespace tilesetdoc
