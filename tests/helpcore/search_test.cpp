// Full-text search over help pages.

#include <gtest/gtest.h>

#include "helpcore/search_index.h"

using helpcore::SearchIndex;

namespace {

// Keeps the order of the hits, so comparing the result also checks the ranking.
std::vector<std::string> pagesOf(const std::vector<helpcore::SearchHit>& hits)
{
    std::vector<std::string> pages;
    for (const auto& h : hits) pages.push_back(h.page);
    return pages;
}

// The texts are chosen against each other: "MapSet" stands seven times in the body of /names.htm,
// but only once in that of /api.htm, which also has it as the third argument. Changing a word here
// can change the order that several tests expect.
SearchIndex sampleIndex()
{
    SearchIndex index;
    index.addPage("/tools.htm", "Tools", "", "The draw tool places tiles. Rotation turns them. Layers hold tiles.");
    index.addPage("/effects.htm", "Effects", "", "An effect masks or places a tile. Rotation applies after the mask.");
    index.addPage("/layers.htm", "Layers and Auto Layering", "", "Eight layers per cell; Auto Layering uses DefaultLayer.");
    index.addPage("/api.htm", "Script API", "MapSet", "MapSet writes a slot. EffectMaskCrossSection is 23.");
    index.addPage("/names.htm", "Names", "", "MapSet(a) MapSet(b) MapSet(c) MapSet(d) MapSet(e) MapSet(f) MapSet(g)");
    return index;
}

}  // namespace

TEST(Search, EveryWordMustBeOnThePageAndTitlesCountMore)
{
    auto index = sampleIndex();
    // Both pages have the word once in the body. The expected order isn't the order in which they
    // were added.
    EXPECT_EQ(pagesOf(index.search("rotation")), (std::vector<std::string>{"/effects.htm", "/tools.htm"}));
    EXPECT_EQ(pagesOf(index.search("rotation mask")), (std::vector<std::string>{"/effects.htm"}));
    // "layers" stands in the title of one page and the body of another.
    EXPECT_EQ(pagesOf(index.search("LAYERS")).front(), "/layers.htm");
    EXPECT_TRUE(index.search("dragon").empty());
    // "rotation" alone finds two pages; one unknown word beside it must empty the result.
    EXPECT_TRUE(index.search("rotation dragon").empty());
}

TEST(Search, WordsMatchTheWordsTheyBeginAndAppletNamesStayWhole)
{
    auto index = sampleIndex();
    // "rotat" finds both pages with "Rotation", so a query word needs to match only the beginning
    // of a word.
    EXPECT_EQ(pagesOf(index.search("rotat")).size(), 2u);
    EXPECT_EQ(pagesOf(index.search("EffectMaskCross")), (std::vector<std::string>{"/api.htm"}));
    // The page writes "DefaultLayer", so case must not matter on either side.
    EXPECT_EQ(pagesOf(index.search("defaultlayer")), (std::vector<std::string>{"/layers.htm"}));
}

TEST(Search, ThePageThatExplainsANameComesBeforeThePageThatListsItOften)
{
    auto index = sampleIndex();
    // One mention in the third argument of addPage has to outweigh the seven in the body of
    // /names.htm.
    EXPECT_EQ(pagesOf(index.search("mapset")), (std::vector<std::string>{"/api.htm", "/names.htm"}));
}

TEST(Search, QueriesWithoutWordsFindNothing)
{
    auto index = sampleIndex();
    // The last query is a no-break space in UTF-8. With no words at all, "every word is on the
    // page" would hold for each page, so this case has to give an empty result explicitly.
    for (const char* q : {"", "   ", "!?.,", "\xC2\xA0"}) EXPECT_TRUE(index.search(q).empty()) << q;
}
