#pragma once
// A maplet set: 81 prepared pieces of 12 x 12 cells, nine positions (corners, edges,
// centre) with nine numbered variants each, plus the tileset they were drawn with and the
// maplet editor's last choices. The record is the .set file, byte for byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mapcore {

inline constexpr int kMapletSide = 12;
inline constexpr std::size_t kMapletLength = 4898;          // 144 cells of 34 bytes, 2 reserved
inline constexpr std::size_t kMapletColumnLength = 12 * 34;  // 408
inline constexpr std::size_t kMapletSetLength = 396998;

namespace maplet_field {
inline constexpr std::size_t kTilesetName = 396738;  // short string, 255 characters
inline constexpr std::size_t kTilesetNameCapacity = 255;
inline constexpr std::size_t kEditorTile = 396994;
inline constexpr std::size_t kEditorPosition = 396995;
inline constexpr std::size_t kEditorNumber = 396996;
inline constexpr std::size_t kEditorLayer = 396997;
}  // namespace maplet_field

// Position codes 1..9, in the order of the editor's position list.
std::string_view positionName(int position);

// Byte offset of the maplet of position p and number n (both 1..9).
constexpr std::size_t mapletOffset(int position, int number)
{
    return static_cast<std::size_t>((position - 1) * 9 + (number - 1)) * kMapletLength;
}

// Offset of cell (column c, row r), 0..11, within a maplet.
constexpr std::size_t mapletCellOffset(int c, int r)
{
    return static_cast<std::size_t>(c) * kMapletColumnLength + static_cast<std::size_t>(r) * 34;
}

class MapletSet {
public:
    // All zero: no maplet drawn, no tileset named, editor fields 0.
    MapletSet();

    // A new set for the named tileset: editor on "Upper Left", "1", "Auto-Layering".
    static MapletSet createNew(std::string_view tilesetName);

    // Reads a .set file into a new set. Throws appbase::FileError naming the file when it
    // cannot be read or is not exactly the size of a maplet set.
    static MapletSet load(const std::filesystem::path& path);
    // Writes through a temporary file renamed over `path`.
    void save(const std::filesystem::path& path) const;

    std::span<std::uint8_t> bytes() { return data_; }
    std::span<const std::uint8_t> bytes() const { return data_; }
    std::span<std::uint8_t> maplet(int position, int number);
    std::span<const std::uint8_t> maplet(int position, int number) const;

    std::string tilesetName() const;  // Windows-1252 bytes
    void setTilesetName(std::string_view name);
    int editorTile() const { return data_[maplet_field::kEditorTile]; }
    void setEditorTile(int tile) { data_[maplet_field::kEditorTile] = static_cast<std::uint8_t>(tile); }
    int editorPosition() const { return data_[maplet_field::kEditorPosition]; }
    void setEditorPosition(int p) { data_[maplet_field::kEditorPosition] = static_cast<std::uint8_t>(p); }
    int editorNumber() const { return data_[maplet_field::kEditorNumber]; }
    void setEditorNumber(int n) { data_[maplet_field::kEditorNumber] = static_cast<std::uint8_t>(n); }
    int editorLayer() const { return data_[maplet_field::kEditorLayer]; }
    void setEditorLayer(int layer) { data_[maplet_field::kEditorLayer] = static_cast<std::uint8_t>(layer); }

    friend bool operator==(const MapletSet&, const MapletSet&) = default;

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace mapcore
