// Making a window's actions with their name, caption, hint, icon and key.

#include "qtshared/actions.h"

QAction* makeAction(QObject* owner, const QString& name, const QString& text, const QString& hint, const QIcon& icon,
                    const QKeySequence& key)
{
    auto* action = new QAction(icon, text, owner);
    action->setObjectName(name);
    action->setShortcut(key);
    if (!hint.isEmpty()) {
        action->setStatusTip(hint);
        action->setToolTip(hint.trimmed());
    }
    return action;
}
