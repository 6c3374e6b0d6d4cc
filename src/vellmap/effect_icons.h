#pragma once
// Small pictures of what each effect does to a tile, drawn with the core's own effect
// geometry so that a button always shows its effect truly.

#include <QIcon>

QIcon effectIcon(int effect);
