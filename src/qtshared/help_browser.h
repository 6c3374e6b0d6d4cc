#pragma once
// The page view of the help window: a text browser that takes its pages, pictures and
// style sheets from the manual (help:/ addresses) and hands web addresses to the desktop.

#include <QTextBrowser>

namespace helpcore {
class HelpBook;
}

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // The manual to read from; not owned. Null shows nothing.
    void setBook(const helpcore::HelpBook* book);

    // The address of a page of the manual ("/tools.htm#layers" -> help:/tools.htm#layers).
    static QUrl pageUrl(const std::string& page);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);

    const helpcore::HelpBook* book_ = nullptr;
    // The page being shown or loaded: its style sheet is asked for while the page is parsed,
    // before source() names it, so relative names are resolved against this.
    QUrl page_;
};
