#pragma once
// The question before a program's main window closes, asked once per closing: when the
// window is closed (E&xit or its close button) and when the desktop session ends, where
// the session manager allows questions. The document's core asks it and saves; this only
// lets the window close, or keeps it open.

#include <QObject>

#include <functional>

class QCloseEvent;
class QSessionManager;

class CloseGuard : public QObject {
    Q_OBJECT
public:
    // `confirmClose` asks when there is something to lose; true when the program may close.
    CloseGuard(QObject* parent, std::function<bool()> confirmClose);

    // From the window's closeEvent: accepts the event or ignores it.
    void closing(QCloseEvent* event);
    // After a change: an answer given while the session was ending no longer covers it.
    void changed() { answered_ = false; }

private:
    void sessionEnding(QSessionManager& manager);

    std::function<bool()> confirmClose_;
    bool answered_ = false;
};
