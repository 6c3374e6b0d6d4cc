// Steps a stay-on-top window down while other windows' modal dialogs show.

#include "stay_on_top.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>

// Listens on the application object for top-level widgets being shown or hidden. eventFilter()
// keeps a list of the modal dialogs that do not belong to the window, and apply() sets the on-top
// flag from whether that list is empty. Events are only observed and go on to their receivers.
StayOnTop::StayOnTop(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

bool StayOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow()) return false;
    std::size_t before = dialogs_.size();
    // Taking the widget out first keeps it from being listed twice when it is shown again. Dialogs
    // destroyed in the meantime have become null and are dropped here too.
    std::erase_if(dialogs_, [widget](const QPointer<QWidget>& d) { return !d || d == widget; });
    // A dialog of the window itself is shown above it anyway.
    bool otherDialog = widget->isModal() && !ownedByWindow(widget);
    if (event->type() == QEvent::Show && otherDialog) dialogs_.emplace_back(widget);
    if (dialogs_.size() != before || otherDialog) apply();
    return false;
}

bool StayOnTop::ownedByWindow(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == window_) return true;
    return false;
}

void StayOnTop::apply()
{
    QWindow* handle = window_->windowHandle();
    // A widget has no window handle until its native window is created, so there is no flag to
    // change yet.
    if (!handle) return;
    handle->setFlag(Qt::WindowStaysOnTopHint, dialogs_.empty());
}
