// The fake editor and window around the script IDE's controller.

#include "ide_fixture.h"

#include <fstream>

IdeTest::IdeTest() : ide({app, host, prompts, idePrompts, editor, window})
{
    // Set after ide is constructed, because the callback uses it. The window calls it at each
    // caption change.
    window.captionOf = [this] { return ide.caption(); };
    window.unexpectedWait = [this] {
        ADD_FAILURE() << "the applet waits at line " << ide.currentLine() << " with nothing left to do";
        // Stopping the applet ends the wait, so the test fails instead of hanging.
        ide.stop();
    };
}

std::filesystem::path IdeTest::writeFile(const std::string& name, const std::string& text)
{
    auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends and single bytes exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<mapcore::LineMark> IdeTest::marks(int rows)
{
    std::vector<mapcore::LineMark> result;
    // Rows count from 1, so row 1 is at index 0.
    for (int row = 1; row <= rows; ++row) result.push_back(ide.lineMarkOf(row));
    return result;
}
