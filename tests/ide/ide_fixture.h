#pragma once
// The script IDE's controller with a fake editor and window: the editor keeps its text and
// marks, the window records what it was told, and the user's actions while an applet is
// paused or running come from queues.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "api_fixture.h"
#include "mapcore/ide/script_ide.h"

struct FakeEditor : mapcore::SourceEditor {
    std::string content;
    bool isModified = false;
    int caret = 1;
    int top = 1;
    int rows = 20;
    int undoResets = 0;
    int markRepaints = 0;

    std::string text() const override { return content; }
    void replaceText(const std::string& text) override
    {
        content = text;
        ++undoResets;
    }
    bool modified() const override { return isModified; }
    void setModified(bool modified) override { isModified = modified; }
    int caretRow() const override { return caret; }
    void putCaret(int row, int column) override
    {
        caret = row;
        caretColumn = column;
    }
    int topRow() const override { return top; }
    int visibleRows() const override { return rows; }
    void setTopRow(int row) override { top = row; }
    void repaintMarks() override { ++markRepaints; }

    // The user types: the text changes and counts as modified.
    void type(const std::string& text)
    {
        content = text;
        isModified = true;
    }
    int caretColumn = 1;
};

struct FakeWindow : mapcore::IdeWindow {
    // What the user does while the applet is paused, one action per wait.
    std::deque<std::function<void()>> whilePaused;
    // What the user does when a running applet lets the windows handle events.
    std::function<void()> whileRunning;
    // Called when a paused applet waits and no action is left: the test has gone wrong.
    std::function<void()> unexpectedWait;
    std::vector<std::string> captions;
    int showIdeCalls = 0;
    int processEventsCalls = 0;
    int runStateChanges = 0;

    void captionChanged() override { captions.push_back(captionOf()); }
    void runStateChanged() override { ++runStateChanges; }
    void showIde() override { ++showIdeCalls; }
    void processEvents() override
    {
        ++processEventsCalls;
        if (whileRunning) whileRunning();
    }
    void waitForEvents() override
    {
        if (whilePaused.empty()) return unexpectedWait();
        auto action = std::move(whilePaused.front());
        whilePaused.pop_front();
        action();
    }
    std::function<std::string()> captionOf;
};

class IdeTest : public ApiTest {
protected:
    IdeTest();

    // Writes a file in the test's program folder and returns its path.
    std::filesystem::path writeFile(const std::string& name, const std::string& text);
    const std::vector<std::string>& messages() { return ide.session().console().messages(); }
    const std::vector<std::string>& output() { return ide.session().console().output(); }
    // The marks of rows 1..n of the editor.
    std::vector<mapcore::LineMark> marks(int rows);

    FakeEditor editor;
    FakeWindow window;
    ScriptedPrompts idePrompts;
    mapcore::ScriptIde ide;
};
