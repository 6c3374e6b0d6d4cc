// The Text window as applets use it: writing, captions, opening and saving files.

#include "api_fixture.h"

#include <fstream>

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Runs applets that write to the session's Text window, then checks the window's lines and the
// files on disk. The window belongs to the session, so its lines, caption and visibility carry
// over from one run to the next. Paths are pasted into the applet source as quoted Pascal strings.
// Failed file calls are reported with their line number and the applet goes on, which lets one
// script collect several failures.
std::string pascalString(const fs::path& p) { return "'" + p.string() + "'"; }

// Copies the file's bytes one for one, so the exact line breaks can be compared.
std::string fileText(const fs::path& p)
{
    auto bytes = fileBytes(p);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

TEST_F(ApiTest, TextWindowCollectsLinesAndCaptions)
{
    auto& text = session.textWindow();
    EXPECT_EQ(text.caption(), "TextEditForm");
    outputOf(
        "begin\n"
        "  TextWriteln('first'); TextWriteln(''); TextWriteln('third');\n"
        "  TextShow;\n"
        "  TextEdit('');\n"
        "  TextEdit('Report');\n"
        "  TextSetCaption('');\n"
        "end.");
    // An empty string still adds a line of its own.
    EXPECT_EQ(text.lines(), (Lines{"first", "", "third"}));
    // TextEdit('') falls back to the caption "Text", whereas TextSetCaption('') really leaves the
    // caption empty.
    EXPECT_EQ(host.textEditCaptions, (Lines{"Text", "Report"}));
    EXPECT_EQ(text.caption(), "");
    EXPECT_TRUE(text.visible());
    outputOf("begin TextHide; TextClr; end.");
    EXPECT_FALSE(text.visible());
    EXPECT_TRUE(text.lines().empty());
}

TEST_F(ApiTest, TextSaveWritesAndTextOpenReadsBack)
{
    auto file = dir / "notes.txt";
    // The line 'gone' is written after the save and must vanish, which shows that TextOpen
    // replaces the text and does not append to it.
    auto out = outputOf(
        "begin\n"
        "  TextWriteln('alpha'); TextWriteln('beta');\n"
        "  TextSave(" + pascalString(file) + ");\n"
        "  TextClr; TextWriteln('gone');\n"
        "  TextOpen(" + pascalString(file) + ");\n"
        "end.");
    // The last line gets a line break too, and reading the file back does not turn that into an
    // extra empty line.
    EXPECT_EQ(fileText(file), "alpha\nbeta\n");
    EXPECT_EQ(session.textWindow().lines(), (Lines{"alpha", "beta"}));

    // Lines end in CR LF, LF or CR alike.
    std::ofstream(dir / "mixed.txt", std::ios::binary) << "one\r\ntwo\rthree\n\nfive";
    outputOf("begin TextOpen(" + pascalString(dir / "mixed.txt") + "); end.");
    // CR LF counts as one break, the two LFs in a row give the empty line, and "five" counts
    // although nothing ends it.
    EXPECT_EQ(session.textWindow().lines(), (Lines{"one", "two", "three", "", "five"}));
}

TEST_F(ApiTest, TextSaveOfAnEmptyTextDeletesTheFile)
{
    auto file = dir / "old.txt";
    std::ofstream(file) << "old contents\n";
    // The second TextSave names a file that never existed: there is nothing to delete, and that is
    // no error.
    auto r = run("begin TextClr; TextSave(" + pascalString(file) + "); TextSave(" + pascalString(dir / "never.txt") + "); end.");
    EXPECT_TRUE(r.reports.empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "never.txt"));
}

TEST_F(ApiTest, TextSaveFailuresAreReported)
{
    // The inner folder keeps "folder" from being empty. An empty directory could be removed like a
    // file, and then the last TextSave, which deletes, would not fail.
    fs::create_directories(dir / "folder" / "inside");
    int entries = entriesIn(dir.path());
    auto r = run(
        "begin\n"
        "  TextWriteln('new');\n"
        "  TextSave(" + pascalString(dir / "folder") + ");\n"
        "  TextSave(" + pascalString(dir / "missing" / "x.txt") + ");\n"
        "  TextSave('');\n"
        "  TextClr;\n"
        "  TextSave(" + pascalString(dir / "folder") + ");\n"
        "end.");
    ASSERT_EQ(r.reports.size(), 4u);
    // Only the start is compared, because the rest quotes a temporary path.
    EXPECT_EQ(r.reports[0].rfind("Error Saving File In Line 3: TextSave(", 0), 0u) << r.reports[0];
    EXPECT_EQ(r.reports[2], "Error Saving File In Line 5: TextSave('');");
    EXPECT_EQ(r.reports[3].rfind("Error Saving File In Line 7: ", 0), 0u) << r.reports[3];
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
    EXPECT_EQ(entriesIn(dir.path()), entries);  // no temporary file is left behind
}

TEST_F(ApiTest, TextOpenOfAMissingOrHugeFileClearsAndReports)
{
    auto huge = dir / "huge.bin";
    {
        std::ofstream out(huge, std::ios::binary);
        // Writing one byte at offset kTextFileLimit makes the file kTextFileLimit + 1 bytes long.
        // The enclosing block closes it before the applet opens it.
        out.seekp(static_cast<std::streamoff>(mapcore::kTextFileLimit));  // one byte over the limit
        out.put('x');
    }
    auto r = run(
        "begin\n"
        "  TextWriteln('kept?');\n"
        "  TextOpen(" + pascalString(dir / "none.txt") + ");\n"
        "  TextWriteln('again');\n"
        "  TextOpen(" + pascalString(huge) + ");\n"
        "  TextOpen(" + pascalString(dir.path()) + ");\n"
        "end.");
    ASSERT_EQ(r.reports.size(), 3u);
    EXPECT_EQ(r.reports[0].rfind("File Not Found In Line 3: TextOpen(", 0), 0u) << r.reports[0];
    EXPECT_EQ(r.reports[1].rfind("File Not Found In Line 5: ", 0), 0u) << r.reports[1];
    // A failed open also clears the window, so neither 'kept?' nor 'again' is left.
    EXPECT_TRUE(session.textWindow().lines().empty());
}
