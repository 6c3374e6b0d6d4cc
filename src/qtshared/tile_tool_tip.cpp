// Formats a tile's name (Windows-1252 in the record) and index for a tool tip.

#include "qtshared/tile_tool_tip.h"

#include <QObject>

#include "tilelib/cp1252.h"

QString tileToolTip(const tilelib::Tileset& tileset, std::size_t index)
{
    if (index >= tileset.tileCount()) return {};
    QString name = QString::fromStdString(tilelib::cp1252ToUtf8(tileset.props(index).tileName()));
    if (name.isEmpty()) name = QObject::tr("(no name)");
    return QObject::tr("%1\nTile %2").arg(name).arg(index);
}
