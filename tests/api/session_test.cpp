// Compiling and running through the session: the messages list, and calls into shared
// libraries put to the host once per compilation.

#include "api_fixture.h"

using Lines = std::vector<std::string>;

// Drives whole compile-and-run cycles through the session and checks the messages, the questions
// put to the host and the document's history. A compile error leaves one message and nothing runs;
// otherwise the compilation message comes first and the outcome of the run second. Several tests
// run more than one applet on the same document, so later expectations build on what the earlier
// runs left there.
TEST_F(ApiTest, MessagesOfACleanRun)
{
    auto r = run("Program Applet;\nbegin\nend.");
    EXPECT_EQ(r.messages, (Lines{"Compilation Successful", "Execution Complete"}));
}

TEST_F(ApiTest, MessagesOfACompileErrorAndARuntimeError)
{
    auto bad = run("begin\n  MapSet(1, 2);\nend.");
    EXPECT_FALSE(bad.compiled);
    ASSERT_EQ(bad.messages.size(), 1u);
    // rfind with position 0 tests for a prefix, which leaves the column and the wording open.
    EXPECT_EQ(bad.messages[0].rfind("[Error] Unnamed(2:", 0), 0u) << bad.messages[0];

    auto r = run("var a, b: Integer;\nbegin\n  b := 0;\n  a := 10 div b;\nend.");
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[1].rfind("Runtime Error: ", 0), 0u);
    EXPECT_NE(r.messages[1].find(" at [4:"), std::string::npos) << r.messages[1];
}

TEST_F(ApiTest, ExternalRoutinesArePutToTheHostOncePerCompilation)
{
    const std::string source =
        "function labs(n: Integer): Integer; external 'labs@libc.so.6';\n"
        "function CCos(x: Double): Double; external 'cos@libm.so.6';\n"
        "begin Writeln(IntToStr(labs(-5))); end.";
    host.externalRefusal = "Calls into shared libraries were refused";
    auto refused = run(source);
    EXPECT_FALSE(refused.compiled);
    // Both declarations arrive in one question, in source order, so the user answers once for the
    // applet.
    ASSERT_EQ(host.externalQuestions.size(), 1u);
    const auto& asked = host.externalQuestions[0];
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].routine, "labs");
    EXPECT_EQ(asked[0].symbol, "labs");
    EXPECT_EQ(asked[0].library, "libc.so.6");
    // The symbol is the name inside the library, cos, not the applet's own name CCos.
    EXPECT_EQ(asked[1].symbol, "cos");
    EXPECT_EQ(asked[1].line, 2);
    EXPECT_EQ(mapcore::describeExternalRoutines(asked), "labs@libc.so.6, cos@libm.so.6");
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0], "[Error] Unnamed(1:10): Calls into shared libraries were refused");

    host.externalRefusal.reset();
    auto allowed = run(source);
    EXPECT_EQ(allowed.output, Lines{"5"});
    // An identical source is asked about again, so an answer holds for one compilation only.
    EXPECT_EQ(host.externalQuestions.size(), 2u);

    // Applets without external routines ask nothing.
    run("begin end.");
    EXPECT_EQ(host.externalQuestions.size(), 2u);
}

TEST_F(ApiTest, FogOfWarSampleCoversAndLiftsWithTheSelection)
{
    auto bytes = fileBytes(std::filesystem::path(SAMPLE_APPLETS) / "fog_of_war.tav");
    ASSERT_FALSE(bytes.empty());
    std::string source(bytes.begin(), bytes.end());

    // Index 7 is the layer the applet calls Layer 8. This filled cell must keep its tile, so 72 x
    // 72 = 5184 cells give 5183 covered.
    doc().level().setTileIndex(5, 5, 7, 2);  // a marker
    host.tileChoices = {4};
    host.confirmAnswers = {false};
    auto covered = run(source);
    EXPECT_EQ(covered.output, (Lines{"Covered 5183 cells with fog.", "1 cells kept what they hold on Layer 8."}));
    EXPECT_EQ(doc().level().tileIndex(5, 5, 7), 2);
    EXPECT_EQ(doc().level().tileIndex(0, 0, 7), 4);

    // The selection holds 30 cells, and without the marker 29 are lifted. Cell (1, 2), just left
    // of it, keeps its fog.
    app.selection() = mapcore::GridSelection::spanning(2, 2, 6, 7);  // 5 x 6 cells, the marker among them
    auto lifted = run(source);
    EXPECT_EQ(lifted.output, Lines{"Lifted the fog from 29 cells."});
    EXPECT_EQ(doc().level().tileIndex(2, 2, 7), 0);
    EXPECT_EQ(doc().level().tileIndex(5, 5, 7), 2);
    EXPECT_EQ(doc().level().tileIndex(1, 2, 7), 4);
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(ApiTest, AnAppletRunIsOneHistoryEntryAndAnUnsavedChange)
{
    // Held by reference, so the size checks below see the entries that later runs add.
    const auto& entries = doc().history().entries();
    ASSERT_EQ(entries.size(), 1u);  // the new map of the start-up
    auto r = run("begin\n  LevelAdd;\n  MapSet(3, 4, 1, 2, TileIndex, 5);\n  MapSet(5, 4, 0, 0, TileIndex, 2);\nend.");
    ASSERT_EQ(r.outcome, mapcore::RunOutcome::Completed);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back().command, "Run Applet Unnamed");
    EXPECT_FALSE(doc().modified());        // the API's writes leave MapModified alone
    EXPECT_TRUE(doc().unsavedChanges());  // but closing asks

    run("begin end.");  // changes nothing: no entry
    EXPECT_EQ(entries.size(), 2u);

    // A run that ends in an error keeps what it wrote, and the entry records it.
    auto failed = run("var z: Integer;\nbegin\n  MapSet(7, 7, 0, 0, TileIndex, 3);\n  z := 0;\n  z := 1 div z;\nend.");
    ASSERT_EQ(failed.outcome, mapcore::RunOutcome::RuntimeError);
    ASSERT_EQ(entries.size(), 3u);
    // Entry 1 is the state after the first applet. Cell (6, 6), which the failed run wrote as (7,
    // 7), must be empty there.
    ASSERT_TRUE(doc().restoreFromHistory(entries[1].id));
    EXPECT_EQ(doc().levels()[0].tileIndex(6, 6, 0), 0);
}
