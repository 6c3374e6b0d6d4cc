// The scripted host and the fixture that runs applets against the map API.

#include "api_fixture.h"

#include "tilelib/tileset.h"

namespace fs = std::filesystem;

// The question is recorded before the queue is looked at, so it can still be inspected when the
// call throws. An empty queue is an error in the test's script, whereas a queued nullopt is a
// valid answer meaning cancelled.
std::optional<std::string> ScriptedHost::inputBox(const std::string& caption, const std::string& prompt,
                                                  const std::string& text)
{
    inputBoxes.push_back({caption, prompt, text});
    if (inputs.empty()) throw std::logic_error("unexpected input box: " + caption);
    auto answer = inputs.front();
    inputs.pop_front();
    return answer;
}

bool ScriptedHost::confirm(const std::string& caption, const std::string& text)
{
    confirmations.push_back(caption + "|" + text);
    if (confirmAnswers.empty()) throw std::logic_error("unexpected confirmation: " + text);
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<int> ScriptedHost::selectTile(const std::string& caption)
{
    tileCaptions.push_back(caption);
    if (tileChoices.empty()) throw std::logic_error("unexpected tile selector");
    auto choice = tileChoices.front();
    tileChoices.pop_front();
    return choice;
}

// Unlike the queued answers, externalRefusal is not used up: each call gives the same answer until
// the test changes it.
std::optional<std::string> ScriptedHost::refuseExternalRoutines(const std::vector<tavric::ExternalDeclaration>& routines)
{
    externalQuestions.push_back(routines);
    return externalRefusal;
}

// `app` needs the path of `dir`, and `session` refers to `app`, `prompts` and `host`, so the order
// of the members in the class matters.
ApiTest::ApiTest() : app(appbase::ProgramFolder(dir.path())), session(app, prompts, host)
{
    fs::create_directories(dir / "Tilesets");
    // The default tileset has to be on disk before startUp() runs.
    writeTileset("default.vtl", kTiles);
    app.startUp(prompts);
}

void ApiTest::writeTileset(const std::string& name, int tiles)
{
    auto tileset = tilelib::Tileset::createNew();
    // Starts at 1 because a new tileset already has one tile: for 6 tiles, 5 are appended.
    for (int i = 1; i < tiles; ++i)
        tileset.appendTile(tilelib::PngImage::blank(tilelib::ColorType::Rgb, 8, 8), tilelib::TTileProperties{});
    tileset.save(dir / "Tilesets" / name);
}

// Splits the messages of one run into parts. For the list "Compilation Successful", one report,
// closing line, `reports` holds just the middle entry. After a failed compilation the outcome
// keeps its default, Stopped, and `reports` stays empty.
AppletRun ApiTest::run(const std::string& source)
{
    AppletRun r;
    r.compiled = session.compile(source);
    if (r.compiled) r.outcome = session.execute();
    r.output = session.console().output();
    r.messages = session.console().messages();
    if (!r.compiled) return r;
    // Between "Compilation Successful" and the line that ends the run.
    auto first = std::find(r.messages.begin(), r.messages.end(), mapcore::kCompilationSuccessful);
    auto last = r.messages.end();
    // A stopped run has no closing line to drop. When the marker is not found both iterators are
    // at the end, and nothing is dropped either.
    if (r.outcome != mapcore::RunOutcome::Stopped && last != first) --last;
    if (first != r.messages.end()) r.reports.assign(first + 1, last);
    if (r.outcome == mapcore::RunOutcome::RuntimeError) r.runtimeError = r.messages.back();
    return r;
}

std::vector<std::string> ApiTest::outputOf(const std::string& source)
{
    auto r = run(source);
    // EXPECT lets the later checks run too, and the streamed text is evaluated only on failure, so
    // reports[0] is not touched when the list is empty.
    EXPECT_TRUE(r.compiled) << (r.messages.empty() ? "" : r.messages[0]);
    EXPECT_EQ(r.outcome, mapcore::RunOutcome::Completed) << r.runtimeError;
    EXPECT_TRUE(r.reports.empty()) << r.reports[0];
    return r.output;
}
