/*
 * Stands in for the user in tests of code that asks questions or opens file dialogs. A test fills
 * the queues first; each question or dialog then takes the front entry of its queue, and an empty
 * queue throws, so an unplanned prompt stops the code under test. Error messages need no answer
 * and are only recorded.
 */
#pragma once
// Prompts for tests: answers come from queues, and every question is recorded.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "appbase/prompts.h"

struct ScriptedPrompts : appbase::Prompts {
    std::deque<appbase::Answer> answers;
    // An entry of nullopt plays a dialog the user cancelled, which is not the same as an empty
    // queue.
    std::deque<std::optional<std::filesystem::path>> openChoices;
    std::deque<std::optional<std::filesystem::path>> saveChoices;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    int openDialogs = 0;
    int saveDialogs = 0;
    appbase::FileDialogSpec lastDialog;

    appbase::Answer ask(std::string_view text, appbase::Buttons) override
    {
        questions.emplace_back(text);
        if (answers.empty()) throw std::logic_error("unexpected question: " + std::string(text));
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::filesystem::path> openFile(const appbase::FileDialogSpec& spec) override
    {
        ++openDialogs;
        lastDialog = spec;
        return take(openChoices);
    }
    std::optional<std::filesystem::path> saveFile(const appbase::FileDialogSpec& spec) override
    {
        ++saveDialogs;
        lastDialog = spec;
        return take(saveChoices);
    }
    void showError(std::string_view text) override { errors.emplace_back(text); }

private:
    static std::optional<std::filesystem::path> take(std::deque<std::optional<std::filesystem::path>>& q)
    {
        if (q.empty()) throw std::logic_error("unexpected file dialog");
        auto choice = q.front();
        q.pop_front();
        return choice;
    }
};
