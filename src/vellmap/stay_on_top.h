#pragma once
// Keeps a stay-on-top window from hiding the modal dialogs of other windows: while such a
// dialog shows (a question of the main window, its file dialogs), the window steps down to
// the normal level, and it comes back on top when the last of them has closed.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class StayOnTop : public QObject {
public:
    // Watches the application's windows for `window`, which should stay on top.
    explicit StayOnTop(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    // The window itself, or a dialog of it (or of one of its dialogs).
    bool ownedByWindow(const QWidget* widget) const;

    QWidget* window_;
    std::vector<QPointer<QWidget>> dialogs_;  // modal dialogs of other windows now showing
};
