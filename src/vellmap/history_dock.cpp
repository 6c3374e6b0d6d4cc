// Fills the history list from the core's entries and turns a click into a restore request.

#include "history_dock.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "tilelib/cp1252.h"

namespace {

// Shows a map's change history as a list that refresh() rebuilds from scratch. Each row stores its
// entry's id as item data, so a click can name the entry without relying on row numbers. picked()
// reads that id and emits restoreRequested(). The dock changes no map itself and keeps no
// reference to the history, so the list follows a change only when refresh() is called again.
constexpr int kEntryIdRole = Qt::UserRole;

// QString::fromStdString() reads UTF-8, so the level title is converted from code page 1252 first;
// the command is taken as it is.
QString describe(const mapcore::HistoryEntry& entry, bool saved)
{
    QString text = QString::fromStdString(entry.command) + QString::fromUtf8(" \u2014 ") +
                   QString::fromStdString(tilelib::cp1252ToUtf8(entry.levelTitle));
    return saved ? text + QObject::tr("  (saved)") : text;
}

// One decimal place: 1572864 bytes give "1.5".
QString mebibytes(std::size_t bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); }

}  // namespace

THistoryDock::THistoryDock(QWidget* parent) : QDockWidget(tr("History"), parent)
{
    setObjectName("HistoryDock");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* body = new QWidget(this);
    list_ = new QListWidget(body);
    list_->setObjectName("HistoryList");
    list_->setToolTip(tr("Click a change to put the map back as it was right after it.\n"
                         "The jump is a change of its own, so nothing is lost."));
    list_->setMinimumWidth(200);
    list_->setWordWrap(true);  // long level titles wrap instead of hiding behind a scroll bar
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summary_ = new QLabel(body);
    summary_->setObjectName("HistorySummary");
    summary_->setWordWrap(true);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list_, 1);
    layout->addWidget(summary_);
    setWidget(body);
    // itemClicked covers the mouse; itemActivated adds the keyboard's Enter key.
    connect(list_, &QListWidget::itemClicked, this, &THistoryDock::picked);
    connect(list_, &QListWidget::itemActivated, this, &THistoryDock::picked);
}

void THistoryDock::refresh(const mapcore::MapHistory& history)
{
    // The list's signals stay blocked until the function returns, so clearing and reselecting
    // reach no connected slot.
    QSignalBlocker block(list_);
    list_->clear();
    for (const auto& entry : history.entries()) {
        // The mark depends on the state, not on the position, so several rows can be marked when
        // their states match the saved one.
        bool saved = mapcore::sameBlocks(entry.state, history.saved());
        auto* item = new QListWidgetItem(describe(entry, saved), list_);
        item->setToolTip(item->text() + tr("\nClick to put the map back as it was after this change."));
        item->setData(kEntryIdRole, QVariant::fromValue<qulonglong>(entry.id));
    }
    // With an empty history this is row -1, which Qt takes as no current row.
    list_->setCurrentRow(list_->count() - 1);
    list_->scrollToBottom();
    summary_->setText(tr("%1 entries, %2 of %3 MiB")
                          .arg(list_->count())
                          .arg(mebibytes(history.memoryUsed()), mebibytes(history.memoryLimit())));
}

void THistoryDock::picked(QListWidgetItem* item)
{
    // The newest entry is last: of 5 rows, a click on row 4 does nothing.
    if (!item || list_->row(item) == list_->count() - 1) return;  // the map already is so
    emit restoreRequested(item->data(kEntryIdRole).toULongLong());
}
