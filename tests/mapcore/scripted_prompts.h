#pragma once
// Prompts for tests: answers come from queues, and every question is recorded.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mapcore/app/prompts.h"

struct ScriptedPrompts : mapcore::Prompts {
    std::deque<mapcore::Answer> answers;
    std::deque<std::optional<std::filesystem::path>> openChoices;
    std::deque<std::optional<std::filesystem::path>> saveChoices;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    int openDialogs = 0;
    int saveDialogs = 0;
    mapcore::FileDialogSpec lastDialog;

    mapcore::Answer ask(std::string_view text, mapcore::Buttons) override
    {
        questions.emplace_back(text);
        if (answers.empty()) throw std::logic_error("unexpected question: " + std::string(text));
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::filesystem::path> openFile(const mapcore::FileDialogSpec& spec) override
    {
        ++openDialogs;
        lastDialog = spec;
        return take(openChoices);
    }
    std::optional<std::filesystem::path> saveFile(const mapcore::FileDialogSpec& spec) override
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
