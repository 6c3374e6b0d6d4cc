// The main window's change history dock and the guard that asks before the program closes,
// by E&xit, the window's close button or the end of the desktop session.

#include <QAction>

#include "history_dock.h"
#include "main_window.h"
#include "qtshared/close_guard.h"

void Twinviewform::createHistory()
{
    historyDock_ = new THistoryDock(this);
    addDockWidget(Qt::RightDockWidgetArea, historyDock_);
    historyDock_->hide();
    actions_.history = historyDock_->toggleViewAction();
    actions_.history->setObjectName("History");
    actions_.history->setText(tr("History"));
    actions_.history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    actions_.history->setStatusTip(tr(" Show The Changes Made To The Map And Go Back To Any Of Them."));
    connect(historyDock_, &THistoryDock::restoreRequested, this, &Twinviewform::restoreFromHistory);
    historyDock_->refresh(app_.document().history());

    closeGuard_ = new CloseGuard(this, [this] { return app_.document().confirmClose(prompts_); });
}

void Twinviewform::restoreFromHistory(std::uint64_t entryId) { app_.document().restoreFromHistory(entryId); }

void Twinviewform::historyChanged()
{
    if (closeGuard_) closeGuard_->changed();
    if (historyDock_) historyDock_->refresh(app_.document().history());
    showLevelField();
}
