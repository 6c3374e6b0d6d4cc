// Copies core pictures into QImages for display.

#include "qt_images.h"

#include <cstring>

// Both overloads allocate a QImage of the source's size and fill it row by row through scanLine(),
// so the padding at the end of Qt's rows is respected and the result shares no memory with the
// source.
QImage toQImage(const tilelib::RgbSurface& surface)
{
    QImage image(surface.width(), surface.height(), QImage::Format_BGR888);
    const auto rowBytes = static_cast<std::size_t>(surface.width()) * 3;
    // Just the pixel bytes are copied: a row 5 pixels wide is 15 bytes, which Qt pads to 16.
    for (int y = 0; y < surface.height(); ++y) std::memcpy(image.scanLine(y), surface.row(y).data(), rowBytes);
    return image;
}

QImage toQImage(const tilelib::PngImage& png)
{
    QImage image(png.width(), png.height(), QImage::Format_ARGB32);
    for (int y = 0; y < png.height(); ++y) {
        auto colour = png.colorRow(y);
        auto alpha = png.hasAlpha() ? png.alphaRow(y) : std::span<const std::uint8_t>{};
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Source bytes run blue, green, red: pixel 2 takes its red from colour[8] and its blue
        // from colour[6]. Without an alpha row it is opaque.
        for (int x = 0; x < png.width(); ++x)
            out[x] = qRgba(colour[3 * x + 2], colour[3 * x + 1], colour[3 * x], alpha.empty() ? 255 : alpha[x]);
    }
    return image;
}
