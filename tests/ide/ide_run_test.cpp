// Compiling and running applets from the IDE and from the main window's Script menu: the
// messages list, the output pane, the caption during the run, includes and stopping.

#include "ide_fixture.h"

using Messages = std::vector<std::string>;

TEST_F(IdeTest, PlayOnTheInitialTextCompilesAndRuns)
{
    // The run is over when play() returns, so the messages and output can be checked directly
    // afterwards.
    ide.play();
    EXPECT_EQ(messages(), (Messages{"Compilation Successful", "Execution Complete"}));
    EXPECT_TRUE(output().empty());
    EXPECT_EQ(host.repaints, 1);  // Play repaints the map view afterwards
    EXPECT_FALSE(ide.running());
}

TEST_F(IdeTest, EachRunClearsTheOutputPaneAndEachCompileTheMessages)
{
    editor.type("begin\n  Writeln('one');\n  Writeln('two');\n  Writeln('three');\nend.");
    ide.play();
    EXPECT_EQ(output(), (Messages{"one", "two", "three"}));
    ide.play();
    // Six lines here would mean that the second run had added to the first one's output.
    EXPECT_EQ(output(), (Messages{"one", "two", "three"}));
    EXPECT_EQ(messages(), (Messages{"Compilation Successful", "Execution Complete"}));

    ide.compile();  // compiling alone leaves the output pane
    EXPECT_EQ(messages(), Messages{"Compilation Successful"});
    // These are the three lines of the last run, since compile() executes nothing.
    EXPECT_EQ(output().size(), 3u);
}

TEST_F(IdeTest, CompileErrorsInTheEnginesFullTextForm)
{
    editor.type("begin\n  Foo;\nend.");
    ide.play();
    // A script without a file is reported as Unnamed. Rows and columns count from 1, so Foo after
    // two spaces on the second line is at 2:3.
    EXPECT_EQ(messages(), Messages{"[Error] Unnamed(2:3): Unknown identifier 'Foo'"});
    EXPECT_FALSE(ide.running());

    // The chosen name has no extension; the message further down says broken.tav, so saving adds
    // it.
    idePrompts.saveChoices.push_back(dir / "broken");
    ide.saveAs();
    ide.compile();
    EXPECT_EQ(messages(), Messages{"[Error] broken.tav(2:3): Unknown identifier 'Foo'"});
    EXPECT_EQ(window.showIdeCalls, 0);  // the IDE's own commands need not show it
}

TEST_F(IdeTest, DivisionByZeroOnLineFourGivesTheRuntimeErrorLine)
{
    editor.type("var a, b: Integer;\nbegin\n  a := 0;\n  b := 10 div a;\n  Writeln('not reached');\nend.");
    ide.play();
    // The size is asserted because the next lines index both entries.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], "Compilation Successful");
    const std::string& error = messages()[1];
    // rfind with start 0 can match only at the beginning, which makes it a prefix test. The column
    // and the bytecode offset are left open, so only the line number and the shape of the message
    // are fixed.
    EXPECT_EQ(error.rfind("Runtime Error: ", 0), 0u) << error;
    EXPECT_NE(error.find(" at [4:"), std::string::npos) << error;
    EXPECT_NE(error.find("] bytecode pos:0:"), std::string::npos) << error;
    EXPECT_TRUE(output().empty());
}

TEST_F(IdeTest, CaptionShowsTheRunWhileItLasts)
{
    editor.type("var i: Integer;\nbegin\n  while True do i := i + 1;\nend.");
    std::string during;
    // The script loops forever, so this callback must call stop(), or play() would never return.
    // It reads the caption first, while the run is still on.
    window.whileRunning = [&] {
        during = ide.caption();
        ide.stop();
    };
    ide.play();
    EXPECT_EQ(during, "Tavric Script (Running)");
    EXPECT_EQ(ide.caption(), "Tavric Script");
    EXPECT_FALSE(ide.running());
}

TEST_F(IdeTest, StopEndsARunawayLoopWithoutACompletionMessage)
{
    editor.type("begin\n  repeat\n  until False;\nend.");
    window.whileRunning = [&] {
        EXPECT_TRUE(ide.running());
        ide.stop();
    };
    ide.play();
    EXPECT_GE(window.processEventsCalls, 1);  // the windows got their events during the loop
    // A stopped run leaves just the compiler's message; Execution Complete is kept for scripts
    // that reach their end.
    EXPECT_EQ(messages(), Messages{"Compilation Successful"});
    EXPECT_FALSE(ide.running());
}

TEST_F(IdeTest, CommandsThatWouldCompileDoNothingDuringARun)
{
    editor.type("begin\n  while True do ;\nend.");
    window.whileRunning = [&] {
        // The new text differs from the running script, so a command that did compile or run it
        // would leave traces in the output pane.
        editor.type("begin Writeln('other'); end.");
        ide.compile();
        ide.decompile();
        ide.play();  // acts on the running applet: nothing to resume
        EXPECT_EQ(messages(), Messages{"Compilation Successful"});
        ide.stop();
    };
    ide.play();
    // A successful compile() would give the same single message as before, so the messages alone
    // prove little. Output from the second text or a disassembly would show up here.
    EXPECT_TRUE(output().empty());
}

TEST_F(IdeTest, RunLastWithACompileErrorShowsTheIde)
{
    editor.type("begin\n  x := 1;\nend.");
    // The variable x is never declared, so compilation fails and nothing runs. The IDE is shown so
    // that the error can be seen.
    ide.runLast();
    EXPECT_EQ(window.showIdeCalls, 1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("Unknown identifier 'x'"), std::string::npos);
    EXPECT_EQ(host.repaints, 0);  // the Script menu's runs leave the repaint to the applet

    editor.type("begin Writeln('fixed'); end.");
    ide.runLast();
    // The count stays at 1 because a run that compiles does not bring up the IDE.
    EXPECT_EQ(window.showIdeCalls, 1);
    EXPECT_EQ(output(), Messages{"fixed"});
}

TEST_F(IdeTest, RunAsksTheSaveQuestionLoadsTheFileAndRunsIt)
{
    auto path = writeFile("Scripts/hello.tav", "begin Writeln('hello'); end.");
    editor.type("begin end.");
    // Cancel at the save question ends the command before the open dialog, so no file choice is
    // queued yet.
    idePrompts.answers.push_back(appbase::Answer::Cancel);
    ide.runFile();
    EXPECT_EQ(idePrompts.openDialogs, 0);
    EXPECT_TRUE(messages().empty());

    // No discards the edited text and goes on to the dialog, which then supplies the file.
    idePrompts.answers.push_back(appbase::Answer::No);
    idePrompts.openChoices.push_back(path);
    ide.runFile();
    EXPECT_EQ(editor.content, "begin Writeln('hello'); end.");
    EXPECT_EQ(ide.caption(), "Tavric Script - hello.tav");
    EXPECT_EQ(output(), Messages{"hello"});
    EXPECT_EQ(window.showIdeCalls, 0);

    // No answer is queued for this call, because the text has not changed since it was loaded and
    // no save question is expected. The messages checked below are still those of the previous
    // run.
    idePrompts.openChoices.push_back(std::nullopt);  // the dialog cancelled: nothing runs
    ide.runFile();
    EXPECT_EQ(messages(), (Messages{"Compilation Successful", "Execution Complete"}));
}

TEST_F(IdeTest, RunLastDuringARunStartsOnlyOnceTheStoppedRunHasEnded)
{
    editor.type("begin\n  Writeln('first');\n  while True do ;\nend.");
    int runsSeen = 0;
    window.whileRunning = [&] {
        // The second run may reach this callback too; without the guard it would queue yet another
        // run.
        if (++runsSeen > 1) return;
        editor.type("begin Writeln('second'); end.");
        // The call returns while the first applet is still on the stack. It asks that run to stop
        // and leaves the new one waiting, and the outer play() carries it out before returning.
        ide.runLast();  // from the main window, while the first run loops
        EXPECT_TRUE(ide.running());
        EXPECT_EQ(output(), Messages{"first"});  // nothing of the second run yet
    };
    ide.play();
    EXPECT_EQ(output(), Messages{"second"});
    // Just one pair of messages remains, since compiling the second script clears the list of the
    // first.
    EXPECT_EQ(messages(), (Messages{"Compilation Successful", "Execution Complete"}));
    EXPECT_FALSE(ide.running());
}

TEST_F(IdeTest, StopAlsoCancelsARunThatRunLastQueued)
{
    editor.type("begin\n  while True do ;\nend.");
    window.whileRunning = [&] {
        ide.runLast();
        // The order matters: the run is queued first and cancelled after. If it survived stop(),
        // the same endless script would start again and queue itself once more through this
        // callback, and play() would not return.
        ide.stop();
    };
    ide.play();
    EXPECT_EQ(messages(), Messages{"Compilation Successful"});
    EXPECT_FALSE(ide.running());
}

TEST_F(IdeTest, IncludesAreFoundBesideTheScriptOrInTheProgramFolder)
{
    // The script is still unsaved and has no folder of its own, so only the program folder can
    // supply this include.
    writeFile("shared.inc", "procedure Hello; begin Writeln('from the program folder'); end;");
    editor.type("program A;\n{$I shared.inc}\nbegin\n  Hello;\nend.");
    ide.play();
    EXPECT_EQ(output(), Messages{"from the program folder"}) << messages()[0];

    // Both folders now hold a shared.inc with different output, which shows that the one beside
    // the script wins once the script is saved there.
    writeFile("Scripts/shared.inc", "procedure Hello; begin Writeln('beside the script'); end;");
    idePrompts.saveChoices.push_back(dir / "Scripts" / "a.tav");
    ide.saveAs();
    ide.play();
    EXPECT_EQ(output(), Messages{"beside the script"}) << messages()[0];
}

TEST_F(IdeTest, AMissingIncludeOrUnitFailsTheCompilation)
{
    editor.type("program A;\n{$I nowhere.inc}\nbegin\nend.");
    ide.compile();
    ASSERT_EQ(messages().size(), 1u);
    // Only the name of the include is looked for, so the wording of the error may change freely.
    EXPECT_NE(messages()[0].find("nowhere.inc"), std::string::npos) << messages()[0];

    editor.type("program A;\nuses Nowhere;\nbegin\nend.");
    ide.compile();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("Nowhere"), std::string::npos) << messages()[0];
}

TEST_F(IdeTest, DecompilePutsTheDisassemblyIntoTheOutputPane)
{
    editor.type("begin Writeln('x'); end.");
    ide.decompile();
    EXPECT_EQ(messages(), Messages{"Compilation Successful"});
    ASSERT_FALSE(output().empty());
    // The pane holds separate lines, which are joined with newlines for the comparison. The
    // engine's text loses its trailing newlines, because the joined text has none.
    std::string shown;
    for (const auto& line : output()) shown += (shown.empty() ? "" : "\n") + line;
    std::string disassembly = ide.session().engine().disassemble();
    while (!disassembly.empty() && disassembly.back() == '\n') disassembly.pop_back();
    EXPECT_EQ(shown, disassembly);
}

TEST_F(IdeTest, TheSampleAppletsCompileAndRun)
{
    host.tileChoices.push_back(2);  // fill_floor asks for its tile
    for (const char* name : {"rectangular_room.tav", "fill_floor.tav"}) {
        // The messages are compared at their end only, so the test does not depend on what else an
        // applet reports.
        SCOPED_TRACE(name);
        idePrompts.openChoices.push_back(std::filesystem::path(SAMPLE_APPLETS) / name);
        ide.open();
        ide.play();
        EXPECT_EQ(messages().back(), "Execution Complete");
    }
    EXPECT_FALSE(host.changedCells.empty());  // the map view was told about the drawn cells
}

TEST_F(IdeTest, ACompileErrorOrADoubleClickedMessageTakesTheCaretToItsLine)
{
    editor.type("begin\n  Writeln('a');\n  Foo;\nend.");
    ide.compile();
    EXPECT_EQ(editor.caret, 3);
    EXPECT_EQ(editor.caretColumn, 3);
    // The caret is moved away first, so that the next check sees the effect of goToMessage() and
    // not that of compile().
    editor.caret = 1;
    ide.goToMessage(0);
    EXPECT_EQ(editor.caret, 3);
    EXPECT_EQ(editor.caretColumn, 3);
    ide.goToMessage(5);  // past the list: nothing happens
    EXPECT_EQ(editor.caret, 3);
}

TEST_F(IdeTest, ContextHelpGivesTheDeclarationOfAnApiRoutine)
{
    // The lookup ignores case, and the text returned keeps the spelling of the declaration itself.
    EXPECT_EQ(ide.declarationOf("mapset"), "Procedure MapSet(const x,y,z,layer,datatype,datavalue: Integer)");
    EXPECT_EQ(ide.declarationOf("LevelCount"), "function LevelCount: Integer");
    // A name without a routine declaration gives an empty optional, and so does an empty word.
    EXPECT_FALSE(ide.declarationOf("Map1"));
    EXPECT_FALSE(ide.declarationOf(""));
}
