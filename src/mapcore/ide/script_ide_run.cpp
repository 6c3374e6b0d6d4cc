// The script IDE's Script commands: compiling, running and debugging applets, with the
// engine's events that keep every window usable and show where a paused applet stands.

#include "script_ide.h"

#include <functional>

#include "mapcore/api/text_window.h"
#include "mapcore/ide/script_files.h"

namespace mapcore {

namespace {

// Puts a phase back when the command that set it ends, also by an exception.
struct PhaseGuard {
    std::function<void()> end;
    ~PhaseGuard() { end(); }
};

}  // namespace

void ScriptIde::attachEngineEvents()
{
    auto& engine = session_.engine();
    // Includes are looked up beside the script's file, or in the program folder for a
    // script without one.
    engine.setIncludeResolver([this](const std::string& name) {
        auto folder = fileName_.empty() ? app_.folder().root() : fileName_.parent_path();
        return tavric::readSourceFile(folder / name, session_.engine().limits().maxIncludeBytes);
    });
    engine.onLine([this](int) {
        if (pacer_.due()) window_.processEvents();
    });
    engine.onPause([this](int row, tavric::PauseReason) { onPaused(row); });
    engine.onIdle([this] { onIdle(); });
    engine.onAfterExecute([this] { onRunEnded(); });
}

bool ScriptIde::paused() const
{
    return running() && session_.engine().state() == tavric::RunState::Paused;
}

// ---------------------------------------------------------------- compiling and running

bool ScriptIde::compileText()
{
    phase_ = Phase::Compiling;
    window_.runStateChanged();
    PhaseGuard guard{[this] {
        phase_ = Phase::Idle;
        window_.runStateChanged();
    }};
    compiledMainName_ = mainFileName();
    syncBreakpoints();
    if (session_.compile(editor_.text(), compiledMainName_)) return true;
    // The caret goes to the first error in the editor's text.
    const auto& messages = session_.console().messages();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (positionOfMessage(messages[i], compiledMainName_)) {
            goToMessage(i);
            break;
        }
    }
    return false;
}

void ScriptIde::execute()
{
    for (;;) {
        phase_ = Phase::Running;
        resumeRequest_ = false;
        recomputeCaption();
        window_.runStateChanged();
        {
            PhaseGuard guard{[this] {
                pacer_.stop();
                if (running()) onRunEnded();  // the engine did not get as far as its end event
            }};
            pacer_.start();
            session_.execute();
        }
        // "Run Last..." during the run stopped it: the new run starts now that it has ended.
        if (!rerunRequest_) return;
        rerunRequest_ = false;
        if (!compileText()) return window_.showIde();
    }
}

void ScriptIde::onRunEnded()
{
    phase_ = Phase::Idle;
    resumeRequest_ = false;
    recomputeCaption();
    setCurrentLine(0);
    window_.runStateChanged();
}

void ScriptIde::onPaused(int row)
{
    // The editor shows the main file only: a pause inside an include marks no line.
    bool inEditor = session_.engine().currentFile() == compiledMainName_;
    if (inEditor) showLine(row);
    setCurrentLine(inEditor ? row : 0);
    window_.runStateChanged();
}

void ScriptIde::onIdle()
{
    window_.waitForEvents();
    auto& engine = session_.engine();
    if (resumeRequest_) {
        resumeRequest_ = false;
        engine.resume();
    }
    // Resumed, stepped or stopped: the applet no longer stands at the marked line.
    if (engine.state() != tavric::RunState::Paused) {
        setCurrentLine(0);
        window_.runStateChanged();
    }
}

// ---------------------------------------------------------------- Script commands

void ScriptIde::compile()
{
    if (phase_ == Phase::Idle) compileText();
}

void ScriptIde::play()
{
    if (running()) {
        if (paused()) resumeRequest_ = true;  // the idle handler resumes the applet
    } else if (phase_ == Phase::Idle && compileText()) {
        execute();
    }
    host_.repaintMapNow();
}

void ScriptIde::pause()
{
    if (running() && !paused()) session_.engine().pause();
}

void ScriptIde::stepOver()
{
    if (running()) return session_.engine().stepOver();
    if (phase_ != Phase::Idle || !compileText()) return;
    session_.engine().stepInto();  // stop at the applet's first line
    execute();
}

void ScriptIde::traceInto()
{
    if (running()) return session_.engine().stepInto();
    stepOver();
}

void ScriptIde::stop()
{
    if (!running()) return;
    rerunRequest_ = false;
    resumeRequest_ = false;
    session_.engine().stop();
}

void ScriptIde::decompile()
{
    if (phase_ != Phase::Idle || !compileText()) return;
    auto& console = session_.console();
    console.clearOutput();
    for (auto& line : splitLines(session_.engine().disassemble())) console.addOutput(std::move(line));
}

// ---------------------------------------------------------------- the main window's Script menu

void ScriptIde::runFile()
{
    if (phase_ == Phase::Compiling || !saveQuestion()) return;
    auto chosen = prompts_.openFile(scriptDialogSpec(app_.folder().scripts()));
    if (chosen && loadFile(*chosen)) runLast();
}

void ScriptIde::runLast()
{
    if (phase_ == Phase::Compiling) return;
    if (running()) {
        // The new run must not begin while the stopped one is still executing: the frame
        // that runs it starts the new run once it has ended.
        session_.engine().stop();
        resumeRequest_ = false;
        rerunRequest_ = true;
        return;
    }
    if (!compileText()) return window_.showIde();
    execute();
}

}  // namespace mapcore
