#pragma once
// The script IDE's fixed texts and the small rules its window follows: the caption, the
// colours of marked lines and where the editor scrolls to show the executing line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "appbase/prompts.h"

namespace mapcore {

// The caption the window is created with, until a command recomputes it.
inline constexpr const char* kIdeInitialCaption = "Tavric Script ";
inline constexpr const char* kIdeCaption = "Tavric Script";
inline constexpr const char* kRunningSuffix = " (Running)";
inline constexpr const char* kSaveScriptQuestion = "File has not been saved, save now?";
// The main file's name for the engine while the script has no file.
inline constexpr const char* kUnnamedScript = "Unnamed";
// The text of New, and of the editor at start.
inline constexpr const char* kInitialScript = "Program Applet;\nbegin\nend.";

// The open and save dialogs of scripts, starting in the program's Scripts folder.
appbase::FileDialogSpec scriptDialogSpec(const std::filesystem::path& scriptsFolder);

// "Tavric Script", " - " and the file name without folder when there is one, and
// " (Running)" while an applet runs.
std::string ideCaption(const std::filesystem::path& scriptFile, bool running);

// How a line of the editor is marked.
enum class LineMark { None, Breakpoint, Current, CurrentBreakpoint };
LineMark lineMark(bool breakpoint, bool current);

struct LineColours {
    std::uint32_t text = 0;        // 0xRRGGBB
    std::uint32_t background = 0;
};
// Breakpoint white on red, current line white on blue, both red on white. Nothing for an
// unmarked line: it keeps the editor's own colours.
std::optional<LineColours> coloursOf(LineMark mark);

// The editor's new top row so that `row` shows: unchanged while the row lies from two
// rows below the top to two rows above the bottom, otherwise the row in the middle.
int topRowShowing(int row, int topRow, int visibleRows);

// Where a line of the messages list points in the main file: a compiler message of that
// file ("[Error] room.tav(12:5): ..."), a runtime error ("... at [12:5] bytecode ...") or a
// report of the API ("... In Line 12: ..."). Nothing for other lines.
struct SourcePosition {
    int row = 0;
    int column = 1;
};
std::optional<SourcePosition> positionOfMessage(const std::string& message, const std::string& mainFileName);

}  // namespace mapcore
