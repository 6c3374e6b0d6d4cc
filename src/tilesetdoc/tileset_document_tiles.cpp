// The Tile menu's commands and the property dialogs' storage.

#include <stdexcept>

#include "tile_files.h"
#include "tilelib/image_xform.h"
#include "tileset_document.h"

namespace tilesetdoc {

// Changes the tile list and the property records, and marks the document unsaved when something
// really changed. Add and Insert share addFiles, and both rotations share rotate. Index 0 is the
// blank tile: these commands do not remove, move, rotate or push it back, and an index past the
// last tile makes them return without effect. The tile commands refresh the view after a change,
// while the two store methods only compare the record before and after.
std::size_t TilesetDocument::add(EditorPrompts& prompts) { return addFiles(prompts, std::nullopt); }

std::size_t TilesetDocument::insert(std::size_t selected, EditorPrompts& prompts)
{
    // Nothing goes in front of the blank tile.
    if (selected == 0 || selected >= tileCount()) return 0;
    return addFiles(prompts, selected);
}

std::size_t TilesetDocument::addFiles(EditorPrompts& prompts, std::optional<std::size_t> insertAt)
{
    const std::vector<std::filesystem::path> files = prompts.openFiles(pngDialog_);
    if (files.empty()) return 0;
    // The result and the unsaved flag come from the change in tile count, not from the number of
    // files chosen. With three files of which the second is bad, one tile is added, the flag is
    // set and 1 is returned.
    const std::size_t before = tileCount();
    std::string failure;
    {
        // The early return above guarantees at least one file, so the subtraction cannot wrap
        // below zero. The block hides the bar before the refresh and the error message.
        ProgressShown progress(*view_, files.size() - 1);
        try {
            addTileFiles(tileset_, files, insertAt, [this](std::size_t i) { view_->progressStep(i); });
        } catch (const tilelib::ImageError& e) {
            failure = e.what();  // the tiles added before the bad file stay
        } catch (const std::length_error& e) {
            failure = e.what();
        }
    }
    if (tileCount() != before) unsaved_ = true;
    view_->refresh();
    if (!failure.empty()) prompts.showError(failure);
    return tileCount() - before;
}

bool TilesetDocument::remove(std::size_t selected, EditorPrompts& prompts)
{
    if (selected >= tileCount()) return false;
    if (selected == 0) {
        prompts.inform(kBlankTileMessage);
        return false;
    }
    tileset_.removeTile(selected);  // LastTileId stays: IDs are never reused
    // The header carries its own tile count, which must follow the list after each removal.
    tileset_.header().setTileCount(static_cast<std::uint16_t>(tileCount()));
    unsaved_ = true;
    view_->refresh();
    return true;
}

bool TilesetDocument::moveUp(std::size_t selected)
{
    // Tile 1 may not move up, since that would swap it with the blank tile at 0.
    if (selected < 2 || selected >= tileCount()) return false;
    tileset_.swapTiles(selected, selected - 1);
    unsaved_ = true;
    view_->refresh();
    return true;
}

bool TilesetDocument::moveDown(std::size_t selected)
{
    // With five tiles, index 3 is the last that can move down; index 4 has no tile after it.
    if (selected < 1 || selected + 1 >= tileCount()) return false;
    tileset_.swapTiles(selected, selected + 1);
    unsaved_ = true;
    view_->refresh();
    return true;
}

bool TilesetDocument::rotateRight(std::size_t selected, EditorPrompts& prompts) { return rotate(selected, 90, prompts); }

bool TilesetDocument::rotateLeft(std::size_t selected, EditorPrompts& prompts) { return rotate(selected, -90, prompts); }

bool TilesetDocument::rotate(std::size_t selected, long double angle, EditorPrompts& prompts)
{
    if (selected == 0 || selected >= tileCount()) return false;
    try {
        tilelib::RotateImage(tileset_.image(selected), angle);  // leaves the image untouched on failure
    } catch (const tilelib::ImageError& e) {
        prompts.showError(e.what());
        return false;
    }
    unsaved_ = true;
    view_->refresh();
    return true;
}

TileFields TilesetDocument::tileFields(std::size_t index) const
{
    // The index is passed on as it is; holdsTile tells beforehand whether it names a tile.
    return tilesetdoc::tileFields(tileset_.props(index), tileset_.image(index));
}

void TilesetDocument::storeTileFields(std::size_t index, const TileFields& fields)
{
    // This must be a copy, not a reference, or the comparison below would compare the record with
    // itself. Confirming a dialog without edits thus leaves the document unmarked.
    const tilelib::TTileProperties before = tileset_.props(index);
    tilesetdoc::storeTileFields(tileset_.props(index), fields);
    if (!(tileset_.props(index) == before)) unsaved_ = true;
}

TilesetFields TilesetDocument::tilesetFields() const { return tilesetdoc::tilesetFields(tileset_.header()); }

void TilesetDocument::storeTilesetFields(const TilesetFields& fields)
{
    // A copy here too. Comparing stored values means that text which is cut back to what was
    // already there does not count as a change.
    const tilelib::TilesetHeader before = tileset_.header();
    tilesetdoc::storeTilesetFields(tileset_.header(), fields);
    if (!(tileset_.header() == before)) unsaved_ = true;
}

}  // namespace tilesetdoc
