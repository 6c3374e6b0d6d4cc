#pragma once
// The dockable list of the open map's change history (Edit > History): one line per entry,
// oldest first, named by command and level; clicking an entry asks for the map to be put
// back as it was then. The list only shows what the core's history holds.

#include <QDockWidget>

#include <cstdint>

#include "mapcore/document/map_history.h"

class QLabel;
class QListWidget;
class QListWidgetItem;

class THistoryDock : public QDockWidget {
    Q_OBJECT
public:
    explicit THistoryDock(QWidget* parent = nullptr);

    // Shows the entries again and selects the newest.
    void refresh(const mapcore::MapHistory& history);

signals:
    void restoreRequested(std::uint64_t entryId);

private:
    void picked(QListWidgetItem* item);

    QListWidget* list_;
    QLabel* summary_;
};
