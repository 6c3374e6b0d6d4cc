// The question before the tileset editor closes.

#include <QCloseEvent>

#include "qtshared/close_guard.h"
#include "tileset_editor.h"

void TTilesetEditor::closeEvent(QCloseEvent* event) { closeGuard_->closing(event); }
