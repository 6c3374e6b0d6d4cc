// Shows the manual's pages and follows their links.

#include "help_browser.h"

#include <QDesktopServices>
#include <QTextDocument>

#include "helpcore/help_book.h"

namespace {

// Serves the text browser's requests for pages, styles and pictures from the current book.
// setSource leads to loadResource, which resolves the name, remembers an HTML page as the base for
// its relative resources and looks up the bytes. Clicked links go through followLink, which
// ignores schemes that are neither web nor manual.
constexpr const char* kScheme = "help";

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName("HelpPage");
    // Links are followed here, so that only the manual's own pages open in the view.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

void HelpBrowser::setBook(const helpcore::HelpBook* book)
{
    book_ = book;
    page_ = QUrl();
    clearHistory();
    clear();
}

QUrl HelpBrowser::pageUrl(const std::string& page)
{
    QUrl url;
    url.setScheme(kScheme);
    const QString text = QString::fromStdString(page);
    const int hash = text.indexOf('#');
    // setPath would treat a # as part of the file name, so the fragment is split off first.
    url.setPath(hash < 0 ? text : text.left(hash));
    if (hash >= 0) url.setFragment(text.mid(hash + 1));
    return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // While help:/a/b.htm loads, "style.css" becomes help:/a/style.css.
    QUrl url = name.isRelative() ? (page_.isValid() ? page_ : source()).resolved(name) : name;
    if (type == QTextDocument::HtmlResource) page_ = url;
    if (url.scheme() != kScheme || !book_) return {};
    auto bytes = book_->file(url.path().toStdString());
    if (!bytes) {
        // A missing page yields a readable message; a missing picture or style sheet yields an
        // empty variant.
        if (type == QTextDocument::HtmlResource)
            return tr("<h2>Page not found</h2><p>The manual has no page \"%1\".</p>").arg(url.path().toHtmlEscaped());
        return {};
    }
    // This constructor copies the bytes, so the result outlives the local buffer.
    QByteArray data(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(data);
    return data;
}

void HelpBrowser::followLink(const QUrl& link)
{
    if (isWebAddress(link)) {
        QDesktopServices::openUrl(link);
        return;
    }
    QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == kScheme) setSource(url);
}
