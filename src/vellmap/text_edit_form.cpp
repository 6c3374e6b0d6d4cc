// The Text window on screen: the memo follows the core's text, and typing goes back to it.

#include "text_edit_form.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

TTextEditForm::TTextEditForm(mapcore::TextWindow& text, QWidget* parent) : QDialog(parent), text_(text)
{
    setObjectName("TTextEditForm");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("Memo");
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    resize(480, 360);
    // textChanged fires for text set by code as well as for typing. The flag holds back the
    // former, so that text from the core is not handed back to it as the user's.
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        if (!updatingMemo_) text_.setTextFromUser(memo_->toPlainText().toStdString());
    });
    captionChanged();
    textReplaced();
    // Registered last, because the view methods use memo_, which has to exist before the core can
    // call them.
    text_.setView(this);
}

// The core object is held by reference and used here once more, so it must outlive this form.
TTextEditForm::~TTextEditForm() { text_.setView(nullptr); }

// Hiding first also lets centreOnScreen() work, since it leaves a visible window alone. The core's
// visible flag follows through hideEvent() and showEvent().
void TTextEditForm::showModal()
{
    hide();  // a window shown by TextShow becomes the modal one
    centreOnScreen();
    exec();
}

void TTextEditForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Covers showing by exec() as well as by the core. The widget already counts as visible here,
    // so if setVisible() leads back to visibilityChanged(), that finds both states equal and
    // returns.
    if (!text_.visible()) text_.setVisible(true);
}

void TTextEditForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (text_.visible()) text_.setVisible(false);
}

void TTextEditForm::captionChanged() { setWindowTitle(fromUtf8(text_.caption())); }

void TTextEditForm::lineAdded(const std::string& line)
{
    // A memo with a single empty line also counts as empty, and appending "a" to it would give "a"
    // instead of an empty line and "a". Taking the whole text instead relies on the core having
    // stored the line before reporting it.
    if (memo_->document()->isEmpty()) return textReplaced();  // keeps leading empty lines
    updatingMemo_ = true;
    memo_->appendPlainText(fromUtf8(line));
    updatingMemo_ = false;
}

void TTextEditForm::textReplaced()
{
    updatingMemo_ = true;
    memo_->setPlainText(fromUtf8(text_.text()));
    updatingMemo_ = false;
}

void TTextEditForm::visibilityChanged()
{
    if (text_.visible() == isVisible()) return;
    if (text_.visible()) {
        // Has to come before show(), as a visible window is not moved.
        centreOnScreen();
        show();
        raise();
    } else {
        hide();
    }
}

void TTextEditForm::centreOnScreen()
{
    if (isVisible()) return;
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
