#pragma once
// What the tile and tileset property dialogs show and edit, as plain UTF-8 values, and how
// edited values are stored back into the records (cut to the room each field has).

#include <cstdint>
#include <string>

#include "tilelib/png_image.h"
#include "tilelib/tile_properties.h"
#include "tilelib/tileset_header.h"

namespace tilesetdoc {

inline constexpr int kLayerChoices = 8;  // "Layer 1".."Layer 8"

struct TileFields {
    std::string name;            // UTF-8
    int layer = 0;               // combo box item index; -1 when the stored value is no layer
    bool hidden = false;
    bool smartGroupStart = false;
    std::uint16_t tileId = 0;    // shown only, as the hint of the "Name" label
    std::string caption;         // "Tile Properties (WxH)"
};

TileFields tileFields(const tilelib::TTileProperties& props, const tilelib::PngImage& image);
// Stores the edited fields; the name is cut to 128 characters. A layer of -1 (nothing chosen
// in the combo box) keeps the stored DefaultLayer.
void storeTileFields(tilelib::TTileProperties& props, const TileFields& fields);

// Entry limits of the tileset properties dialog's edits; the e-mail field stores 128.
inline constexpr int kAuthorEntryLimit = 32;
inline constexpr int kCopyrightEntryLimit = 128;
inline constexpr int kWebsiteEntryLimit = 128;
inline constexpr int kEMailEntryLimit = 32;

struct TilesetFields {
    std::string author;  // all UTF-8
    std::string copyright;
    std::string website;
    std::string email;
};

TilesetFields tilesetFields(const tilelib::TilesetHeader& header);
// Stores each text cut to its field's room (32 for the author, 128 for the others).
void storeTilesetFields(tilelib::TilesetHeader& header, const TilesetFields& fields);

}  // namespace tilesetdoc
