// Update descriptions come from the network: what is accepted, what is refused, and what
// the user is told.

#include <gtest/gtest.h>

#include "helpcore/update_description.h"

using namespace helpcore;

namespace {

// The optional is dereferenced unchecked, so this literal must remain one that parse() accepts.
const VersionNumber kRunning = *VersionNumber::parse("1.2.0.0");

// Returns the empty string for an accepted text, so a test that expects something other than ""
// checks both the refusal and that it carries a message.
std::string errorOf(std::string_view text)
{
    auto parsed = parseUpdateDescription(text);
    auto* error = std::get_if<std::string>(&parsed);
    return error ? *error : std::string();
}

}  // namespace

TEST(VersionNumbers, ParseAndCompareByParts)
{
    EXPECT_EQ(VersionNumber::parse("1.2")->text(), "1.2.0.0");
    EXPECT_LT(*VersionNumber::parse("1.2.0.9"), *VersionNumber::parse("1.2.1"));
    // Parts compare as numbers: 9 is less than 10, while a text comparison would put "1.10" first.
    EXPECT_LT(*VersionNumber::parse("1.9"), *VersionNumber::parse("1.10"));
    EXPECT_EQ(*VersionNumber::parse("1.2.0.0"), *VersionNumber::parse("1.2"));
    // Refused are empty parts, a fifth part, letters, a sign, a leading space and a part of six
    // digits.
    for (const char* bad : {"", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.2a", "123456", "1.-2", " 1.2"})
        EXPECT_FALSE(VersionNumber::parse(bad)) << bad;
}

TEST(UpdateDescriptions, ReadTheKnownKeysAndIgnoreTheRest)
{
    // The text starts with a byte order mark and has Windows line ends, a comment and spaces
    // around one '='. The Version under [Other] must not replace the one under [WebUpdate].
    auto parsed = parseUpdateDescription("\xEF\xBB\xBF; comment\r\n[WebUpdate]\r\nversion = 1.3.0.0\r\n"
                                         "Date=06/30/2027\r\nTime=14:30\r\nDownload=https://example.org/vm\r\n"
                                         "Run=rm -rf /\r\nTempDirectory=/etc\r\n[Other]\r\nVersion=9.9\r\n"
                                         "[Notes]\r\nFaster exports.\r\n\r\nNew effects.\r\n\r\n");
    // The streamed std::get runs only when the assertion fails, and then the variant holds the
    // error text.
    ASSERT_TRUE(std::holds_alternative<UpdateDescription>(parsed)) << std::get<std::string>(parsed);
    const auto& d = std::get<UpdateDescription>(parsed);
    EXPECT_EQ(d.version.text(), "1.3.0.0");
    EXPECT_EQ(d.date, "06/30/2027");
    EXPECT_EQ(d.time, "14:30");
    EXPECT_EQ(d.download, "https://example.org/vm");
    // The empty line between the notes is kept, the one at the end dropped: four lines give three
    // entries.
    EXPECT_EQ(d.notes, (std::vector<std::string>{"Faster exports.", "", "New effects."}));
}

TEST(UpdateDescriptions, DropValuesThatDoNotFitTheirRules)
{
    // An optional value that breaks its rule is emptied without refusing the description. The
    // default date puts the month first, so 31 is no month here; 25 is no hour, and a file address
    // is no accepted download. The control character is cut out of its note.
    auto parsed = parseUpdateDescription("[WebUpdate]\nVersion=1.3\nDate=31/12/2027\nTime=25:00\n"
                                         "Download=file:///etc/passwd\n[Notes]\nbell\x07here\n");
    ASSERT_TRUE(std::holds_alternative<UpdateDescription>(parsed));
    const auto& d = std::get<UpdateDescription>(parsed);
    EXPECT_EQ(d.date, "");
    EXPECT_EQ(d.time, "");
    EXPECT_EQ(d.download, "");
    EXPECT_EQ(d.notes, (std::vector<std::string>{"bellhere"}));
    // With a day-first pattern and '.' as separator, the 31st of December is accepted.
    UpdateFormat european{"WebUpdate", "dd.mm.yyyy", ".", "hh:nn", ":"};
    auto other = parseUpdateDescription("[WebUpdate]\nVersion=1.3\nDate=31.12.2027\n", european);
    EXPECT_EQ(std::get<UpdateDescription>(other).date, "31.12.2027");
}

TEST(UpdateDescriptions, RefuseWhatIsNotADescription)
{
    EXPECT_NE(errorOf("<html><body>Not Found</body></html>"), "");
    EXPECT_NE(errorOf("[WebUpdate]\nDate=06/30/2027\n"), "");          // no version
    EXPECT_NE(errorOf("[WebUpdate]\nVersion=next\n"), "");             // not a version
    EXPECT_NE(errorOf("[Update]\nVersion=1.3\n"), "");                 // wrong signature
    // The explicit length keeps the zero byte, where a plain literal would end: 12 + 12 characters
    // for the two lines, plus 1.
    EXPECT_NE(errorOf(std::string("[WebUpdate]\nVersion=1.3\n\0", 25)), "");
    // The filler alone has the full permitted size, so the two lines before it push the text over
    // the limit.
    EXPECT_NE(errorOf("[WebUpdate]\nVersion=1.3\n" + std::string(kMaxDescriptionBytes, 'x')), "");
}

TEST(UpdateDescriptions, LimitTheNotes)
{
    std::string text = "[WebUpdate]\nVersion=2\n[Notes]\n";
    for (int i = 0; i < 1000; ++i) text += "line\n";
    auto parsed = parseUpdateDescription(text);
    // Too many notes are cut off at the limit; the description itself is still accepted.
    EXPECT_EQ(std::get<UpdateDescription>(parsed).notes.size(), kMaxNoteLines);
}

TEST(UpdateDescriptions, TellNewerSameAndOlder)
{
    // std::get throws if the text was refused, which ends the test as failed.
    auto newer = std::get<UpdateDescription>(
        parseUpdateDescription("[WebUpdate]\nVersion=1.3.0.0\nDownload=https://example.org/get\n[Notes]\nA note.\n"));
    auto lines = describeUpdate(newer, kRunning);
    EXPECT_EQ(lines.front(), "Vellmark Pro 1.3.0.0 is available. You have version 1.2.0.0.");
    // Only the first line has a fixed place; the others are looked up anywhere in the list.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Where to get it: https://example.org/get"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A note."), lines.end());
    EXPECT_EQ(compareWithRunning(newer.version, kRunning), UpdateVerdict::Newer);

    // An equal and an older version give the same single line, which names the running version and
    // not the offered one.
    for (const char* v : {"1.2.0.0", "1.1.9"}) {
        auto d = std::get<UpdateDescription>(parseUpdateDescription(std::string("[WebUpdate]\nVersion=") + v));
        EXPECT_EQ(describeUpdate(d, kRunning),
                  (std::vector<std::string>{"You have the latest version of Vellmark Pro (1.2.0.0)."}));
    }
}
