// The IDE's caption, line colours and scrolling rule.

#include "ide_rules.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace mapcore {

// Holds the IDE's rules as functions without shared state: each result depends on the arguments
// alone. ScriptIde passes in its file name, breakpoints, current line and editor rows, and applies
// the caption, mark or top row it gets back. Message lines are parsed here into a row and column,
// which ScriptIde then scrolls to.
appbase::FileDialogSpec scriptDialogSpec(const std::filesystem::path& scriptsFolder)
{
    return appbase::FileDialogSpec{"Tavric Script Files|*.tav", "tav", scriptsFolder};
}

std::string ideCaption(const std::filesystem::path& scriptFile, bool running)
{
    std::string caption = kIdeCaption;
    if (!scriptFile.empty()) caption += " - " + scriptFile.filename().string();
    if (running) caption += kRunningSuffix;
    return caption;
}

LineMark lineMark(bool breakpoint, bool current)
{
    if (breakpoint) return current ? LineMark::CurrentBreakpoint : LineMark::Breakpoint;
    return current ? LineMark::Current : LineMark::None;
}

std::optional<LineColours> coloursOf(LineMark mark)
{
    constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;
    switch (mark) {
    case LineMark::Breakpoint: return LineColours{kWhite, kRed};
    case LineMark::Current: return LineColours{kWhite, kBlue};
    case LineMark::CurrentBreakpoint: return LineColours{kRed, kWhite};
    case LineMark::None: break;
    }
    return std::nullopt;
}

int topRowShowing(int row, int topRow, int visibleRows)
{
    // With top row 10 and 20 visible rows, rows 12 to 28 leave the view alone; row 29 gives a new
    // top of 29 - 10 = 19, and row 5 would give -5, which is raised to 1. With fewer than four
    // visible rows the range is empty and the view is recentred every time.
    if (row >= topRow + 2 && row <= topRow + visibleRows - 2) return topRow;
    return std::max(1, row - visibleRows / 2);
}

namespace {

// Reads "<row>:<column>" at `at`, up to `end`.
std::optional<SourcePosition> rowColumnAt(const std::string& text, std::size_t at, char end)
{
    int row = 0, column = 0;
    char colon = 0, last = 0;
    std::istringstream in(text.substr(at));
    // For "12:5): ..." this reads 12, ':', 5 and ')'. Requiring the end character rejects text
    // that merely begins like a position, and a number too large for int fails the read.
    if (!(in >> row >> colon >> column >> last) || colon != ':' || last != end || row < 1) return std::nullopt;
    return SourcePosition{row, std::max(column, 1)};
}

}  // namespace

std::optional<SourcePosition> positionOfMessage(const std::string& message, const std::string& mainFileName)
{
    if (message.starts_with("[")) {
        std::size_t close = message.find("] ");
        if (close == std::string::npos) return std::nullopt;
        std::size_t file = close + 2;
        // The "(" is compared along with the name, so a longer file name that starts with the main
        // file's name does not match. Messages about other files give no position, as their rows
        // mean nothing in this editor.
        if (message.compare(file, mainFileName.size() + 1, mainFileName + "(") != 0) return std::nullopt;
        return rowColumnAt(message, file + mainFileName.size() + 1, ')');
    }
    if (message.starts_with("Runtime Error: ")) {
        // The last " at [" is taken, since the error's own text may contain the same words
        // earlier.
        std::size_t at = message.rfind(" at [");
        return at == std::string::npos ? std::nullopt : rowColumnAt(message, at + 5, ']');
    }
    constexpr std::string_view kInLine = " In Line ";
    if (std::size_t at = message.find(kInLine); at != std::string::npos) {
        int row = 0;
        std::istringstream in(message.substr(at + kInLine.size()));
        // Reading stops at the first character after the digits, so "12: ..." gives row 12; this
        // form has no column, hence column 1.
        if (in >> row && row > 0) return SourcePosition{row, 1};
    }
    return std::nullopt;
}

}  // namespace mapcore
