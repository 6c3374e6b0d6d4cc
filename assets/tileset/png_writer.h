#pragma once
// Writes 8-bit RGB or RGBA PNG files with libpng. Used for the debug pictures of the
// generator (contact sheet, test scenes), which are not part of the tileset.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace art {

class Canvas;

// Throws std::runtime_error naming the file when it cannot be written.
void writePng(const std::filesystem::path& path, const Canvas& canvas);

// The canvas as rows of 8-bit samples, straight alpha; 3 or 4 samples per pixel.
std::vector<std::uint8_t> canvasBytes(const Canvas& canvas, bool withAlpha);

}  // namespace art
