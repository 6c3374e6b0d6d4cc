// The map editor's Help menu and its windows, offscreen: the menu (with the hidden Tips item
// whose Ctrl+T works), the tips in order, the what's-new page read afresh at every showing,
// the update check against a small HTTP server on 127.0.0.1, the help window over the
// built vellmap.chm, and the command line.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "qtshared/help_browser.h"
#include "qtshared/help_window.h"
#include "vellmap/command_line.h"
#include "vellmap/help_menu.h"
#include "vellmap/main_window.h"
#include "vellmap/splash_form.h"
#include "vellmap/tips_dialog.h"
#include "vellmap/update_wizard.h"

namespace fs = std::filesystem;

namespace {

fs::path programFolder()
{
    return PROGRAM_FOLDER;  // the build's program folder
}

// Runs `inside` once the next modal dialog's loop is running, then closes what is active.
void whileModal(std::function<void()> inside)
{
    // A modal exec() blocks its caller, so this must be called before the dialog is opened; the
    // timer then fires from the dialog's own event loop. The function is copied into the timer
    // because whileModal returns before it runs. Variables that callers capture by reference stay
    // valid, as the callers are waiting for the dialog meanwhile. Closing the dialog is what lets
    // them go on.
    QTimer::singleShot(0, [inside] {
        inside();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

// The dialog's texts are compared with these character for character, including the double spaces
// and the space that ends the third tip, so an edit to the wording must be made in both places.
const QStringList kTips{
    "You can press CTRL+R will generate a random map using the currently loaded Geoset.",
    "You can Load, Save and Create new Geosets using the Geoset option of the File Menu.  Geosets are collections of "
    "12x12 tile maplets which are used by Vellmark to generate random maps.",
    "You can use the Layer tool to place tiles on a specific layer. ",
    "You can use the Export Tiled Images option of the File menu to export extremely large graphic images as a "
    "series of smaller images, thus allowing the images to be generated on systems with less memory.",
    "You can use the smart tools (mountains, forest, water, swamp, etc) to quickly create forests, lakes and more "
    "with only a few mouse clicks.",
    "The tile palette may be adjusted to display more symbols on screen.",
    "Fill layer eight with a tile to cover the map, then remove tiles on this layer to reveal visited areas for your "
    "players.",
    "For best results use diagonal & wall tile effects should be used on square PNG tiles.",
};

}  // namespace

TEST(HelpMenu, ListsItsItemsWithTheTipsItemHiddenButItsKeyWorking)
{
    // The window works on this state by reference, so the state is declared first and destroyed
    // last.
    mapcore::AppState app{appbase::ProgramFolder(programFolder())};
    Twinviewform window(app);
    window.show();
    // Qt matches shortcuts against the active window, so a key sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QMenu* help = window.menuBar()->actions().last()->menu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "&Help");
    // Separators are skipped; the first list takes hidden items too, the second leaves them out.
    // Comparing both shows that Tips exists and is merely invisible.
    QStringList captions, visible;
    for (QAction* a : help->actions()) {
        if (a->isSeparator()) continue;
        captions << a->text();
        if (a->isVisible()) visible << a->text();
    }
    EXPECT_EQ(captions, (QStringList{"Help Index", "Whats New", "Check For Updates", "&Tips", "&About..."}));
    EXPECT_EQ(visible, (QStringList{"Help Index", "Whats New", "Check For Updates", "&About..."}));
    EXPECT_EQ(window.findChild<QAction*>("Help")->shortcut(), QKeySequence(Qt::Key_F1));
    // Finding the key on the action proves little, since Qt disables the shortcut of a hidden
    // action. The key press below is what shows that it works.
    EXPECT_EQ(window.findChild<QAction*>("ips1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));

    QString shownTip;
    whileModal([&] { shownTip = window.helpMenu()->tips()->tipText(); });
    // This call returns only after the tips dialog has closed, so shownTip is filled in by the
    // next line.
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(shownTip, kTips[0]);
    // The dialog object outlives its closing, which is why it can still be asked here.
    EXPECT_FALSE(window.helpMenu()->tips()->isVisible());
}

TEST(HelpMenu, F1OpensTheManualAtItsFirstPage)
{
    mapcore::AppState app{appbase::ProgramFolder(programFolder())};
    Twinviewform window(app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    // The help window is not modal, so the key press returns at once and no whileModal is needed.
    THelpWindow* help = window.helpMenu()->helpWindow();
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->source().toString(), "help:/index.htm");
    EXPECT_TRUE(help->browser()->toPlainText().contains("Welcome to Vellmark Pro"));
    help->close();
}

TEST(Tips, ShowTheEightTipsInOrderUnderTheirHeader)
{
    TTipsDialog tips;
    EXPECT_EQ(tips.windowTitle(), "Tips and Tricks");
    EXPECT_EQ(tips.findChild<QLabel*>("TipsHeader")->text(), "Did you know...");
    EXPECT_EQ(tips.findChild<QPushButton*>("NextTip")->text(), "&Next Tip");
    EXPECT_EQ(tips.findChild<QPushButton*>("CloseTips")->text(), "&Close");
    QCheckBox* startup = tips.findChild<QCheckBox*>("ShowTipsOnStartup");
    EXPECT_EQ(startup->text(), "&Show Tips on Startup");
    // isHidden() tells whether the box itself was hidden. isVisible() would be false for any child
    // here, as the dialog has not been shown yet.
    EXPECT_TRUE(startup->isHidden());

    QStringList seen;
    whileModal([&] {
        // Nine rounds for eight tips: the ninth reading must show the first tip again.
        for (int i = 0; i < 9; ++i) {
            seen << tips.tipText();
            QTest::mouseClick(tips.findChild<QPushButton*>("NextTip"), Qt::LeftButton);
        }
    });
    // The lambda above runs inside this call, and its closing of the dialog ends it.
    tips.exec();
    EXPECT_EQ(seen.mid(0, 8), kTips);
    EXPECT_EQ(seen[8], kTips[0]);  // round again
    // The next showing goes on after the tip shown last (the second, after nine steps).
    whileModal([&] { seen = {tips.tipText()}; });
    tips.exec();
    // Counting from 0, nine clicks lead to tip 9 % 8 = 1, and opening the dialog again moves on by
    // one to tip 2. The very first showing, in contrast, started at tip 0.
    EXPECT_EQ(seen.front().toStdString(), kTips[2].toStdString());
}

TEST(WhatsNew, ReadsThePageAfreshEveryTimeItIsShown)
{
    QTemporaryDir dir;
    const fs::path page = fs::path(dir.path().toStdString()) / "whatsnew.htm";
    // The temporary stream is closed at the end of the statement, so the page is complete on disk
    // before the window reads it.
    std::ofstream(page) << "<html><body><h1>First edition</h1></body></html>";
    int updates = 0;
    // The callback is what the Update button runs. Here it just counts, so the test needs no
    // wizard and no network.
    TSplashForm splash(page, [&] { ++updates; });
    EXPECT_EQ(splash.windowTitle(), "Whats New");
    EXPECT_TRUE(splash.windowFlags() & Qt::Tool);
    // Without a close button in the frame, the window is left through its own buttons.
    EXPECT_FALSE(splash.windowFlags() & Qt::WindowCloseButtonHint);
    auto* update = splash.findChild<QPushButton*>("UpdateButton");
    auto* proceed = splash.findChild<QPushButton*>("ContinueButton");
    EXPECT_EQ(update->text(), "Update");
    EXPECT_EQ(update->toolTip(), "Check For Updates");
    EXPECT_EQ(proceed->text(), "Continue");
    // As the default button, Continue also answers the Enter key.
    EXPECT_TRUE(proceed->isDefault());

    QString shown;
    // The text is read while the window is showing, because the page is loaded at each showing and
    // not at construction.
    whileModal([&] { shown = splash.viewer()->toPlainText(); });
    splash.exec();
    EXPECT_TRUE(shown.contains("First edition"));

    // The same window object is shown again with new content on disk; a page kept from the first
    // showing would fail here.
    std::ofstream(page) << "<html><body><h1>Second edition</h1></body></html>";
    whileModal([&] {
        shown = splash.viewer()->toPlainText();
        // The page is rewritten before the click, so the new text can appear in the viewer only if
        // the window reloads it after the callback has returned.
        std::ofstream(page) << "<html><body><h1>After the update</h1></body></html>";
        update->click();  // the wizard, then the page again
        shown += "|" + splash.viewer()->toPlainText();
    });
    splash.exec();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(shown.startsWith("Second edition"));
    EXPECT_TRUE(shown.endsWith("After the update"));

    // With the file gone, the window must say so instead of showing the last page it had read.
    fs::remove(page);
    whileModal([&] { shown = splash.viewer()->toPlainText(); });
    splash.exec();
    EXPECT_TRUE(shown.contains("was not found"));
}

namespace {

// Starts the main window and reports whether a modal window came up during start-up
// (closing it), and whether it was the what's-new window.
struct StartUp {
    bool modal = false;
    bool whatsNew = false;
    // Tells whether the main window was already maximized when the modal window appeared, which
    // fixes the order of the start-up steps.
    bool maximizedFirst = false;
};

StartUp startMainWindow(bool showWhatsNew)
{
    mapcore::AppState app{appbase::ProgramFolder(programFolder())};
    Twinviewform window(app);
    // This has to be set before show(), since showing the window is what sets the start-up steps
    // going.
    window.setShowWhatsNewAtStart(showWhatsNew);
    StartUp seen;
    // A repeating timer is used because the moment of the modal window is not known, and in one of
    // the two cases none comes. It keeps firing inside a modal event loop, so it can also close a
    // window that blocks the start-up.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen.modal = true;
            // The window is recognised by its address, not its title. If several modal windows
            // came up, the last one would decide this value.
            seen.whatsNew = modal == window.helpMenu()->splash();
            seen.maximizedFirst = window.isMaximized() || (window.windowState() & Qt::WindowMaximized);
            modal->close();
        }
    });
    poll.start();
    window.show();
    // Start-up has to finish within this time. When no window is expected the full wait is needed
    // too, as its absence can be shown only by waiting.
    QTest::qWait(400);
    return seen;
}

}  // namespace

TEST(WhatsNew, IsTheLastStepOfStartUpUnlessSkipped)
{
    StartUp shown = startMainWindow(true);
    EXPECT_TRUE(shown.modal);
    EXPECT_TRUE(shown.whatsNew);
    EXPECT_TRUE(shown.maximizedFirst);
    EXPECT_FALSE(startMainWindow(false).modal);  // tests and vellmap --no-splash
}

namespace {

// A tiny HTTP server on 127.0.0.1 that answers every request with one canned response, or
// never answers at all.
class UpdateServer : public QObject {
public:
    explicit UpdateServer(QByteArray response) : response_(std::move(response))
    {
        // Port 0 lets the system choose a free port, so tests running at the same time do not
        // collide; host() then reports the one chosen.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces, so the parts are collected until the blank
                    // line that ends an HTTP header. The buffer is not emptied between
                    // connections; a second request would be added to the first.
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n") || response_.isEmpty()) return;  // silent server
                    socket->write(response_);
                    // Qt sends what is still waiting to be written before it closes the
                    // connection, so the response is not cut off.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QString("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QByteArray request() const { return request_; }

private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

QByteArray httpOk(const QByteArray& body)
{
    // The length is counted in bytes from the body itself, so the client knows where it ends; the
    // Connection line announces that the server hangs up afterwards.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

struct CheckOutcome {
    // Stays false if the wizard did not finish in time, in which case the texts below mean
    // nothing. Callers therefore assert it first.
    bool done = false;
    QString text;
    QString remembered;
    QByteArray request;
};

CheckOutcome checkAgainst(const QByteArray& response, int timeoutMs = 5000)
{
    QTemporaryDir dir;
    // A settings file in a temporary folder keeps the check away from the user's own settings and
    // starts it without a remembered address.
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    UpdateServer server(response);
    // The host and the time limit must be stored before prepare(), because the address field is
    // already expected to show this host.
    settings.setValue("1.0/Host", server.host());
    settings.setValue("1.0/TimeoutMs", timeoutMs);
    TUpdateWizard wizard(settings);
    wizard.prepare();
    wizard.show();
    EXPECT_EQ(wizard.addressField()->text(), server.host() + "/appupdates/vm-pro/update.inf");
    // Leaving the first page starts the check.
    wizard.next();
    CheckOutcome outcome;
    // The wait runs the event loop, which also drives the server, as both live in this thread. The
    // 3000 ms on top let the wizard reach its own time limit first, so that its message is what
    // gets tested.
    outcome.done = QTest::qWaitFor([&] { return wizard.checkDone(); }, timeoutMs + 3000);
    outcome.text = wizard.outcome();
    // Read from the settings and not from the wizard, to show that the address was really stored.
    outcome.remembered = settings.value("1.0/WebUpdates/LastURLEntry").toString();
    outcome.request = server.request();
    wizard.close();
    return outcome;
}

}  // namespace

TEST(UpdateCheck, ShowsTheNotesOfANewerVersionAndRemembersTheAddress)
{
    auto outcome = checkAgainst(httpOk("[WebUpdate]\nVersion=1.3.0.0\nDate=06/30/2027\n"
                                       "Download=https://example.org/vellmark\n[Notes]\nFaster exports.\n"));
    ASSERT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.text.contains("A newer version of Vellmark Pro is available.")) << outcome.text.toStdString();
    EXPECT_TRUE(outcome.text.contains("Vellmark Pro 1.3.0.0 is available. You have version 1.2.0.0."));
    EXPECT_TRUE(outcome.text.contains("Faster exports."));
    EXPECT_TRUE(outcome.text.contains("Where to get it: https://example.org/vellmark"));
    EXPECT_TRUE(outcome.request.startsWith("GET /appupdates/vm-pro/update.inf HTTP/1.1"));
    EXPECT_TRUE(outcome.request.contains("User-Agent: TWebUpdate"));
    // The beginning of the address holds a port that changes from run to run, so the end is
    // compared.
    EXPECT_TRUE(outcome.remembered.endsWith("/appupdates/vm-pro/update.inf"));
}

TEST(UpdateCheck, SaysSoWhenTheVersionIsTheSame)
{
    // Date, download address and notes are left out: a version alone is a valid description.
    auto outcome = checkAgainst(httpOk("[WebUpdate]\nVersion=1.2.0.0\n"));
    ASSERT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.text.contains("Vellmark Pro is up to date."));
    EXPECT_TRUE(outcome.text.contains("You have the latest version of Vellmark Pro (1.2.0.0)."));
}

TEST(UpdateCheck, ReportsAMalformedDescriptionOrAnHttpError)
{
    // The transfer itself succeeds with status 200. A page that is not a description must still
    // count as a failure, not as being up to date.
    auto malformed = checkAgainst(httpOk("<html>Welcome to our shop</html>"));
    ASSERT_TRUE(malformed.done);
    EXPECT_TRUE(malformed.text.contains("The check for updates failed."));
    EXPECT_TRUE(malformed.text.contains("is not an update description"));
    // An address that gave no usable answer must not be remembered for the next time.
    EXPECT_TRUE(malformed.remembered.isEmpty());

    auto missing = checkAgainst("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(missing.done);
    EXPECT_TRUE(missing.text.contains("The check for updates failed."));
}

TEST(UpdateCheck, GivesUpOnAServerThatNeverAnswers)
{
    QElapsedTimer clock;
    clock.start();
    // The empty response makes the server accept the connection and stay silent, so after 300 ms
    // the wizard has to give up by itself.
    auto outcome = checkAgainst("", 300);
    ASSERT_TRUE(outcome.done);
    // The clock also covers building the wizard and the server, hence the wide margin over 300 ms.
    EXPECT_LT(clock.elapsed(), 3000);
    // The message speaks in whole seconds, and the 300 ms limit is reported as 1 second, not as 0.
    EXPECT_TRUE(outcome.text.contains("did not answer within 1 second")) << outcome.text.toStdString();
}

TEST(HelpWindow, ShowsTheManualAndFollowsItsLinksBackAndForward)
{
    THelpWindow help(programFolder() / "vellmap.chm");
    help.showContents();
    HelpBrowser* page = help.browser();
    EXPECT_EQ(page->source().toString(), "help:/index.htm");
    auto* contents = help.findChild<QTreeWidget*>("ContentsTree");
    // A lower bound, so that chapters can be added to the manual without breaking the test.
    EXPECT_GE(contents->topLevelItemCount(), 5);

    // Emitting the signal acts like a click on a link. The address is relative, and from
    // help:/index.htm it must resolve to help:/getting_started.htm.
    emit page->anchorClicked(QUrl("getting_started.htm"));
    EXPECT_EQ(page->source().toString(), "help:/getting_started.htm");
    EXPECT_TRUE(page->toPlainText().contains("Getting Started"));
    // The manual's style sheet applies: headings in its brown.
    EXPECT_EQ(page->document()->begin().begin().fragment().charFormat().foreground().color(), QColor("#5a3410"));
    // The contents tree has to follow the page shown. This guards the next line, which reads the
    // path stored with the item; that path has no "help:" in front.
    ASSERT_NE(contents->currentItem(), nullptr);
    EXPECT_EQ(contents->currentItem()->data(0, Qt::UserRole).toString(), "/getting_started.htm");
    QImage picture;
    picture.loadFromData(page->loadResource(QTextDocument::ImageResource, QUrl("pictures/room_furnished.png")).toByteArray());
    // Pictures must come out of the manual as well: an image stays null when its data is empty or
    // cannot be decoded.
    EXPECT_FALSE(picture.isNull());

    // Following the link must have been recorded in the history, or there would be nothing to go
    // back to.
    page->backward();
    EXPECT_EQ(page->source().toString(), "help:/index.htm");
    page->forward();
    EXPECT_EQ(page->source().toString(), "help:/getting_started.htm");

    help.search("rotation slider");
    auto* hits = help.findChild<QListWidget*>("SearchHits");
    // Checked with ASSERT because item(0) below is null for an empty list.
    ASSERT_GT(hits->count(), 0);
    EXPECT_TRUE(hits->item(0)->flags() & Qt::ItemIsEnabled);
    // The signal is emitted as a double click would do it. Opening a hit must also mark the text
    // found, seen here as a selection in the page.
    emit hits->itemActivated(hits->item(0));
    EXPECT_TRUE(page->textCursor().hasSelection());
}

TEST(HelpWindow, SaysSoWhenTheManualIsMissing)
{
    // A missing manual must not keep the window from being built; the explanation takes the place
    // of the page.
    THelpWindow help("/nonexistent/vellmap.chm");
    help.showContents();
    EXPECT_TRUE(help.browser()->toPlainText().contains("The manual cannot be shown"));
    help.search("anything");
    // Searching without a manual has to end quietly with an empty list.
    EXPECT_EQ(help.findChild<QListWidget*>("SearchHits")->count(), 0);
    help.close();
}

TEST(CommandLine, NoSplashSkipsTheWhatsNewWindowAndHelpDocumentsIt)
{
    auto read = [](std::vector<const char*> args, StartOptions& options, std::string& out) {
        args.insert(args.begin(), "vellmap");
        // Argument parsers expect the program's name in front. The list is passed by value, so the
        // caller's arguments are not changed.
        std::ostringstream text;
        // The const_cast is needed because the signature follows main(), which takes char**.
        auto status = readCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), options, text);
        out = text.str();
        return status;
    };
    StartOptions options;
    std::string out;
    // An empty status means that the program should start; a value is the exit code to end with,
    // as the 0 for --help and --version below.
    EXPECT_FALSE(read({}, options, out));
    EXPECT_TRUE(options.showWhatsNew);
    // -platform and its value belong to Qt, so the parser must let them pass without ending the
    // program or missing the option after them.
    EXPECT_FALSE(read({"-platform", "offscreen", "--no-splash"}, options, out));
    EXPECT_FALSE(options.showWhatsNew);
    EXPECT_EQ(read({"--help"}, options, out), 0);
    EXPECT_NE(out.find("--no-splash"), std::string::npos);
    EXPECT_EQ(read({"--version"}, options, out), 0);
    // The version output is compared in full, line end included, while for --help it is enough
    // that the option is mentioned.
    EXPECT_EQ(out, "vellmap 1.2.0.0\n");
}
