#pragma once
// Runs applets against the map API in a program folder of their own, with a small
// tileset, questions answered from a script and every window call recorded.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mapcore/api/script_session.h"
#include "mapcore/app/app_state.h"
#include "scripted_prompts.h"
#include "temp_folder.h"

struct ScriptedHost : mapcore::ScriptHost {
    std::deque<std::optional<std::string>> inputs;  // answers of the input boxes; nothing = cancelled
    struct InputBox {
        std::string caption, prompt, text;
    };
    std::vector<InputBox> inputBoxes;
    std::vector<std::string> messages;  // ShowMessage texts
    std::deque<bool> confirmAnswers;
    std::vector<std::string> confirmations;  // caption + "|" + text
    std::deque<std::optional<int>> tileChoices;
    std::vector<std::string> tileCaptions;
    std::vector<std::string> textEditCaptions;
    std::optional<std::string> externalRefusal;  // what refuseExternalRoutines answers
    std::vector<std::vector<tavric::ExternalDeclaration>> externalQuestions;
    std::vector<std::pair<int, int>> changedCells;
    int repaints = 0;
    int layerChoiceChanges = 0;
    int processEventsCalls = 0;

    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& text) override;
    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& caption, const std::string& text) override;
    std::optional<int> selectTile(const std::string& caption) override;
    void editText(mapcore::TextWindow& text) override { textEditCaptions.push_back(text.caption()); }
    std::optional<std::string> refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines) override;
    void cellChanged(int column, int row) override { changedCells.emplace_back(column, row); }
    void repaintMapNow() override { ++repaints; }
    void layerChoiceChanged() override { ++layerChoiceChanges; }
    void processEvents() override { ++processEventsCalls; }
};

struct AppletRun {
    bool compiled = false;
    mapcore::RunOutcome outcome = mapcore::RunOutcome::Stopped;
    std::vector<std::string> output;
    std::vector<std::string> messages;  // the whole messages list
    std::vector<std::string> reports;   // the messages between compilation and the end of the run
    std::string runtimeError;           // the runtime error line, if any
};

class ApiTest : public ::testing::Test {
protected:
    static constexpr int kTiles = 6;  // tiles of the program folder's default.vtl

    ApiTest();

    // Compiles and runs `source` as the main file "Unnamed".
    AppletRun run(const std::string& source);
    // The applet's Writeln lines when it must compile and complete without reports.
    std::vector<std::string> outputOf(const std::string& source);
    void writeTileset(const std::string& name, int tiles);

    mapcore::MapDocument& doc() { return app.document(); }

    TempFolder dir;
    ScriptedPrompts prompts;
    ScriptedHost host;
    mapcore::AppState app;
    mapcore::ScriptSession session;
};
