// The script IDE's file commands, its save question, the breakpoints and what the window
// shows of them.

#include "script_ide.h"

#include <algorithm>
#include <cctype>

#include "appbase/file_io.h"
#include "mapcore/ide/script_files.h"

namespace mapcore {

// Connects the source editor, the prompts and the script engine's session for the IDE's file
// commands, breakpoints and messages. Commands that replace the text first pass saveQuestion, then
// change the editor, the file name and the breakpoints together, and finish by recomputing the
// caption. The row set breakpoints_ is the master copy; syncBreakpoints must follow every change
// to it, so that the engine agrees with what the editor marks.
ScriptIde::ScriptIde(Parts parts)
    : app_(parts.app), host_(parts.host), prompts_(parts.prompts), editor_(parts.editor), window_(parts.window),
      session_(parts.app, parts.appletPrompts, parts.host)
{
    attachEngineEvents();
    editor_.replaceText(kInitialScript);
    // The initial text counts as unmodified, so closing or replacing an untouched script asks
    // nothing.
    editor_.setModified(false);
}

ScriptIde::~ScriptIde()
{
    // Joins the ticker thread first. The handlers are then cleared while session_ still exists, so
    // the engine has no callback left into an IDE that is being destroyed.
    pacer_.stop();
    auto& engine = session_.engine();
    engine.onLine(nullptr);
    engine.onPause(nullptr);
    engine.onIdle(nullptr);
    engine.onAfterExecute(nullptr);
}

std::string ScriptIde::mainFileName() const { return fileName_.empty() ? kUnnamedScript : fileName_.filename().string(); }

void ScriptIde::recomputeCaption()
{
    // Must be called whenever the file name or the run state changes; the caption is stored before
    // the window is told, so it can read the new one.
    caption_ = ideCaption(fileName_, running());
    window_.captionChanged();
}

// ---------------------------------------------------------------- File

bool ScriptIde::saveQuestion()
{
    // The result tells whether the caller may discard the text. Yes passes on the outcome of save,
    // so a cancelled file dialog or a failed write also stops the caller.
    if (!editor_.modified()) return true;
    switch (prompts_.ask(kSaveScriptQuestion, appbase::Buttons::YesNoCancel)) {
    case appbase::Answer::Yes: return save();  // a failed or cancelled save keeps the text
    case appbase::Answer::No: return true;
    case appbase::Answer::Cancel: break;
    }
    return false;
}

void ScriptIde::newScript()
{
    if (!saveQuestion()) return;
    editor_.replaceText(kInitialScript);
    editor_.setModified(false);
    fileName_.clear();
    breakpoints_.clear();
    syncBreakpoints();
    recomputeCaption();
}

void ScriptIde::open()
{
    if (!saveQuestion()) return;
    if (auto chosen = prompts_.openFile(scriptDialogSpec(app_.folder().scripts()))) loadFile(*chosen);
}

// Replaces the text without asking about unsaved changes; open asks before it gets here, and any
// other caller has to do the same.
bool ScriptIde::loadFile(const std::filesystem::path& path)
{
    // Read first: a file that cannot be read leaves the editor as it was.
    std::string text;
    try {
        text = readScriptFile(path);
    } catch (const appbase::FileError& e) {
        prompts_.showError(e.what());
        return false;
    }
    editor_.replaceText(text);
    editor_.setModified(false);
    fileName_ = path;
    // The rows belonged to the previous text and would mark unrelated lines in the new one.
    breakpoints_.clear();
    syncBreakpoints();
    recomputeCaption();
    return true;
}

bool ScriptIde::save() { return fileName_.empty() ? saveAs() : writeTo(fileName_); }

bool ScriptIde::saveAs()
{
    auto spec = scriptDialogSpec(app_.folder().scripts());
    spec.initialFile = fileName_;
    auto chosen = prompts_.saveFile(spec);
    if (!chosen) return false;
    auto path = appbase::withDefaultExtension(*chosen, spec);
    // The new name is adopted only after the write succeeds, so after a failure Save still goes to
    // the previous file.
    if (!writeTo(path)) return false;
    fileName_ = path;
    recomputeCaption();
    return true;
}

bool ScriptIde::writeTo(const std::filesystem::path& path)
{
    try {
        writeScriptFile(path, editor_.text());
    } catch (const appbase::FileError& e) {
        prompts_.showError(e.what());
        return false;
    }
    // Reached only after a successful write; a failed one leaves the text modified and the save
    // question still asks.
    editor_.setModified(false);
    return true;
}

// ---------------------------------------------------------------- breakpoints and marks

void ScriptIde::toggleBreakpoint()
{
    int row = editor_.caretRow();
    // erase returns the number of rows removed, so 0 means the row had no breakpoint and gets one
    // now.
    if (!breakpoints_.erase(row)) breakpoints_.insert(row);
    syncBreakpoints();
    editor_.repaintMarks();
}

void ScriptIde::clearAllBreakpoints()
{
    breakpoints_.clear();
    syncBreakpoints();
    editor_.repaintMarks();
}

// The engine holds the breakpoints of the main file it compiled last; a running applet
// sees a change at once.
void ScriptIde::syncBreakpoints()
{
    auto& engine = session_.engine();
    // Clearing first also removes breakpoints that are no longer in the set. They are set under
    // the name used at compilation, which can differ from fileName_ after Save As.
    engine.clearAllBreakpoints();
    for (int row : breakpoints_) engine.setBreakpoint(compiledMainName_, row);
}

LineMark ScriptIde::lineMarkOf(int row) const
{
    // A current line of 0 or below means that no line is executing.
    return lineMark(breakpoints_.count(row) > 0, currentLine_ > 0 && row == currentLine_);
}

void ScriptIde::goToMessage(std::size_t index)
{
    const auto& messages = session_.console().messages();
    if (index >= messages.size()) return;
    if (auto position = positionOfMessage(messages[index], compiledMainName_)) {
        // showLine leaves the caret in column 1, so the exact column has to be set after it.
        showLine(position->row);
        editor_.putCaret(position->row, position->column);
    }
}

void ScriptIde::setCurrentLine(int row)
{
    currentLine_ = row;
    editor_.repaintMarks();
}

void ScriptIde::showLine(int row)
{
    editor_.setTopRow(topRowShowing(row, editor_.topRow(), editor_.visibleRows()));
    editor_.putCaret(row, 1);
}

std::optional<std::string> ScriptIde::declarationOf(std::string_view word)
{
    auto lower = [](std::string_view s) {
        std::string l(s);
        // The characters go through unsigned char because tolower is undefined for negative
        // values.
        std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return l;
    };
    const std::string wanted = lower(word);
    if (wanted.empty()) return std::nullopt;
    for (const auto& entry : session_.engine().hostFunctions()) {
        const std::string& declaration = entry.declaration;
        std::size_t start = declaration.find(' ');
        if (start == std::string::npos) continue;
        // In "procedure Beep;" the space is at 9 and the ";" at 14, so the name is the 14 - 9 - 1
        // = 4 characters from 10. If no delimiter follows, the count becomes huge and substr takes
        // the rest of the declaration.
        std::size_t end = declaration.find_first_of("(:; ", start + 1);
        if (lower(declaration.substr(start + 1, end - start - 1)) == wanted) return declaration;
    }
    return std::nullopt;
}

}  // namespace mapcore
