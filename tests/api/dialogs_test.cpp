// Output, dialogs, tiles and random numbers as applets see them.

#include "api_fixture.h"

using Lines = std::vector<std::string>;

// Clr removes the two lines written before it, the empty one included, but not what follows.
TEST_F(ApiTest, WritelnAndClrFillTheOutputPane)
{
    auto r = run("begin Writeln('one'); Writeln(''); Clr; Writeln('two'); Writeln('three'); end.");
    EXPECT_EQ(r.output, (Lines{"two", "three"}));
    // A second run starts with an empty pane.
    EXPECT_EQ(run("begin end.").output, Lines{});
}

// Cancelling means something different for each call: readln empties its variable, InputBox
// returns the default, and InputQuery returns False and leaves the variable alone.
TEST_F(ApiTest, InputBoxesAnswerOrFallBack)
{
    // One entry per call in the applet's order, so adding a question to the applet needs another
    // answer here.
    host.inputs = {std::string("typed"), std::nullopt, std::string("x"), std::nullopt, std::string("changed"),
                   std::nullopt};
    auto out = outputOf(
        "var s: string;\n"
        "begin\n"
        "  s := 'old'; readln(s); Writeln(s);\n"
        "  s := 'old'; readln(s); Writeln('[' + s + ']');\n"
        "  Writeln(InputBox('Cap', 'Prompt', 'def'));\n"
        "  Writeln(InputBox('Cap', 'Prompt', 'def'));\n"
        "  s := 'start';\n"
        "  if InputQuery('Q', 'P', s) then Writeln('ok ' + s);\n"
        "  if not InputQuery('Q', 'P', s) then Writeln('cancelled ' + s);\n"
        "end.");
    // The second result is "[]" and not "[old]", because the cancelled readln has overwritten `s`.
    EXPECT_EQ(out, (Lines{"typed", "[]", "x", "def", "ok changed", "cancelled changed"}));
    ASSERT_EQ(host.inputBoxes.size(), 6u);
    // readln passes no prompt and no initial text, so the old value of the variable is not offered
    // for editing.
    EXPECT_EQ(host.inputBoxes[0].caption, "Script");
    EXPECT_EQ(host.inputBoxes[0].prompt, "");
    EXPECT_EQ(host.inputBoxes[0].text, "");
    EXPECT_EQ(host.inputBoxes[2].caption, "Cap");
    EXPECT_EQ(host.inputBoxes[2].text, "def");
    EXPECT_EQ(host.inputBoxes[4].text, "start");
    // The second InputQuery starts from the text the first one stored in `s`.
    EXPECT_EQ(host.inputBoxes[5].text, "changed");
}

TEST_F(ApiTest, MessagesAndConfirmations)
{
    host.confirmAnswers = {true, false};
    auto out = outputOf(
        "begin\n"
        "  ShowMessage('Hello');\n"
        "  if Confirm('Title', 'Sure?') then Writeln('yes');\n"
        "  if not Confirm('Title', 'Really?') then Writeln('no');\n"
        "end.");
    EXPECT_EQ(out, (Lines{"yes", "no"}));
    EXPECT_EQ(host.messages, Lines{"Hello"});
    EXPECT_EQ(host.confirmations, (Lines{"Title|Sure?", "Title|Really?"}));
}

// Cancelling gives 0, which is also a valid tile index, so an applet cannot tell the two apart. An
// empty caption is replaced by the default one.
TEST_F(ApiTest, TileSelectGivesTheChosenTileOrZero)
{
    host.tileChoices = {3, std::nullopt};
    auto out = outputOf("begin Writeln(IntToStr(TileSelect('Pick a floor'))); Writeln(IntToStr(TileSelect(''))); end.");
    EXPECT_EQ(out, (Lines{"3", "0"}));
    EXPECT_EQ(host.tileCaptions, (Lines{"Pick a floor", "Tile Selector"}));
}

TEST_F(ApiTest, TilesetsLoadFromTheTilesetFolderOnly)
{
    writeTileset("big.vtl", 9);
    auto r = run(
        "begin\n"
        "  Writeln(IntToStr(Tilecount));\n"
        "  TileCustomTileset('/some/where/else/big.vtl'); Writeln(IntToStr(Tilecount));\n"
        "  TileCustomTileset('none.vtl');\n"
        "  Writeln(IntToStr(Tilecount));\n"
        "  TileDefaultTileset; Writeln(IntToStr(Tilecount));\n"
        "end.");
    // The third value is still 9 because a missing tileset is reported and leaves the loaded one
    // in use.
    EXPECT_EQ(r.output, (Lines{"6", "9", "9", "6"}));
    EXPECT_EQ(r.reports, Lines{"Tileset (none.vtl) Not Found In Line 4: TileCustomTileset('none.vtl');"});
}

TEST_F(ApiTest, DamagedTilesetEndsTheApplet)
{
    writeBytes(dir / "Tilesets" / "bad.vtl", std::vector<std::uint8_t>(2000, 7));
    auto r = run("begin\n  TileCustomTileset('bad.vtl');\n  Writeln('after');\nend.");
    EXPECT_EQ(r.outcome, mapcore::RunOutcome::RuntimeError);
    EXPECT_NE(r.runtimeError.find("at [2:"), std::string::npos) << r.runtimeError;
    EXPECT_TRUE(r.output.empty());
    // The failed load has not replaced the tileset in use.
    EXPECT_EQ(app.tileset().tileCount(), static_cast<std::size_t>(kTiles));
}

// The arguments are count, sides and bonus. With a count of 0 or less just the bonus is left, 3;
// three dice with no sides count as one each, again 3. Two six-sided dice plus 1 must fall within
// 3 to 13, checked over 2000 throws.
TEST_F(ApiTest, DiceThrowsRandomDice)
{
    auto out = outputOf(
        "var i, d: Integer; ok: Boolean;\n"
        "begin\n"
        "  Writeln(IntToStr(Dice(0, 6, 3)) + ' ' + IntToStr(Dice(-2, 6, 3)) + ' ' + IntToStr(Dice(3, 0, 0)));\n"
        "  ok := True;\n"
        "  for i := 1 to 2000 do begin\n"
        "    d := Dice(2, 6, 1);\n"
        "    if (d < 3) or (d > 13) then ok := False;\n"
        "  end;\n"
        "  if ok then Writeln('in range');\n"
        "end.");
    EXPECT_EQ(out, (Lines{"3 3 3", "in range"}));
}

// A second generator with the same seed runs alongside the applet's, so the results can be
// predicted without writing random values into the test.
TEST_F(ApiTest, RandomDrawsFromTheProgramsGenerator)
{
    app.random().seed(1234);
    mapcore::RandomSource expected;
    expected.seed(1234);
    auto out = outputOf("begin Writeln(IntToStr(Random(100))); Writeln(IntToStr(Random(7))); Writeln(IntToStr(Random(0))); end.");
    // The draws must follow the applet's order, 100 before 7, or the two generators give different
    // numbers.
    int a = expected.below(100), b = expected.below(7);
    EXPECT_EQ(out, (Lines{std::to_string(a), std::to_string(b), "0"}));
    EXPECT_EQ(app.random().state(), expected.state());  // Random(0) draws nothing

    // Randomize reseeds that same generator.
    outputOf("begin Randomize; end.");
    EXPECT_NE(app.random().state(), expected.state());
}
