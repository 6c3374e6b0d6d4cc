// Loading, saving and addressing the maplets of a .set file.

#include "maplet_set.h"

#include <array>

#include "tilelib/byte_block.h"
#include "appbase/file_io.h"

namespace mapcore {

namespace {
// Holds a whole maplet set in one byte vector, so loading and saving move the bytes unchanged and
// the accessors are views or fields at fixed offsets. Those offsets rely on the vector having
// exactly kMapletSetLength bytes, which the constructor and load ensure.
constexpr std::array<std::string_view, 9> kPositionNames = {
    "Upper Left", "Upper Center", "Upper Right", "Left", "Center", "Right", "Lower Left", "Lower Center", "Lower Right"};
}

std::string_view positionName(int position)
{
    // Codes start at 1 and the array at 0: code 4 gives index 3, "Left". Other codes give an empty
    // name.
    return position >= 1 && position <= 9 ? kPositionNames[static_cast<std::size_t>(position - 1)] : std::string_view();
}

MapletSet::MapletSet() : data_(kMapletSetLength, 0) {}

MapletSet MapletSet::createNew(std::string_view tilesetName)
{
    MapletSet set;
    set.setTilesetName(tilesetName);
    set.setEditorPosition(1);
    set.setEditorNumber(1);
    // Layers are 0..7, so 8 means Auto-Layering.
    set.setEditorLayer(8);
    return set;
}

MapletSet MapletSet::load(const std::filesystem::path& path)
{
    auto refuse = [&](std::uintmax_t size) {
        return appbase::FileError("Cannot open \"" + appbase::displayName(path) + "\": it is not a maplet set (" +
                                  std::to_string(size) + " bytes instead of " + std::to_string(kMapletSetLength) + ")");
    };
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // A failed size query does not refuse the file; the read below decides.
    if (!ec && size != kMapletSetLength) throw refuse(size);  // checked before reading a huge file
    auto bytes = appbase::readWholeFile(path);
    // Checked again on the bytes read, as the file may have changed since or its size was unknown.
    if (bytes.size() != kMapletSetLength) throw refuse(bytes.size());
    MapletSet set;
    set.data_ = std::move(bytes);
    return set;
}

void MapletSet::save(const std::filesystem::path& path) const
{
    appbase::saveAtomically(path, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    });
}

std::span<std::uint8_t> MapletSet::maplet(int position, int number)
{
    // Both arguments must be 1..9: (2, 3) is maplet 9 + 2 = 11, at byte 11 * 4898 = 53878. The
    // view points into data_, so writing through it changes the set.
    return std::span(data_).subspan(mapletOffset(position, number), kMapletLength);
}

std::span<const std::uint8_t> MapletSet::maplet(int position, int number) const
{
    return std::span(data_).subspan(mapletOffset(position, number), kMapletLength);
}

std::string MapletSet::tilesetName() const
{
    return tilelib::shortStringAt(data_, maplet_field::kTilesetName, maplet_field::kTilesetNameCapacity);
}

void MapletSet::setTilesetName(std::string_view name)
{
    tilelib::setShortStringAt(data_, maplet_field::kTilesetName, maplet_field::kTilesetNameCapacity, name);
}

}  // namespace mapcore
