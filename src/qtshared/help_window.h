#pragma once
// The help window both programs open for "Help Index": the manual vellmap.chm with its
// table of contents, the page view with links and pictures, back and forward, and a
// full-text search over the pages.

#include <QMainWindow>
#include <filesystem>
#include <memory>

#include "helpcore/help_book.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class HelpBrowser;

class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpWindow(std::filesystem::path helpFile, QWidget* parent = nullptr);
    ~THelpWindow() override;

    // Opens the manual (again, if the file has changed) at its start page and brings the
    // window to the front. A file that cannot be read is reported in the page view.
    void showContents();
    // Shows one page of the manual ("tools.htm#layers").
    void showPage(const std::string& page);
    // Runs a search as if typed into the search field, and shows the hits.
    void search(const QString& query);

    const helpcore::HelpBook* book() const { return book_.get(); }
    HelpBrowser* browser() const { return browser_; }

private:
    bool openBook();
    void fillContents();
    void addContents(const std::vector<helpcore::ContentsEntry>& entries, QTreeWidgetItem* parent);
    void selectContentsEntry(const QUrl& page);
    void openSearchHit(int row);

    std::filesystem::path helpFile_;
    std::filesystem::file_time_type bookTime_{};
    std::unique_ptr<helpcore::HelpBook> book_;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* hits_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QString lastQuery_;
    bool placed_ = false;
};
