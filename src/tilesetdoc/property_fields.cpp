// Converts the property records to dialog values and stores edited values back, cut to each
// field's room.

#include "property_fields.h"

#include "tilelib/cp1252.h"

namespace tilesetdoc {

using tilelib::cp1252ToUtf8;
using tilelib::utf8ToCp1252;

// Carries tile and tileset properties between the stored records, whose texts are Windows-1252,
// and the dialogs' UTF-8 values. A stored layer outside 0 to kLayerChoices - 1 is shown as -1, and
// storing skips -1, so such a layer survives an edit that leaves it alone.
TileFields tileFields(const tilelib::TTileProperties& props, const tilelib::PngImage& image)
{
    TileFields f;
    f.name = cp1252ToUtf8(props.tileName());
    const std::int32_t layer = props.defaultLayer();
    f.layer = layer >= 0 && layer < kLayerChoices ? layer : -1;
    f.hidden = props.hidden();
    f.smartGroupStart = props.smartGroupStart();
    f.tileId = props.tileId();
    f.caption = "Tile Properties (" + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ")";
    return f;
}

// The tile id and the caption are for display only and are not written back.
void storeTileFields(tilelib::TTileProperties& props, const TileFields& fields)
{
    props.setTileName(utf8ToCp1252(fields.name));  // the record cuts it to 128 characters
    if (fields.layer >= 0 && fields.layer < kLayerChoices) props.setDefaultLayer(fields.layer);
    props.setHidden(fields.hidden);
    props.setSmartGroupStart(fields.smartGroupStart);
}

TilesetFields tilesetFields(const tilelib::TilesetHeader& header)
{
    // The values are matched to the members of TilesetFields by position, so this order has to
    // follow the struct's declaration.
    return {cp1252ToUtf8(header.author()), cp1252ToUtf8(header.copyright()), cp1252ToUtf8(header.website()),
            cp1252ToUtf8(header.email())};
}

void storeTilesetFields(tilelib::TilesetHeader& header, const TilesetFields& fields)
{
    header.setAuthor(utf8ToCp1252(fields.author));
    header.setCopyright(utf8ToCp1252(fields.copyright));
    header.setWebsite(utf8ToCp1252(fields.website));
    header.setEmail(utf8ToCp1252(fields.email));
}

}  // namespace tilesetdoc
