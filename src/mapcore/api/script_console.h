#pragma once
// The two panes an applet writes to: the output pane (Writeln, Clr) and the messages list
// (compiler messages, the API's error reports, how the run ended). The IDE shows them;
// vellmap-cli prints them.

#include <string>
#include <vector>

namespace mapcore {

class ScriptConsoleView {
public:
    virtual ~ScriptConsoleView() = default;
    virtual void outputAdded(const std::string& line) {}
    virtual void outputCleared() {}
    virtual void messageAdded(const std::string& line) {}
    virtual void messagesCleared() {}
};

class ScriptConsole {
public:
    void setView(ScriptConsoleView* view);  // not owned; null for none

    const std::vector<std::string>& output() const { return output_; }
    void addOutput(std::string line);
    void clearOutput();

    const std::vector<std::string>& messages() const { return messages_; }
    void addMessage(std::string line);
    void clearMessages();

private:
    std::vector<std::string> output_;
    std::vector<std::string> messages_;
    ScriptConsoleView noView_;
    ScriptConsoleView* view_ = &noView_;
};

}  // namespace mapcore
