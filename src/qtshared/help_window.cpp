// Lays out the help window and keeps its contents, search and page view in step.

#include "help_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "qtshared/actions.h"
#include "qtshared/help_browser.h"
#include "qtshared/theme_icons.h"

namespace {

// Ties three views of one manual together: a contents tree, a search list and a page browser. The
// tree, the hits, the home action and outside callers ask for pages through showPage, which sets
// the browser's source. The browser's sourceChanged signal then comes back to select the matching
// tree entry and update the window title. openBook loads the manual on demand and hands it to the
// browser. Tree entries and hits carry their page name under one shared item role.
constexpr int kPageRole = Qt::UserRole;

QString pageOf(const QUrl& url) { return url.path(); }

}  // namespace

THelpWindow::THelpWindow(std::filesystem::path helpFile, QWidget* parent)
    : QMainWindow(parent), helpFile_(std::move(helpFile))
{
    setObjectName("HelpWindow");
    setWindowTitle(tr("Vellmark Pro Help"));
    setWindowFlag(Qt::Window);
    resize(1000, 700);

    browser_ = new HelpBrowser(this);

    contents_ = new QTreeWidget(this);
    contents_->setObjectName("ContentsTree");
    contents_->setHeaderHidden(true);
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        QString page = item->data(0, kPageRole).toString();
        // Entries without a page, such as pure headings, do nothing when activated.
        if (!page.isEmpty()) showPage(page.toStdString());
    });
    // Forwards a plain click to the activation signal, so the handler above serves mouse and
    // keyboard alike.
    connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);

    auto* searchPage = new QWidget(this);
    searchField_ = new QLineEdit(searchPage);
    searchField_->setObjectName("SearchField");
    searchField_->setPlaceholderText(tr("Words to find"));
    searchField_->setClearButtonEnabled(true);
    auto* searchButton = new QPushButton(tr("&Search"), searchPage);
    hits_ = new QListWidget(searchPage);
    hits_->setObjectName("SearchHits");
    auto runSearch = [this] { search(searchField_->text()); };
    connect(searchField_, &QLineEdit::returnPressed, this, runSearch);
    connect(searchButton, &QPushButton::clicked, this, runSearch);
    connect(hits_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openSearchHit(hits_->row(item)); });
    connect(hits_, &QListWidget::itemClicked, hits_, &QListWidget::itemActivated);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchField_);
    searchRow->addWidget(searchButton);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(hits_);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(contents_, tr("&Contents"));
    tabs_->addTab(searchPage, tr("Searc&h"));
    // The index depends on the order of the addTab calls above: contents is 0 and search is 1.
    // showContents and search use the same numbers.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1) searchField_->setFocus();
    });

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 720});
    setCentralWidget(splitter);

    auto* back = makeAction(this, "HelpBack", tr("Back"), tr("Show the page shown before"),
                            themeIcon("go-previous", "<"), QKeySequence::Back);
    auto* forward = makeAction(this, "HelpForward", tr("Forward"), tr("Show the next page again"),
                               themeIcon("go-next", ">"), QKeySequence::Forward);
    auto* home = makeAction(this, "HelpHome", tr("Contents"), tr("Show the manual's first page"),
                            themeIcon("go-home", "H"));
    // Both start disabled because there is no history yet; the browser's availability signals
    // connected below switch them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] {
        if (book_) showPage(book_->startPage());
    });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Links, back and forward change the page without passing through showPage, so the tree and
    // title follow this signal instead.
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpWindow::selectContentsEntry);

    auto* bar = addToolBar(tr("Navigation"));
    bar->setObjectName("HelpToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(back);
    bar->addAction(forward);
    bar->addAction(home);
}

// book_ is destroyed with the members, before the QWidget base deletes the child browser, so the
// browser must not read its book while being destroyed.
THelpWindow::~THelpWindow() = default;

// Reuses the loaded book while the file's time is unchanged, and otherwise reads the file anew.
// Only showContents calls this with a book already loaded; showPage and search call it just when
// there is none, so they keep using the old book after the file changes.
bool THelpWindow::openBook()
{
    std::error_code ec;
    auto time = std::filesystem::last_write_time(helpFile_, ec);
    // If the time cannot be read, ec forces a fresh load, and a HelpError from that load ends in
    // the message below.
    if (book_ && !ec && time == bookTime_) return true;
    try {
        book_ = std::make_unique<helpcore::HelpBook>(helpFile_);
        bookTime_ = time;
    } catch (const helpcore::HelpError& e) {
        // Drops the book and everything drawn from it together, so no entry or hit points into a
        // manual that is gone. With book_ null, the next request tries to open the file again.
        book_.reset();
        browser_->setBook(nullptr);
        contents_->clear();
        hits_->clear();
        browser_->setHtml(tr("<h2>The manual cannot be shown</h2><p>%1</p>")
                              .arg(QString::fromStdString(e.what()).toHtmlEscaped()));
        return false;
    }
    // The browser still holds a pointer to the replaced book until this call, so nothing may load
    // a page between the assignment above and here.
    browser_->setBook(book_.get());
    if (!book_->title().empty()) setWindowTitle(QString::fromStdString(book_->title()));
    fillContents();
    // Old hits name pages of the previous book.
    hits_->clear();
    return true;
}

void THelpWindow::showContents()
{
    if (openBook() && browser_->source().isEmpty()) showPage(book_->startPage());
    tabs_->setCurrentIndex(0);
    if (!placed_) {
        // First shown in the middle of the screen its program is on; later where the user left it.
        placed_ = true;
        // Subtracting the window's own centre turns the screen's centre into a top-left corner: on
        // a free 1920 x 1080 area at the origin, a 1000 x 700 window goes to (959 - 499, 539 -
        // 349) = (460, 190).
        if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void THelpWindow::showPage(const std::string& page)
{
    // On failure openBook has already put the error text in the page view, so there is nothing
    // more to show.
    if (!book_ && !openBook()) return;
    browser_->setSource(HelpBrowser::pageUrl(page));
}

void THelpWindow::fillContents()
{
    contents_->clear();
    addContents(book_->contents(), nullptr);
    // Opens the top-level entries only; deeper levels stay folded.
    contents_->expandToDepth(0);
}

void THelpWindow::addContents(const std::vector<helpcore::ContentsEntry>& entries, QTreeWidgetItem* parent)
{
    for (const auto& e : entries) {
        // Constructing the item with a parent also inserts it there, and the tree then owns it. A
        // null parent means a top-level entry.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, QString::fromStdString(e.title));
        item->setData(0, kPageRole, QString::fromStdString(e.page));
        addContents(e.children, item);
    }
}

void THelpWindow::selectContentsEntry(const QUrl& page)
{
    const QString path = pageOf(page);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        QString entry = (*it)->data(0, kPageRole).toString();
        // The entry's fragment is cut off because path has none: "/tools.htm#layers" matches
        // "/tools.htm". When several entries point into the same page, the first in tree order is
        // selected.
        if (entry.section('#', 0, 0) == path) {
            QSignalBlocker quiet(contents_);
            contents_->setCurrentItem(*it);
            break;
        }
    }
    if (book_) {
        QString title = QString::fromStdString(book_->pageTitle(path.toStdString()));
        setWindowTitle(QString::fromStdString(book_->title()) + " - " + title);
    }
}

void THelpWindow::search(const QString& query)
{
    // Kept apart from the field, whose text may be edited before a hit is opened; openSearchHit
    // needs the words that produced the list.
    lastQuery_ = query;
    searchField_->setText(query);
    tabs_->setCurrentIndex(1);
    hits_->clear();
    if (!book_ && !openBook()) return;
    const auto hits = book_->search(query.toStdString());
    for (const auto& hit : hits) {
        auto* item = new QListWidgetItem(QString::fromStdString(hit.title), hits_);
        item->setData(kPageRole, QString::fromStdString(hit.page));
    }
    if (hits.empty()) {
        auto* none = new QListWidgetItem(tr("No page holds all of these words."), hits_);
        // This row carries no page and cannot be selected, and openSearchHit ignores rows with an
        // empty page.
        none->setFlags(Qt::NoItemFlags);
    }
}

void THelpWindow::openSearchHit(int row)
{
    QListWidgetItem* item = hits_->item(row);
    if (!item || item->data(kPageRole).toString().isEmpty()) return;
    showPage(item->data(kPageRole).toString().toStdString());
    // Mark the first place where the first word of the search stands.
    const QStringList words = lastQuery_.split(' ', Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        // find searches forward from the cursor, so it must start at the top to reach the first
        // occurrence. For the query "red door" it looks for "red" only.
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(words.first());
    }
}
