#pragma once
// Core pictures as Qt images, only to show them.

#include <QImage>

#include "tilelib/png_image.h"
#include "tilelib/rgb_surface.h"

// A deep copy of a finished surface.
QImage toQImage(const tilelib::RgbSurface& surface);

// A tile image with its alpha, for drawing in palettes and lists.
QImage toQImage(const tilelib::PngImage& image);
