// Compiled help files read through chmlib: a fixture compiled by chmcmd for this test, and
// the manual the build put into the program folder.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "helpcore/help_book.h"
#include "helpcore/html_scan.h"

using namespace helpcore;
namespace fs = std::filesystem;

namespace {

// An empty optional becomes "<missing>", so a failed lookup shows up as a failed comparison
// instead of a dereferenced empty optional.
std::string text(const std::optional<std::vector<unsigned char>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

fs::path programFolder()
{
    return PROGRAM_FOLDER;  // the build's program folder
}

// Walks depth first, each parent before its children. Entries without a page are pushed too, as
// empty strings.
void collect(const std::vector<ContentsEntry>& entries, std::vector<std::string>& pages)
{
    for (const auto& e : entries) {
        pages.push_back(e.page);
        collect(e.children, pages);
    }
}

}  // namespace

TEST(HelpBook, OpensTheFixtureWithContentsStartPageAndFiles)
{
    HelpBook book(HELP_FIXTURE);
    EXPECT_EQ(book.title(), "Fixture Help");
    EXPECT_EQ(book.startPage(), "/index.htm");
    ASSERT_EQ(book.contents().size(), 1u);
    EXPECT_EQ(book.contents()[0].title, "Start");
    ASSERT_EQ(book.contents()[0].children.size(), 2u);
    // The contents give pages with a leading slash and keep the anchor, whereas the files below
    // are asked for with and without the slash.
    EXPECT_EQ(book.contents()[0].children[1].page, "/rooms.htm#doors");

    EXPECT_NE(text(book.file("index.htm")).find("The dragon sleeps"), std::string::npos);
    // The part after '#' must not count as part of the file name.
    EXPECT_NE(text(book.file("/rooms.htm#doors")).find("A door in a wall"), std::string::npos);
    // A PNG file starts with a byte that is no letter, followed by "PNG", hence the offset of 1.
    EXPECT_EQ(text(book.file("pictures/dot.png")).substr(1, 3), "PNG");
    // A ".." inside the path is resolved, so this reaches style.css in the root. The path two
    // lines below climbs above the root and must find nothing.
    EXPECT_EQ(text(book.file("pictures/../style.css")).substr(0, 2), "h1");
    EXPECT_FALSE(book.file("missing.htm"));
    EXPECT_FALSE(book.file("../../etc/passwd"));
    EXPECT_EQ(book.pageTitle("/rooms.htm"), "Rooms & Doors");
}

TEST(HelpBook, SearchesItsPages)
{
    HelpBook book(HELP_FIXTURE);
    // The fixture also holds a picture and a style sheet, as read above; only its two HTML pages
    // count.
    EXPECT_EQ(book.pageCount(), 2u);
    auto hits = book.search("door wall");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].page, "/rooms.htm");
    EXPECT_EQ(hits[0].title, "Rooms & Doors");
    EXPECT_TRUE(book.search("unicorn").empty());
}

TEST(HelpBook, RefusesMissingAndForeignFiles)
{
    fs::path dir = fs::temp_directory_path() / "helpcore_test_foreign";
    fs::create_directories(dir);
    EXPECT_THROW(HelpBook(dir / "none.chm"), HelpError);

    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before HelpBook opens it.
    std::ofstream(dir / "text.chm") << "This is no compiled help file at all.";
    EXPECT_THROW(HelpBook(dir / "text.chm"), HelpError);

    // The fixture cut short: either refused, or read without a crash.
    std::ifstream in(HELP_FIXTURE, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The cuts leave only the first 100 bytes, half the file, and all but the last 10 bytes.
    for (std::size_t cut : {std::size_t(100), bytes.size() / 2, bytes.size() - 10}) {
        std::ofstream(dir / "cut.chm", std::ios::binary) << bytes.substr(0, cut);
        try {
            // HelpError is an accepted outcome, but an exception of another type fails the test.
            // The search makes a book that did open use its damaged content.
            HelpBook book(dir / "cut.chm");
            book.search("door");
        } catch (const HelpError&) {
        }
    }
    fs::remove_all(dir);
}

TEST(TheManual, EveryContentsEntryAndEveryLinkLeadsToAFileOfTheManual)
{
    fs::path chm = programFolder() / "vellmap.chm";
    ASSERT_TRUE(fs::exists(chm)) << chm;
    HelpBook book(chm);
    EXPECT_EQ(book.title(), "Vellmark Pro Help");
    EXPECT_EQ(book.startPage(), "/index.htm");

    std::vector<std::string> pages;
    collect(book.contents(), pages);
    EXPECT_GE(pages.size(), 20u);
    for (const auto& page : pages) {
        auto html = book.file(page);
        // A contents entry without a file ends the whole test here, since the lines below need its
        // bytes.
        ASSERT_TRUE(html) << page;
        auto anchor = page.find('#');
        if (anchor != std::string::npos) {
            // The anchors are listed without '#', so the comparison starts one character after it.
            auto anchors = htmlAnchors(text(html));
            EXPECT_NE(std::find(anchors.begin(), anchors.end(), page.substr(anchor + 1)), anchors.end()) << page;
        }
        for (const auto& target : htmlLinkTargets(text(html))) {
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // Links that leave the manual are skipped.
            if (target.rfind("http", 0) == 0 || target.rfind("mailto:", 0) == 0) continue;
            std::string file = target.substr(0, target.find('#'));
            // A target such as "#draw" points into the page itself and leaves no file name to look
            // up.
            if (file.empty()) continue;
            // Links are relative to the folder of their page: from "/a/b.htm" the folder is "/a/",
            // so "c.htm" becomes "/a/c.htm". Without a slash, npos + 1 wraps to 0 and the folder
            // is empty. Only the file is looked up, not the anchor of the link.
            std::string folder = pagePath(page).substr(0, pagePath(page).rfind('/') + 1);
            EXPECT_TRUE(book.file(folder + file)) << page << " -> " << target;
        }
    }
}

TEST(TheManual, FindsWhatANewUserLooksFor)
{
    HelpBook book(programFolder() / "vellmap.chm");
    // Besides plain words, the list has phrases, mixed-case script names and a command with a
    // hyphen. One hit is enough for each.
    for (const char* query : {"rotation", "auto layering", "smart tool", "maplet", "MapSet", "EffectMaskCrossSection",
                              "export", "print", "vellmap-cli render", "breakpoint", "keyboard"})
        EXPECT_FALSE(book.search(query).empty()) << query;
}
