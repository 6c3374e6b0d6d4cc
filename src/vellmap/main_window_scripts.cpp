// The main window's Script menu: running applets against the map, with their dialogs, the
// Text window and the map view's repaints. The script IDE builds on the same session.

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <chrono>

#include "appbase/file_io.h"
#include "main_window.h"
#include "mapcore/api/script_session.h"
#include "qtshared/close_guard.h"
#include "qt_script_host.h"
#include "qtshared/actions.h"
#include "text_edit_form.h"

namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// How often a running applet lets the windows handle their events.
constexpr auto kEventInterval = std::chrono::milliseconds(15);

std::optional<std::string> readText(const std::filesystem::path& path)
{
    try {
        auto bytes = appbase::readWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    } catch (const appbase::FileError&) {
        return std::nullopt;
    }
}

}  // namespace

void Twinviewform::createScriptActions()
{
    QtScriptHost::Windows windows;
    windows.parent = this;
    windows.grid = grid_;
    windows.tileSelect = tileSelect_;
    windows.layerChoiceChanged = [this] { syncToolControls(); };
    scriptHost_ = std::make_unique<QtScriptHost>(app_, windows);
    scriptSession_ = std::make_unique<mapcore::ScriptSession>(app_, prompts_, *scriptHost_);
    textEditForm_ = new TTextEditForm(scriptSession_->textWindow(), this);
    scriptHost_->setTextForm(textEditForm_);

    // Every window stays usable while an applet runs, without slowing a tight loop down.
    scriptSession_->engine().onLine([last = std::chrono::steady_clock::time_point{}](int) mutable {
        auto now = std::chrono::steady_clock::now();
        if (now - last < kEventInterval) return;
        last = now;
        QCoreApplication::processEvents();
    });

    actions_.runScript = makeAction(this, "RunScript", tr("Run..."), tr(" Run A Tavric Script Applet."));
    connect(actions_.runScript, &QAction::triggered, this, [this] { runScriptFile(); });
    actions_.runLastScript = makeAction(this, "RunLastScript", tr("Run Last..."),
                                        tr(" Run The Current Tavric Script Applet Again."), {}, QKeySequence(Qt::Key_F9));
    connect(actions_.runLastScript, &QAction::triggered, this, [this] { runLastScript(); });
}

void Twinviewform::addScriptMenu()
{
    QMenu* script = menuBar()->addMenu(tr("Script"));
    script->addAction(actions_.runScript);
    script->addAction(actions_.runLastScript);
}

void Twinviewform::runScriptFile()
{
    if (scriptRunning_) return;
    appbase::FileDialogSpec spec{"Tavric Script Files|*.tav", "tav", app_.folder().scripts()};
    auto chosen = prompts_.openFile(spec);
    if (!chosen) return;
    auto source = readText(*chosen);
    if (!source) return prompts_.showError("Cannot read \"" + chosen->string() + "\"");
    scriptFile_ = *chosen;
    scriptSource_ = std::move(*source);
    runLastScript();
}

void Twinviewform::runLastScript()
{
    auto& session = *scriptSession_;
    if (scriptRunning_) return session.engine().stop();  // the stopped run ends before another starts
    if (scriptSource_.empty()) return runScriptFile();
    std::filesystem::path folder = scriptFile_.parent_path();
    session.engine().setIncludeResolver([folder](const std::string& name) { return readText(folder / name); });
    if (!session.compile(scriptSource_, scriptFile_.filename().string())) return showScriptMessages(tr("Compilation Failed"));

    scriptRunning_ = true;
    auto outcome = session.execute();
    scriptRunning_ = false;
    // The list holds more than "Compilation Successful" and "Execution Complete" when the
    // applet ended in an error or the API reported something.
    if (outcome != mapcore::RunOutcome::Completed || session.console().messages().size() > 2)
        showScriptMessages(fromUtf8(scriptFile_.filename().string()));
}

void Twinviewform::showScriptMessages(const QString& title)
{
    const auto& messages = scriptSession_->console().messages();
    QStringList lines;
    for (const auto& m : messages) lines << fromUtf8(m);
    constexpr qsizetype kShown = 12;
    QMessageBox box(QMessageBox::Information, title, lines.mid(0, kShown).join('\n'), QMessageBox::Ok, this);
    if (lines.size() > kShown) box.setDetailedText(lines.join('\n'));
    box.exec();
}

void Twinviewform::closeEvent(QCloseEvent* event)
{
    closeGuard_->closing(event);  // unsaved changes: ask first, Cancel keeps the program open
    if (event->isAccepted() && scriptRunning_) scriptSession_->engine().stop();  // the applet ends before the program does
}
