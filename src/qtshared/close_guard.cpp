// Asks before the window closes or the desktop session ends.

#include "qtshared/close_guard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>

CloseGuard::CloseGuard(QObject* parent, std::function<bool()> confirmClose)
    : QObject(parent), confirmClose_(std::move(confirmClose))
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &CloseGuard::sessionEnding);
}

void CloseGuard::closing(QCloseEvent* event)
{
    if (answered_ || confirmClose_())
        event->accept();
    else
        event->ignore();
}

void CloseGuard::sessionEnding(QSessionManager& manager)
{
    // Without leave to ask there is nobody to answer; the session manager decides.
    if (!manager.allowsInteraction()) return;
    bool mayEnd = confirmClose_();
    manager.release();
    if (mayEnd)
        answered_ = true;  // the window's close that follows asks nothing more
    else
        manager.cancel();
}
