#pragma once
// The script IDE without its window: the editor's file commands with their save question,
// compiling and running applets with the messages list and output pane, the debugger's
// pause, steps and breakpoints, and the main window's Run commands. The window shows what
// this reports and hands every command to it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "appbase/prompts.h"
#include "mapcore/api/script_session.h"
#include "mapcore/ide/event_pacer.h"
#include "mapcore/ide/ide_rules.h"
#include "mapcore/ide/ide_views.h"

namespace mapcore {

// How often a running applet lets the windows handle their events.
inline constexpr std::chrono::milliseconds kEventInterval{15};

class ScriptIde {
public:
    struct Parts {
        AppState& app;
        ScriptHost& host;                 // the applets' dialogs and the map view
        appbase::Prompts& appletPrompts;  // questions of the commands that applets perform
        appbase::Prompts& prompts;        // the IDE's own questions, dialogs and errors
        SourceEditor& editor;
        IdeWindow& window;
    };
    // Puts the initial text into the editor. Every part must outlive the IDE.
    explicit ScriptIde(Parts parts);
    ~ScriptIde();
    ScriptIde(const ScriptIde&) = delete;
    ScriptIde& operator=(const ScriptIde&) = delete;

    ScriptSession& session() { return session_; }
    const std::string& caption() const { return caption_; }
    // The script's file, empty for a new script.
    const std::filesystem::path& fileName() const { return fileName_; }
    // The main file's name for the engine: the file name without folder, or "Unnamed".
    std::string mainFileName() const;

    // ---- File and the save question
    void newScript();
    void open();
    // True when the text was written.
    bool save();
    bool saveAs();
    // Asks "File has not been saved, save now?" for a modified editor; true when the
    // command may go on.
    bool saveQuestion();

    // ---- Script
    void play();
    void pause();
    void stepOver();
    void traceInto();
    void stop();
    void compile();
    void decompile();
    void toggleBreakpoint();
    void clearAllBreakpoints();
    // Puts the caret where line `index` of the messages list points, if anywhere.
    void goToMessage(std::size_t index);

    // ---- the main window's Script menu
    void runFile();  // "Run..."
    void runLast();  // "Run Last..."

    // ---- what the window shows
    // An applet runs: from the start of its execution to its end, paused or not.
    bool running() const { return phase_ == Phase::Running; }
    bool paused() const;
    bool compiling() const { return phase_ == Phase::Compiling; }
    // The row where the applet is paused in the editor's text; 0 when there is none.
    int currentLine() const { return currentLine_; }
    const std::set<int>& breakpoints() const { return breakpoints_; }
    LineMark lineMarkOf(int row) const;
    // The declaration of the API routine or built-in named `word`, for context help.
    std::optional<std::string> declarationOf(std::string_view word);

private:
    enum class Phase { Idle, Compiling, Running };

    void attachEngineEvents();
    bool loadFile(const std::filesystem::path& path);
    bool writeTo(const std::filesystem::path& path);
    void recomputeCaption();
    void setCurrentLine(int row);
    void showLine(int row);
    void syncBreakpoints();

    bool compileText();
    // Runs the compiled applet, and again as long as "Run Last..." asked for it meanwhile.
    void execute();
    void onPaused(int row);
    void onIdle();
    void onRunEnded();

    AppState& app_;
    ScriptHost& host_;
    appbase::Prompts& prompts_;
    SourceEditor& editor_;
    IdeWindow& window_;
    ScriptSession session_;
    EventPacer pacer_{kEventInterval};

    std::filesystem::path fileName_;
    std::string caption_ = kIdeInitialCaption;
    std::string compiledMainName_ = kUnnamedScript;  // the main file of the compiled program
    std::set<int> breakpoints_;
    Phase phase_ = Phase::Idle;
    int currentLine_ = 0;
    bool resumeRequest_ = false;
    bool rerunRequest_ = false;  // "Run Last..." during a run: run again once the stopped run has ended
};

}  // namespace mapcore
