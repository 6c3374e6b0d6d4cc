#pragma once
// Tool-bar icons from the desktop's icon theme, with a drawn fallback so that every
// button shows something recognisable on a bare system.

#include <QIcon>
#include <QString>

// `themeName` is a freedesktop icon name; `glyph` is drawn when the theme lacks it.
QIcon themeIcon(const QString& themeName, const QString& glyph);
