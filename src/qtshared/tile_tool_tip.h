#pragma once
// The tool tip both programs show over a tile thumbnail: the tile's name and its index.

#include <QString>

#include <cstddef>

#include "tilelib/tileset.h"

QString tileToolTip(const tilelib::Tileset& tileset, std::size_t index);
