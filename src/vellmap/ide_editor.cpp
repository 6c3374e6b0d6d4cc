// The IDE window: its panes, the caption and state the controller reports, the messages
// list and output pane, and the event handling that keeps every window usable while an
// applet runs.

#include "ide_editor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>

#include "script_editor.h"
#include "stay_on_top.h"

namespace {
// Links the core's ScriptIde with the widgets: user gestures go to it as calls, and it reports
// back through the interfaces that the window implements. Console lines collect in two pending
// lists, and flushConsole() moves them to the panes from a zero timer, before events are handled,
// or when a run ends. processEvents() and waitForEvents() handle Qt events from inside a call by
// the core, so slots can run while an applet is still on the stack. The constructor has a fixed
// order: panes, then ScriptIde, then actions, then the first state update.
QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

// prompts_ is declared before appletPrompts_ and so is constructed first, as appletPrompts_ takes
// it as an argument.
Teditor::Teditor(mapcore::AppState& app, mapcore::ScriptHost& host, appbase::Prompts& mainPrompts, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint), prompts_(this), appletPrompts_(mainPrompts, prompts_, *this)
{
    setObjectName("Teditor");
    new StayOnTop(this);  // steps down while another window's modal dialog shows
    setCentralWidget(createPanes());
    // Needs the editor that createPanes() has just made, since *ed_ is dereferenced here. ide_ is
    // declared after both prompt members, so it is destroyed before them.
    ide_ = std::make_unique<mapcore::ScriptIde>(mapcore::ScriptIde::Parts{app, host, appletPrompts_, prompts_, *ed_, *this});
    ed_->setMarkSource([this] {
        std::map<int, mapcore::LineMark> marks;
        for (int row : ide_->breakpoints()) marks[row] = ide_->lineMarkOf(row);
        if (int row = ide_->currentLine()) marks[row] = ide_->lineMarkOf(row);
        return marks;
    });
    ide_->session().console().setView(this);

    createActions();
    createMenus();
    createToolBar();
    caretPanel_ = new QLabel(this);
    caretPanel_->setMinimumWidth(50);
    statusBar()->addPermanentWidget(caretPanel_);
    connect(ed_, &QsciScintilla::cursorPositionChanged, this, [this] { showCaretPosition(); });
    showCaretPosition();

    // Called by hand once, so that the caption and the Pause and Stop actions are right before the
    // controller's first report. runStateChanged() uses actions_, so createActions() must have
    // run.
    captionChanged();
    runStateChanged();
    // The client area is 624 x 444 under the menu bar.
    resize(624, 444 + menuBar()->sizeHint().height());
    centreOnScreen();
}

// The view is detached while all members still exist. The pending lists are destroyed before ide_,
// so a late console line must not reach this window.
Teditor::~Teditor() { ide_->session().console().setView(nullptr); }

QWidget* Teditor::createPanes()
{
    ed_ = new ScriptSourceEditor(this);

    messages_ = new QListWidget(this);
    messages_->setObjectName("messages");
    messages_->setUniformItemSizes(true);
    // A double click on a message goes to the line it names.
    connect(messages_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The row serves as the message's index, so the list must keep one item per message, in
        // the order they arrived.
        ide_->goToMessage(static_cast<std::size_t>(messages_->row(item)));
        ed_->setFocus();
    });
    output_ = new QPlainTextEdit(this);
    output_->setObjectName("output");
    output_->setReadOnly(true);
    output_->setLineWrapMode(QPlainTextEdit::NoWrap);
    output_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* bottom = new QSplitter(Qt::Horizontal, this);
    bottom->setObjectName("Panel1");
    bottom->addWidget(messages_);
    bottom->addWidget(output_);
    bottom->setStretchFactor(1, 1);
    // The starting widths add up to the 624 pixels of the client area; when the window grows, the
    // output pane takes the extra width.
    bottom->setSizes({310, 314});

    panes_ = new QSplitter(Qt::Vertical, this);
    panes_->addWidget(ed_);
    panes_->addWidget(bottom);
    panes_->setStretchFactor(0, 1);
    panes_->setSizes({300, 103});
    return panes_;
}

void Teditor::centreOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The rectangle is a copy: it is centred on the area left free by task bars and docks, and
    // only its corner is used for the move.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Teditor::showCaretPosition()
{
    int line = 0, index = 0;
    ed_->getCursorPosition(&line, &index);
    // The column as shown, tabs expanded and each character counted once.
    long position = ed_->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    long column = ed_->SendScintilla(QsciScintilla::SCI_GETCOLUMN, position);
    // Both numbers count from 0 inside the editor, so the start of the text shows as "1:1". After
    // one leading tab of width 4 the caret shows column 5.
    caretPanel_->setText(QString("%1:%2").arg(line + 1).arg(column + 1));
}

// A declaration stays in the status bar until another message replaces it, while the "not a
// routine" note goes after four seconds. With neither a declaration nor a word, the bar is left
// alone.
void Teditor::showContextHelp()
{
    QString word = ed_->wordAtCaret();
    auto declaration = ide_->declarationOf(word.toStdString());
    if (declaration) statusBar()->showMessage(fromUtf8(*declaration));
    else if (!word.isEmpty()) statusBar()->showMessage(tr("%1 is not a routine of the map API").arg(word), 4000);
}

// ---------------------------------------------------------------- Self

std::string Teditor::caption() const { return windowTitle().toStdString(); }

// Holds until the next captionChanged(), which puts the controller's caption back.
void Teditor::setCaption(const std::string& caption) { setWindowTitle(fromUtf8(caption)); }

mapcore::ScriptWindow::Bounds Teditor::bounds() const
{
    QRect g = geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

// Sizes below 1 are raised to 1, so a width of 0 or -5 becomes 1; the position is not limited.
// Like bounds(), this works on the area inside the frame, so a value read can be written back.
void Teditor::setBounds(const Bounds& b) { setGeometry(b.left, b.top, std::max(b.width, 1), std::max(b.height, 1)); }

// ---------------------------------------------------------------- what the controller reports

void Teditor::captionChanged() { setWindowTitle(fromUtf8(ide_->caption())); }

void Teditor::runStateChanged()
{
    bool running = ide_->running();
    actions_.pause->setEnabled(running && !ide_->paused());
    actions_.stop->setEnabled(running);
    if (ide_->paused()) statusBar()->showMessage(tr("Paused at line %1").arg(ide_->currentLine()));
    else if (running) statusBar()->showMessage(tr("Running"));
    else statusBar()->clearMessage();
    // True only on the step from running to not running, so repeated reports while idle emit
    // nothing. The flush comes first, so that receivers of runEnded() find the last lines in the
    // panes.
    if (wasRunning_ && !running) {
        flushConsole();
        emit runEnded();
    }
    wasRunning_ = running;
}

void Teditor::showIde()
{
    show();
    raise();
    activateWindow();
}

void Teditor::processEvents()
{
    flushConsole();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Teditor::waitForEvents()
{
    // Flushed before the wait, so that the lines written so far are shown while nothing else
    // happens.
    flushConsole();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// ---------------------------------------------------------------- messages list and output pane

void Teditor::outputAdded(const std::string& line)
{
    pendingOutput_ << fromUtf8(line);
    scheduleFlush();
}

void Teditor::scheduleFlush()
{
    // One timer serves a whole batch: a thousand lines added before control returns to the event
    // loop cost a single flush.
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { flushConsole(); });
}

void Teditor::flushConsole()
{
    // Reset on direct calls too. A timer that is still queued then finds the lists empty and does
    // no harm, and the next line can queue a new one.
    flushScheduled_ = false;
    if (!pendingMessages_.isEmpty()) {
        messages_->addItems(pendingMessages_);
        pendingMessages_.clear();
        messages_->scrollToBottom();
    }
    if (pendingOutput_.isEmpty()) return;
    // Appended by hand: QPlainTextEdit would drop an empty first line.
    QTextCursor cursor(output_->document());
    cursor.movePosition(QTextCursor::End);
    // The break goes before a batch, not after it, so the pane never ends in a spare blank line:
    // "a", "b" and later "c" make three lines. The flag, not the text, decides, because a pane
    // holding one empty line looks the same as an empty pane.
    if (outputShowsLines_) cursor.insertBlock();
    cursor.insertText(pendingOutput_.join('\n'));
    outputShowsLines_ = true;
    pendingOutput_.clear();
    output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}

void Teditor::outputCleared()
{
    // Pending lines go as well, or text written before the clear would turn up after it.
    pendingOutput_.clear();
    output_->clear();
    outputShowsLines_ = false;
}

void Teditor::messageAdded(const std::string& line)
{
    pendingMessages_ << fromUtf8(line);
    scheduleFlush();
}

void Teditor::messagesCleared()
{
    pendingMessages_.clear();
    messages_->clear();
}
