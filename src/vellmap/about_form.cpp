// Lays out the About window.

#include "about_form.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <png.h>
#include <zlib.h>

#include "appbase/version.h"
#include "helpcore/notices.h"
#include "qtshared/program_icon.h"

// Builds the whole dialog in its constructor: the icon at the left, version, tagline and
// scrollable notices at the right, and a centred OK button below. The widgets are children of the
// dialog, which deletes them with itself.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(tr("About"));

    auto* picture = new QLabel(this);
    picture->setObjectName("ProgramIcon");
    picture->setPixmap(programPicture(96));
    picture->setAlignment(Qt::AlignTop);

    auto* version = new QLabel(tr("Vellmark Pro - Version %1").arg(appbase::kVersion), this);
    version->setObjectName("Version");
    QFont bold = version->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    version->setFont(bold);
    auto* tagline = new QLabel(tr("Tile-based battle maps for tabletop role-playing games."), this);

    auto* notices = new QTextBrowser(this);
    notices->setObjectName("Notices");
    // Links in the notices open in the system's browser instead of replacing the text shown here.
    notices->setOpenExternalLinks(true);
    // These calls report the library versions loaded at run time, which can differ from the
    // headers the program was built with.
    notices->setHtml(QString::fromStdString(helpcore::noticesHtml({
        {"Qt 6", qVersion()},
        {"zlib", zlibVersion()},
        {"libpng", png_get_libpng_ver(nullptr)},
    })));
    notices->setMinimumSize(440, 220);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(tagline);
    texts->addSpacing(6);
    // The stretch of 1 gives the notices the extra height when the window grows.
    texts->addWidget(notices, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
}
