// The output pane and the messages list, telling their view about each change.

#include "script_console.h"

namespace mapcore {

void ScriptConsole::setView(ScriptConsoleView* view) { view_ = view ? view : &noView_; }

void ScriptConsole::addOutput(std::string line)
{
    output_.push_back(std::move(line));
    view_->outputAdded(output_.back());
}

void ScriptConsole::clearOutput()
{
    output_.clear();
    view_->outputCleared();
}

void ScriptConsole::addMessage(std::string line)
{
    messages_.push_back(std::move(line));
    view_->messageAdded(messages_.back());
}

void ScriptConsole::clearMessages()
{
    messages_.clear();
    view_->messagesCleared();
}

}  // namespace mapcore
