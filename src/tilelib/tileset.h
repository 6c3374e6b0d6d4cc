#pragma once
// A tileset as a value: the file header and the tiles, each tile the pair of a decoded PNG
// image and its property record at one index (tile 0 is the blank tile). Loading builds a
// new Tileset and throws on failure, so a caller keeps its current tileset until a load
// has fully succeeded, then swaps.
//
// File layout: the 1116-byte header, then per tile one complete PNG datastream followed
// by the tile's 340-byte record. Nothing else is in the file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "png_image.h"
#include "tile_properties.h"
#include "tileset_header.h"

namespace tilelib {

class Tileset {
public:
    // The tile count field is 16 bits wide.
    static constexpr std::size_t kMaxTiles = 65535;
    static constexpr int kBlankTileSide = 32;

    // No tiles and an all-zero header.
    Tileset() = default;

    // A new tileset holding only the blank tile: a white 32 x 32 RGB image named "Blank"
    // with tile ID 1.
    static Tileset createNew();

    // Reads a tileset file. Throws FileError naming the file (and the tile index when a
    // tile is damaged); header, records and images must all be complete.
    static Tileset load(const std::filesystem::path& path);
    // Same, from the bytes of a file; `name` is used in messages.
    static Tileset parse(std::span<const std::uint8_t> bytes, const std::string& name);

    // Appends the tiles of the file after the present ones; the file's header replaces
    // this one. On failure this tileset is left unchanged.
    void mergeLoad(const std::filesystem::path& path);

    // Writes the file through a temporary file renamed over `path`. First TileCount is
    // set to the number of tiles, and a version-1 tileset is upgraded: version 2, tile IDs
    // 1..N in tile order, LastTileId N. These changes are kept only when the save succeeds.
    void save(const std::filesystem::path& path);
    // Writes header and tiles exactly as they are held (no count update, no upgrade).
    void writeTo(std::ostream& out) const;

    const TilesetHeader& header() const { return header_; }
    TilesetHeader& header() { return header_; }

    std::size_t tileCount() const { return images_.size(); }
    const std::vector<PngImage>& tileImages() const { return images_; }
    const std::vector<TTileProperties>& tileProps() const { return props_; }
    PngImage& image(std::size_t index) { return images_.at(index); }
    const PngImage& image(std::size_t index) const { return images_.at(index); }
    TTileProperties& props(std::size_t index) { return props_.at(index); }
    const TTileProperties& props(std::size_t index) const { return props_.at(index); }

    // Tile list edits keep images and records together. They throw std::out_of_range for
    // a bad index and std::length_error past kMaxTiles.
    void appendTile(PngImage image, TTileProperties props);
    void insertTile(std::size_t index, PngImage image, TTileProperties props);
    void removeTile(std::size_t index);
    void swapTiles(std::size_t a, std::size_t b);
    void clearTiles();

    void swap(Tileset& other) noexcept;

private:
    TilesetHeader header_;
    std::vector<PngImage> images_;
    std::vector<TTileProperties> props_;
};

}  // namespace tilelib
