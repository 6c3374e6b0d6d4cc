#pragma once
// What an applet needs of the program around it: the dialogs it opens, the windows its
// changes show in, and the answer to calls into shared libraries. vellmap implements it
// with Qt's dialogs and its windows; vellmap-cli with stdin and stderr; tests from a script.

#include <optional>
#include <string>
#include <vector>

#include "tavric/engine.h"

namespace mapcore {

class TextWindow;

// The script window an applet sees as `Self`.
class ScriptWindow {
public:
    struct Bounds {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    virtual ~ScriptWindow() = default;
    virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual Bounds bounds() const = 0;
    virtual void setBounds(const Bounds& bounds) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
};

// A script window that only keeps its values, for programs without one on screen.
class HeadlessScriptWindow : public ScriptWindow {
public:
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    Bounds bounds() const override { return bounds_; }
    void setBounds(const Bounds& bounds) override { bounds_ = bounds; }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override { visible_ = visible; }

private:
    std::string caption_ = "Tavric Script";
    Bounds bounds_{0, 0, 624, 444};
    bool visible_ = false;
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // ---- dialogs (texts are the applet's strings, UTF-8)
    // The standard input box; nothing when it was cancelled.
    virtual std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& text) = 0;
    virtual void showMessage(const std::string& text) = 0;
    // A message box with OK and Cancel; true for OK.
    virtual bool confirm(const std::string& caption, const std::string& text) = 0;
    // The tile selector with this caption; the chosen tile after OK, nothing otherwise.
    virtual std::optional<int> selectTile(const std::string& caption) = 0;
    // Shows the Text window modally; returns when the user has closed it.
    virtual void editText(TextWindow& text) = 0;
    // Asked once per compilation of an applet that declares external routines. Nothing
    // allows them; a text refuses them and is the compile error.
    virtual std::optional<std::string> refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines) = 0;

    // ---- the windows that show an applet's changes
    virtual void cellChanged(int column, int row) {}  // 0-based map grid cell to repaint
    virtual void repaintMapNow() {}
    virtual void layerChoiceChanged() {}  // the drawing-layer selector shows ToolState::layerChoice
    virtual void processEvents() {}       // Application.ProcessMessages
    virtual ScriptWindow& scriptWindow() { return headlessWindow_; }

private:
    HeadlessScriptWindow headlessWindow_;
};

// "puts@libc.so.6, cos@libm.so.6": the external routines of an applet, for questions and errors.
std::string describeExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines);

}  // namespace mapcore
