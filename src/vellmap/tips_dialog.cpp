// Lays out the tips dialog and steps through the tips.

#include "tips_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "helpcore/tips.h"

namespace {

// A light bulb beside the header.
QPixmap bulbPicture()
{
    QPixmap pixmap(40, 48);
    // A new pixmap has undefined contents, so it is filled before painting; transparent lets the
    // dialog's background show around the bulb.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 20), 2));
    p.setBrush(QColor(255, 220, 90));
    p.drawEllipse(QRectF(6, 2, 28, 28));
    p.setBrush(QColor(170, 170, 170));
    p.setPen(QPen(QColor(100, 100, 100), 1.5));
    // The base starts at y = 30, where the glass ends (2 + 28), and shares its centre line at x =
    // 20 (13 + 7 and 6 + 14).
    p.drawRect(QRectF(13, 30, 14, 10));
    p.drawLine(QPointF(13, 34), QPointF(27, 34));
    p.drawLine(QPointF(13, 37), QPointF(27, 37));
    return pixmap;
}

}  // namespace

// Only lays out the widgets. No tip is chosen here, so tipText() is empty until exec() or
// nextTip() has run.
TTipsDialog::TTipsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("Tips");
    setWindowTitle(tr("Tips and Tricks"));

    auto* bulb = new QLabel(this);
    bulb->setPixmap(bulbPicture());
    bulb->setAlignment(Qt::AlignTop);
    auto* header = new QLabel(tr("Did you know..."), this);
    header->setObjectName("TipsHeader");
    QFont big = header->font();
    big.setBold(true);
    // Scaled from the label's own font, so the header keeps its proportion to the other text: 10
    // points become 14.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    header->setFont(big);
    tip_ = new QLabel(this);
    tip_->setObjectName("TipText");
    // By default a label guesses whether its text is rich text. Plain text shows a tip's
    // characters as they are, even if they look like tags.
    tip_->setTextFormat(Qt::PlainText);
    tip_->setWordWrap(true);
    tip_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Reserves room for the tip, so that a short one does not make the dialog smaller than this
    // allows.
    tip_->setMinimumSize(360, 110);
    tip_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    showOnStartup_ = new QCheckBox(tr("&Show Tips on Startup"), this);
    showOnStartup_->setObjectName("ShowTipsOnStartup");
    showOnStartup_->setVisible(false);
    auto* next = new QPushButton(tr("&Next Tip"), this);
    next->setObjectName("NextTip");
    next->setAutoDefault(false);  // Enter closes the dialog, as its default button does
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName("CloseTips");
    close->setDefault(true);
    connect(next, &QPushButton::clicked, this, &TTipsDialog::nextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(header);
    texts->addWidget(tip_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(bulb);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showOnStartup_);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

// Moves on before showing, so the first call goes from -1 to tip 0 and reopening the dialog
// continues after the tip seen last.
int TTipsDialog::exec()
{
    nextTip();
    return QDialog::exec();
}

void TTipsDialog::nextTip()
{
    // The remainder wraps from the last tip to the first: with eight tips, index 7 gives 8 % 8 =
    // 0. The list must not be empty, as that would divide by zero.
    current_ = (current_ + 1) % static_cast<int>(helpcore::kTips.size());
    showTip();
}

QString TTipsDialog::tipText() const { return tip_->text(); }

// Needs current_ to be a valid index; the initial -1 would turn into a huge number in the cast.
// nextTip() is the only caller and brings the index into range first.
void TTipsDialog::showTip()
{
    const auto tip = helpcore::kTips[static_cast<std::size_t>(current_)];
    // The length is passed explicitly, so the tip's data need not end with a zero byte.
    tip_->setText(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
}
