// The HTML scanner: the facts of a page that search and the link check rely on.

#include <gtest/gtest.h>

#include "helpcore/html_scan.h"

using namespace helpcore;

TEST(HtmlScan, FindsLinkTargetsAndAnchors)
{
    // Covers double-quoted, single-quoted and bare attribute values, upper-case names and a '>'
    // inside a quoted value, which must not end the tag. Links inside the comment and the script
    // must not be reported.
    const char* page = R"(<html><head><title>T</title><link rel="stylesheet" href="manual.css"></head>
<body><h2 id="top">A</h2><a name="old">x</a><A HREF='tools.htm#draw'>Draw</A>
<img src="pictures/a.png" alt="a > b"><a href=plain.htm>p</a><!-- <a href="hidden.htm"> -->
<script>var s = "<a href='no.htm'>";</script><a href="https://example.org">web</a></body></html>)";
    // Targets come in page order, and the href of a link tag and the src of an image count as
    // well.
    EXPECT_EQ(htmlLinkTargets(page), (std::vector<std::string>{"manual.css", "tools.htm#draw", "pictures/a.png",
                                                               "plain.htm", "https://example.org"}));
    EXPECT_EQ(htmlAnchors(page), (std::vector<std::string>{"top", "old"}));
}

TEST(HtmlScan, DecodesEntitiesIntoUtf8)
{
    // 233 is 0xE9, which UTF-8 writes as the two bytes C3 A9. An unknown name and a number beyond
    // the Unicode range stay as typed, while number 0 becomes the replacement character EF BF BD.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a &amp; b", "a & b"},     {"&lt;tag&gt;", "<tag>"},         {"caf&#233;", "caf\xC3\xA9"},
        {"&#x2192;", "\xE2\x86\x92"}, {"&copy; 2027", "\xC2\xA9 2027"}, {"&bogus; & alone", "&bogus; & alone"},
        {"&#99999999999;", "&#99999999999;"}, {"&#0;", "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeEntities(c.in), c.out) << c.in;
}

TEST(HtmlScan, TitleAndPlainTextLeaveOutMarkupAndHead)
{
    const char* page = "<html><head><title> Rooms &amp;\n Doors </title><style>p { x: y }</style></head>"
                       "<body><h1>Rooms</h1><p>Walls<br>and <b>doors</b>.</p></body></html>";
    EXPECT_EQ(htmlTitle(page), "Rooms & Doors");
    // Tags separate words, hence the space before the full stop after the closing b tag. The title
    // and the style rules don't appear.
    EXPECT_EQ(htmlPlainText(page), "Rooms Walls and doors .");
    EXPECT_EQ(htmlHeadings("<h1>Map</h1><p>x</p><h3 id=\"MapSet\">Map<b>Set</b></h3>"), "Map Map Set");
}

TEST(HtmlScan, SurvivesBrokenMarkup)
{
    // Each text but the empty one breaks off or goes wrong inside a construct. Only the absence of
    // an exception is checked, not the result.
    for (const char* page : {"<", "<a href=\"x", "<!-- never closed", "<script>no end", "&#x;", "<<>><a", ""}) {
        EXPECT_NO_THROW(htmlLinkTargets(page)) << page;
        EXPECT_NO_THROW(htmlPlainText(page)) << page;
    }
}
