// Lays out the what's-new window and loads its page.

#include "splash_form.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

// Builds a dialog around an HTML viewer with two buttons below it. exec() is the way in: it fills
// the viewer through reloadPage(), centres the window and only then starts the modal loop, so a
// newly constructed form has an empty viewer. The Update button goes through reloadPage() too,
// after its callback has returned.
TSplashForm::TSplashForm(std::filesystem::path page, std::function<void()> checkForUpdates, QWidget* parent)
    : QDialog(parent), page_(std::move(page)), checkForUpdates_(std::move(checkForUpdates))
{
    setObjectName("TSplashForm");
    setWindowTitle(tr("Whats New"));
    // A tool window with a title but no title-bar buttons: it is left with Continue.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(560, 460);

    viewer_ = new QTextBrowser(this);
    viewer_->setObjectName("HTMLViewer");
    viewer_->setOpenExternalLinks(true);
    viewer_->document()->setDefaultFont(QFont("Times New Roman", 12));
    viewer_->document()->setDefaultStyleSheet("pre, code, tt { font-family: \"Courier New\"; }");

    auto* update = new QPushButton(tr("Update"), this);
    update->setObjectName("UpdateButton");
    update->setToolTip(tr("Check For Updates"));
    update->setStatusTip(tr("Check For Updates"));
    update->setAutoDefault(false);
    auto* proceed = new QPushButton(tr("Continue"), this);
    proceed->setObjectName("ContinueButton");
    proceed->setDefault(true);
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    // An empty callback is skipped and the page is still reloaded. The callback has to block until
    // its work is done, because the reload follows as soon as it returns.
    connect(update, &QPushButton::clicked, this, [this] {
        if (checkForUpdates_) checkForUpdates_();
        reloadPage();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(proceed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(viewer_);
    layout->addLayout(buttons);
}

void TSplashForm::reloadPage()
{
    QFile file(QString::fromStdString(page_.string()));
    const QString folder = QString::fromStdString(page_.parent_path().string());
    // The trailing slash makes the last part of the path count as a folder. For /opt/app without
    // it, a relative img/a.png would resolve to /opt/img/a.png.
    viewer_->document()->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
    viewer_->setSearchPaths({folder});
    // On failure the path is escaped before it goes into the HTML, so a & or < in a folder name
    // shows as plain text.
    if (file.open(QIODevice::ReadOnly))
        viewer_->setHtml(QString::fromUtf8(file.readAll()));
    else
        viewer_->setHtml(tr("<p>The page %1 was not found.</p>").arg(QString::fromStdString(page_.string()).toHtmlEscaped()));
    viewer_->clearHistory();
}

int TSplashForm::exec()
{
    reloadPage();
    // Half the window's size is taken from the screen's centre. A 560 x 460 window on a free area
    // of 1920 x 1040 at the origin goes to (959 - 279, 519 - 229) = (680, 290). Without a screen
    // the window stays where it is.
    if (QScreen* screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()))
        move(screen->availableGeometry().center() - rect().center());
    return QDialog::exec();
}
