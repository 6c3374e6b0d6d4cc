// The IDE's caption, line colours and scrolling rule.

#include "ide_rules.h"

#include <algorithm>

namespace mapcore {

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
    if (row >= topRow + 2 && row <= topRow + visibleRows - 2) return topRow;
    return std::max(1, row - visibleRows / 2);
}

}  // namespace mapcore
