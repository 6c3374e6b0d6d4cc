// Help contents: the sitemap read into a tree and written back.

#include <gtest/gtest.h>

#include "helpcore/contents_tree.h"

using helpcore::ContentsEntry;

namespace {

// Two top-level entries: one with two leaf children, one with an empty page and two levels below
// it. The quotes and the ampersand in the first child's title check that writing escapes them and
// reading restores them.
std::vector<ContentsEntry> sample()
{
    return {{"Start", "index.htm", {{"Rooms & \"Doors\"", "rooms.htm", {}}, {"Doors", "rooms.htm#doors", {}}}},
            {"Reference", "", {{"Deep", "a/b.htm", {{"Deeper", "c.htm", {}}}}}}};
}

void expectSame(const std::vector<ContentsEntry>& a, const std::vector<ContentsEntry>& b)
{
    // ASSERT_EQ leaves this call when the sizes differ, so the loop can't index past the end of b.
    // The recursion then goes on with the next sibling.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].title, b[i].title);
        EXPECT_EQ(a[i].page, b[i].page);
        expectSame(a[i].children, b[i].children);
    }
}

}  // namespace

TEST(Contents, WrittenSitemapReadsBackAsTheSameTree)
{
    expectSame(helpcore::parseSitemap(helpcore::writeSitemap(sample())), sample());
}

TEST(Contents, ReadsTheUsualSitemapSpelling)
{
    // Tag and attribute case varies, and no LI is closed. The "site properties" object must not
    // become an entry, and the inner UL puts "Two" below "One", the item before it.
    const char* hhc = R"(<HTML><BODY><OBJECT type="text/site properties"><param name="X" value="y"></OBJECT>
<UL><LI> <OBJECT type="text/sitemap"><PARAM NAME="Name" VALUE="One"><PARAM NAME="Local" VALUE="one.htm"></OBJECT>
<UL><LI><OBJECT type="text/sitemap"><param name="Name" value="Two"><param name="Local" value="two.htm"></OBJECT></UL>
<LI><OBJECT type="text/sitemap"><param name="Name" value="Three"><param name="Local" value="three.htm"></OBJECT>
</UL></BODY></HTML>)";
    auto tree = helpcore::parseSitemap(hhc);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].title, "One");
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].page, "two.htm");
    EXPECT_EQ(tree[1].page, "three.htm");
}

TEST(Contents, UnbalancedListsKeepTheEntriesFound)
{
    // Two closing tags come before any list is open, the inner list is opened twice, and nothing
    // is closed at the end. The doubled UL must still put B only one level below A.
    const char* hhc = R"(</UL></UL><UL><LI><OBJECT type="text/sitemap"><param name="Name" value="A"></OBJECT>
<UL><UL><LI><OBJECT type="text/sitemap"><param name="Name" value="B"></OBJECT>)";
    auto tree = helpcore::parseSitemap(hhc);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].title, "A");
    ASSERT_EQ(tree[0].children.size(), 1u);
    EXPECT_EQ(tree[0].children[0].title, "B");
}
