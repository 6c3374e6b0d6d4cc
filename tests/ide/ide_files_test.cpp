// The IDE's file commands: New, Open, Save, Save As, the save question and the caption
// they leave.

#include "ide_fixture.h"

namespace fs = std::filesystem;
using appbase::Answer;

namespace {
// Returns the bytes as they stand in the file, so line ends and the final newline are part of each
// comparison.
std::string fileText(const fs::path& path)
{
    auto bytes = fileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

TEST_F(IdeTest, StartsWithTheInitialAppletUnmodified)
{
    EXPECT_EQ(editor.content, "Program Applet;\nbegin\nend.");
    EXPECT_FALSE(editor.isModified);
    EXPECT_EQ(ide.caption(), "Tavric Script ");  // as created, until a command recomputes it
    EXPECT_EQ(ide.mainFileName(), "Unnamed");
}

TEST_F(IdeTest, OpenLoadsTheFileAndNamesItInTheCaption)
{
    // Windows line ends and a final line end go in; the editor below holds plain newlines and none
    // after the last line.
    auto path = writeFile("Scripts/room.tav", "begin\r\n  Writeln('room');\r\nend.\r\n");
    idePrompts.openChoices.push_back(path);
    ide.open();
    EXPECT_EQ(idePrompts.lastDialog.filter, "Tavric Script Files|*.tav");
    EXPECT_EQ(idePrompts.lastDialog.initialFolder, dir / "Scripts");
    EXPECT_EQ(editor.content, "begin\n  Writeln('room');\nend.");
    EXPECT_FALSE(editor.isModified);
    EXPECT_EQ(ide.caption(), "Tavric Script - room.tav");
    EXPECT_EQ(ide.mainFileName(), "room.tav");
    // The window records the caption whenever it is told of a change, so its last entry shows that
    // it was told after the new name was in place.
    EXPECT_EQ(window.captions.back(), "Tavric Script - room.tav");
}

TEST_F(IdeTest, OpenOfAnUnreadableFileKeepsTheEditorsText)
{
    editor.type("begin Writeln('precious'); end.");
    // The typed text counts as modified, so open() asks about saving before it shows the dialog.
    // No lets it go on.
    idePrompts.answers.push_back(Answer::No);
    idePrompts.openChoices.push_back(dir / "missing.tav");
    ide.open();
    ASSERT_EQ(idePrompts.errors.size(), 1u);
    EXPECT_NE(idePrompts.errors[0].find("missing.tav"), std::string::npos) << idePrompts.errors[0];
    EXPECT_EQ(editor.content, "begin Writeln('precious'); end.");
    EXPECT_TRUE(editor.isModified);
    // A failed open must not take over the name of the file it couldn't read.
    EXPECT_TRUE(ide.fileName().empty());

    idePrompts.answers.push_back(Answer::No);
    // A folder exists, yet has no text to load, and must end in an error as well. The text is
    // still modified, so the save question needs a second answer.
    idePrompts.openChoices.push_back(dir.path());  // a folder
    ide.open();
    EXPECT_EQ(idePrompts.errors.size(), 2u);
    EXPECT_EQ(editor.content, "begin Writeln('precious'); end.");
}

TEST_F(IdeTest, OpenReadsWindowsScriptsAndDropsAByteOrderMark)
{
    // The byte E9 followed by a quote isn't valid UTF-8, so the file is read as Windows-1252 and
    // the letter reaches the editor as C3 A9.
    idePrompts.openChoices.push_back(writeFile("old.tav", "begin Writeln('Caf\xE9'); end."));  // Windows-1252
    ide.open();
    EXPECT_EQ(editor.content, "begin Writeln('Caf\xC3\xA9'); end.");
    // The literal is split because 'b' and 'e' are hex digits and would otherwise be read as part
    // of the last escape.
    idePrompts.openChoices.push_back(writeFile("bom.tav", "\xEF\xBB\xBF" "begin end."));
    ide.open();
    EXPECT_EQ(editor.content, "begin end.");
}

TEST_F(IdeTest, SaveAsAddsTheExtensionAndSaveWritesUnderTheName)
{
    editor.type("begin\nend.");
    // The chosen name has no extension; ".tav" has to be added before the file is written.
    idePrompts.saveChoices.push_back(dir / "Scripts" / "mine");
    fs::create_directories(dir / "Scripts");
    ide.save();  // no name yet: Save As
    EXPECT_EQ(ide.fileName(), dir / "Scripts" / "mine.tav");
    // Saving adds the newline that the editor's text lacks at its end, the counterpart of open(),
    // which drops it.
    EXPECT_EQ(fileText(dir / "Scripts" / "mine.tav"), "begin\nend.\n");
    EXPECT_FALSE(editor.isModified);
    EXPECT_EQ(ide.caption(), "Tavric Script - mine.tav");

    editor.type("begin\n  Writeln('x');\nend.");
    EXPECT_TRUE(ide.save());
    EXPECT_EQ(idePrompts.saveDialogs, 1);  // asked only the first time
    EXPECT_EQ(fileText(dir / "Scripts" / "mine.tav"), "begin\n  Writeln('x');\nend.\n");
    EXPECT_EQ(entriesIn(dir / "Scripts"), 1);  // no temporary file left beside it

    idePrompts.saveChoices.push_back(dir / "Scripts" / "mine.tav");
    ide.saveAs();  // over the same file: no overwrite question
    // An overwrite question would have been recorded here.
    EXPECT_TRUE(idePrompts.questions.empty());
    EXPECT_EQ(idePrompts.lastDialog.initialFile, dir / "Scripts" / "mine.tav");
}

TEST_F(IdeTest, AFailedSaveLeavesFileTextAndModifiedStateAsTheyWere)
{
    auto path = writeFile("Locked/keep.tav", "old\n");
    idePrompts.openChoices.push_back(path);
    ide.open();
    editor.type("new text");
    // Moving the folder keeps the old file for the check below, and a plain file then takes the
    // folder's name, so no path through it can be written.
    fs::rename(dir / "Locked", dir / "Moved");
    writeFile("Locked", "a file where the folder was");  // nothing can be written there now
    EXPECT_FALSE(ide.save());
    EXPECT_EQ(idePrompts.errors.size(), 1u);
    EXPECT_EQ(fileText(dir / "Moved" / "keep.tav"), "old\n");
    EXPECT_TRUE(editor.isModified);
    EXPECT_EQ(editor.content, "new text");

    idePrompts.saveChoices.push_back(dir / "Locked" / "other.tav");
    EXPECT_FALSE(ide.saveAs());
    // fileName() still gives the path that was opened, although the dialog had already returned
    // another one.
    EXPECT_EQ(ide.fileName(), path);  // the name changes only with a written file
    EXPECT_EQ(ide.caption(), "Tavric Script - keep.tav");

    idePrompts.answers.push_back(Answer::Yes);  // save now? the save fails: New must not go on
    ide.newScript();
    EXPECT_EQ(editor.content, "new text");
    // One error each from save(), saveAs() and the save that newScript() tried.
    EXPECT_EQ(idePrompts.errors.size(), 3u);
}

// The save question of New, Open and Run..., each answer.
TEST_F(IdeTest, SaveQuestionBranches)
{
    const std::string typed = "begin Writeln('typed'); end.";
    // goesOn tells whether New may replace the text. Only a cancelled question and a cancelled
    // Save As dialog hold it back.
    struct Case {
        const char* name;
        Answer answer;
        std::optional<fs::path> saveChoice;  // the Save As dialog, when Yes asks for a name
        bool goesOn;
    };
    fs::create_directories(dir / "Scripts");
    for (const Case& c : {Case{"cancel", Answer::Cancel, {}, false}, Case{"no", Answer::No, {}, true},
                          Case{"yes, saved", Answer::Yes, dir / "Scripts" / "saved.tav", true},
                          Case{"yes, dialog cancelled", Answer::Yes, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        // The cancelled cases leave typed text marked as modified. Clearing the mark lets the
        // first newScript() start each case with an unnamed, fresh editor and without a question.
        editor.isModified = false;
        ide.newScript();  // an unmodified editor asks nothing
        idePrompts.questions.clear();
        editor.type(typed);
        idePrompts.answers.push_back(c.answer);
        // Queued only where the dialog will appear, since an unused choice would be taken by a
        // later case. An empty choice stands for a cancelled dialog.
        if (c.answer == Answer::Yes) idePrompts.saveChoices.push_back(c.saveChoice);
        ide.newScript();
        // Exactly one question: saving to the new name asks nothing further.
        EXPECT_EQ(idePrompts.questions, std::vector<std::string>{"File has not been saved, save now?"});
        if (c.goesOn) {
            EXPECT_EQ(editor.content, "Program Applet;\nbegin\nend.");
            EXPECT_FALSE(editor.isModified);
            EXPECT_EQ(ide.caption(), "Tavric Script");
            EXPECT_TRUE(ide.fileName().empty());
        } else {
            EXPECT_EQ(editor.content, typed);
            EXPECT_TRUE(editor.isModified);
        }
        // The typed text must be in the file, although the editor already holds the new applet.
        if (c.saveChoice) {
            EXPECT_EQ(fileText(*c.saveChoice), typed + "\n");
        }
    }
}

TEST_F(IdeTest, NewForgetsTheUndoHistoryAndTheBreakpoints)
{
    editor.caret = 2;
    ide.toggleBreakpoint();
    // The fake editor counts each replaced text as one undo reset, so New has to replace the text
    // exactly once. Setting a breakpoint doesn't mark it as modified, so no answer is queued.
    int resets = editor.undoResets;
    ide.newScript();
    EXPECT_EQ(editor.undoResets, resets + 1);
    EXPECT_TRUE(ide.breakpoints().empty());
}
