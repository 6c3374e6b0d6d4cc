// The manual's checks: a page that links to a missing page, picture or anchor, or that no
// contents entry leads to, is reported, so the build of vellmap.chm fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "manual_check.h"
#include "manual_contents.h"
#include "manual_pages.h"
#include "mapcore/render/effects.h"

namespace fs = std::filesystem;

namespace {

// Sets up a small sound manual on disk before each test. The tests then break it with one more
// page or with a faulty contents list, so each reported problem comes from what the test added.
class ManualFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // A leftover folder with the same id is removed before the new one is made.
        root_ = fs::temp_directory_path() / ("manual_check_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "pictures");
        write("pictures/room.png", "png");
        // This page has a link of each accepted kind: an anchor on another page, an anchor on the
        // same page, a picture and a web address. The web address must not be reported as a
        // missing file.
        write("index.htm", R"(<html><body><h1 id="top">Start</h1><a href="tools.htm#draw">Draw</a>
<a href="#top">up</a><img src="pictures/room.png"><a href="https://example.org/x.htm">web</a></body></html>)");
        write("tools.htm", R"(<html><body><h2 id="draw">Draw</h2><a href="index.htm">Start</a></body></html>)");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checker reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    std::vector<std::string> problems() { return manual::checkLinks(root_); }

    fs::path root_;
};

}  // namespace

TEST_F(ManualFolder, ASoundManualHasNoProblems) { EXPECT_TRUE(problems().empty()); }

TEST_F(ManualFolder, ReportsEveryLinkThatLeadsNowhere)
{
    // Five of the six references are wrong; the last picture exists and must add nothing. The
    // problems are expected in the order of the links in the page.
    write("more.htm", R"(<html><body><a href="gone.htm">a</a><img src="pictures/gone.png">
<a href="tools.htm#nothing">b</a><a href="#absent">c</a><a href="../outside.htm">d</a>
<img src="pictures/room.png"></body></html>)");
    auto found = problems();
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0], "more.htm: link \"gone.htm\" names a file that does not exist");
    EXPECT_EQ(found[1], "more.htm: link \"pictures/gone.png\" names a file that does not exist");
    EXPECT_EQ(found[2], "more.htm: link \"tools.htm#nothing\" names an anchor that tools.htm does not have");
    EXPECT_EQ(found[3], "more.htm: link \"#absent\" names an anchor that more.htm does not have");
    EXPECT_EQ(found[4], "more.htm: link \"../outside.htm\" leaves the manual");
}

TEST_F(ManualFolder, ContentsMustNameExistingPagesAndReachEveryPage)
{
    // The index page links to tools.htm, yet that page is still reported below: only an entry in
    // the contents counts, not a link from another page.
    auto contents = manual::parseContentsList("Start | index.htm\n  Gone | gone.htm\n");
    auto found = manual::checkContents(root_, contents);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "contents: the entry for \"gone.htm\" names a page that does not exist",
                         "tools.htm: no entry of the contents leads to it"}));
}

TEST(ManualContents, ReadsNestingByIndentAndRefusesBadLines)
{
    // Two spaces make one level, so C lies under B and B under A, while D starts a second root.
    // The comment line makes no entry.
    auto tree = manual::parseContentsList("# comment\nA | a.htm\n  B | b.htm\n    C | c.htm#x\nD | d.htm\n");
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].children[0].children[0].page, "c.htm#x");
    EXPECT_EQ(tree[1].title, "D");
    // In order: no bar, an indent that skips a level, an indent of a single space, an empty title
    // and an empty page.
    for (const char* bad : {"A a.htm\n", "A | a.htm\n    B | b.htm\n", " A | a.htm\n", "| a.htm\n", "A |\n"})
        EXPECT_THROW(manual::parseContentsList(bad), std::runtime_error) << bad;
}

TEST(ManualPages, GeneratedEffectTablesShowEveryEffectWithItsPicture)
{
    tilelib::Tileset none;
    std::string page;
    // The six families are joined into one text, so an effect that belongs to none of them would
    // be missed by the search below.
    for (const char* family : {"Position", "Tiled", "Zoom", "Mask", "Transparency", "Unnamed"})
        page += manual::expandPlaceholders(std::string("<!-- generated:effect-table ") + family + " -->", none);
    for (const auto& e : mapcore::kEffects) {
        std::string picture = "pictures/effect_" + std::to_string(e.code) + ".png";
        EXPECT_NE(page.find(picture), std::string::npos) << picture;
        // An effect without a name can be looked up by its picture only, since searching for an
        // empty string would succeed anywhere.
        if (!e.name.empty()) {
            EXPECT_NE(page.find(std::string(e.name)), std::string::npos) << e.name;
        }
    }
    // An unknown generated block throws instead of staying in the page unnoticed, while any other
    // comment passes through unchanged.
    EXPECT_THROW(manual::expandPlaceholders("<!-- generated:nonsense -->", none), std::runtime_error);
    EXPECT_EQ(manual::expandPlaceholders("<!-- an ordinary comment -->", none), "<!-- an ordinary comment -->");
}
