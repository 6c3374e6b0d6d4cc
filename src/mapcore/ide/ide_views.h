#pragma once
// What the script IDE's controller needs of the window that shows it: the source editor
// and the window around it. vellmap implements them with its widgets, tests with fakes.

#include <string>

namespace mapcore {

// The source editor `ed`. Rows and columns count from 1.
class SourceEditor {
public:
    virtual ~SourceEditor() = default;
    // The text with its lines separated by line breaks.
    virtual std::string text() const = 0;
    // Replaces the whole text and forgets the undo history.
    virtual void replaceText(const std::string& text) = 0;
    virtual bool modified() const = 0;
    virtual void setModified(bool modified) = 0;
    virtual int caretRow() const = 0;
    virtual void putCaret(int row, int column) = 0;
    virtual int topRow() const = 0;
    virtual int visibleRows() const = 0;
    virtual void setTopRow(int row) = 0;
    // The breakpoints or the current script line changed: repaint the line colours.
    virtual void repaintMarks() = 0;
};

// The IDE window and the event loop it lives in.
class IdeWindow {
public:
    virtual ~IdeWindow() = default;
    virtual void captionChanged() {}
    // Idle, running or paused changed: the commands' availability follows.
    virtual void runStateChanged() {}
    // Brings the window up (the main window's Run commands show compile errors there).
    virtual void showIde() {}
    // Handles the events that are waiting, for every window; returns at once.
    virtual void processEvents() {}
    // Waits for at least one event and handles it (while the applet is paused).
    virtual void waitForEvents() {}
};

}  // namespace mapcore
