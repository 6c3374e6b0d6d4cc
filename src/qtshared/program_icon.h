#pragma once
// The program's icon, drawn rather than stored: a small parchment map with a walled room,
// a door and a pool, as the About window and the window icons show it.

#include <QIcon>
#include <QPixmap>

QPixmap programPicture(int size);
QIcon programIcon();
