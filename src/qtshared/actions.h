#pragma once
// Making a window's actions the same way in both programs: object name, caption, hint,
// icon and key in one call.

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>

// An action owned by `owner`. The hint is the status-bar text as written and, trimmed, the
// tool tip; an empty hint leaves both to Qt's defaults (the tool tip is then the caption).
QAction* makeAction(QObject* owner, const QString& name, const QString& text, const QString& hint = {},
                    const QIcon& icon = {}, const QKeySequence& key = {});
