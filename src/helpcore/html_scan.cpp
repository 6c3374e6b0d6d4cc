// Scans HTML into tags and text, and the page facts built on that: title, plain text,
// link targets and anchors.

#include "html_scan.h"

#include "appbase/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace helpcore {

namespace {

// Splits HTML into tags and text and gathers page facts from that stream. scanHtml walks the input
// from left to right and calls the visitor for text and for tags, whose attributes parseAttributes
// fills in. Tag and attribute names arrive in lower case and end tags keep their slash, as in
// "/title". Attribute values arrive decoded but text does not, so the functions that return page
// text join the pieces first, then decode entities and collapse spaces.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
// A no-break space is not in this set, so one decoded from an entity survives collapseSpaces.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Works byte by byte, so the length is unchanged and an offset found in the copy also holds in the
// original; scanHtml relies on this.
std::string lowered(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// The transparent comparator lets find() take a string_view without building a string. Names are
// matched with their case, so "AMP" is not found.
const std::map<std::string, std::uint32_t, std::less<>>& namedEntities()
{
    static const std::map<std::string, std::uint32_t, std::less<>> names{
        {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},     {"apos", '\''},
        {"nbsp", 0xA0},     {"copy", 0xA9},     {"reg", 0xAE},      {"deg", 0xB0},     {"times", 0xD7},
        {"ndash", 0x2013},  {"mdash", 0x2014},  {"hellip", 0x2026}, {"rarr", 0x2192},  {"larr", 0x2190},
        {"lsquo", 0x2018},  {"rsquo", 0x2019},  {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"middot", 0xB7},
        {"frac12", 0xBD},   {"frac14", 0xBC},   {"le", 0x2264},     {"ge", 0x2265},    {"minus", 0x2212},
    };
    return names;
}

// Parses the attributes of a tag body after its name.
void parseAttributes(std::string_view body, HtmlTag& tag)
{
    std::size_t i = 0;
    // A pass reads one attribute: href="a.htm" disabled gives href with "a.htm", then disabled
    // with an empty value.
    while (i < body.size()) {
        while (i < body.size() && (isSpace(body[i]) || body[i] == '/')) ++i;
        std::size_t nameStart = i;
        while (i < body.size() && !isSpace(body[i]) && body[i] != '=' && body[i] != '/') ++i;
        // A stray '=' gives an empty name; stepping over it keeps the loop moving.
        if (i == nameStart) {
            ++i;
            continue;
        }
        std::string name = lowered(body.substr(nameStart, i - nameStart));
        while (i < body.size() && isSpace(body[i])) ++i;
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            while (i < body.size() && isSpace(body[i])) ++i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char quote = body[i++];
                std::size_t end = body.find(quote, i);
                // A value whose closing quote is missing takes the rest of the tag.
                if (end == std::string_view::npos) end = body.size();
                value = decodeEntities(body.substr(i, end - i));
                i = end + 1;
            } else {
                // An unquoted value ends only at white space, so the slash in href=a/b.htm stays
                // part of it.
                std::size_t start = i;
                while (i < body.size() && !isSpace(body[i])) ++i;
                value = decodeEntities(body.substr(start, i - start));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
}

}  // namespace

// The first attribute of that name wins. A missing one and an empty one both give an empty string;
// hasAttribute tells them apart.
std::string HtmlTag::attribute(std::string_view wanted) const
{
    for (const auto& [name, value] : attributes)
        if (name == wanted) return value;
    return {};
}

bool HtmlTag::hasAttribute(std::string_view wanted) const
{
    return std::any_of(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == wanted; });
}

// Either callback may be left empty. The text views point into html and are valid only as long as
// it is.
void scanHtml(std::string_view html, const HtmlVisitor& visitor)
{
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t open = html.find('<', i);
        if (open == std::string_view::npos) open = html.size();
        if (open > i && visitor.text) visitor.text(html.substr(i, open - i));
        if (open >= html.size()) break;
        // Comments are handled before the search for '>', since they may contain that character.
        // An unclosed one swallows the rest of the input.
        if (html.substr(open, 4) == "<!--") {
            std::size_t end = html.find("-->", open + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        std::size_t close = html.find('>', open + 1);
        // A '<' with no '>' after it ends the scan, and the remainder is not reported.
        if (close == std::string_view::npos) break;
        std::string_view body = html.substr(open + 1, close - open - 1);
        i = close + 1;
        if (body.empty() || body[0] == '!' || body[0] == '?') continue;  // doctype, processing instructions
        // A slash at position 0 belongs to the name, a later one ends it: "/title" stays whole,
        // while "br/" gives "br".
        std::size_t nameEnd = 0;
        while (nameEnd < body.size() && !isSpace(body[nameEnd]) && (nameEnd == 0 || body[nameEnd] != '/')) ++nameEnd;
        HtmlTag tag;
        tag.name = lowered(body.substr(0, nameEnd));
        parseAttributes(body.substr(nameEnd), tag);
        if (visitor.tag) visitor.tag(tag);
        // The content of these elements may hold '<' without meaning a tag, so it is skipped and
        // never reaches the text callback. With no end tag the scan stops.
        if (tag.name == "script" || tag.name == "style") {
            std::string endTag = "</" + tag.name;
            std::string rest = lowered(html.substr(i));
            std::size_t end = rest.find(endTag);
            if (end == std::string::npos) break;
            // end counts from i, and this lands on the '<' of the end tag, so the next pass
            // reports that tag as usual.
            i += end;
        }
    }
}

// Replaces known named and numeric references with UTF-8 and leaves whatever it does not recognise
// as it stands.
std::string decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        std::size_t semi = text.find(';', i + 1);
        // At most 9 characters may stand between '&' and ';', enough for "#x10FFFF" with its 8. A
        // lone ampersand in running text is thus kept as text.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += text[i++];
            continue;
        }
        std::string_view name = text.substr(i + 1, semi - i - 1);
        std::uint32_t cp = 0;
        bool known = false;
        if (!name.empty() && name[0] == '#') {
            bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            std::string_view digits = name.substr(hex ? 2 : 1);
            // "&#;" and "&#x;" have no digits and stay as text.
            known = !digits.empty();
            for (char c : digits) {
                int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c)) ? lower(c) - 'a' + 10
                                                                               : -1;
                // Checking cp before it is multiplied keeps the sum within 32 bits: at most
                // 0x10FFFF * 16 + 15.
                if (d < 0 || cp > 0x10FFFF) {
                    known = false;
                    break;
                }
                // "&#x41;" goes from 4 to 4 * 16 + 1 = 65, the letter A.
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            }
        } else if (auto it = namedEntities().find(name); it != namedEntities().end()) {
            cp = it->second;
            known = true;
        }
        if (!known) {
            // Only the ampersand is copied and the scan resumes right after it, so a reference
            // further on is still found: "R&D&lt;" gives "R&D<".
            out += text[i++];
            continue;
        }
        // NUL, surrogates and numbers past Unicode stand for the replacement character.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        appbase::appendUtf8(out, cp);
        // Continues behind the semicolon, so the output is not decoded twice: "&amp;lt;" gives
        // "&lt;".
        i = semi + 1;
    }
    return out;
}

// Goes character by character, so the ampersands it adds are not escaped again. Apostrophes stay
// as they are, so attribute values built from this need double quotes, as in writeList.
std::string escapeHtml(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A space is only noted and then written before the next visible character, which drops trailing
// ones; the out.empty() test drops leading ones. " a \n b " gives "a b".
std::string collapseSpaces(std::string_view text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        if (isSpace(c)) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::string htmlTitle(std::string_view html)
{
    std::string title;
    // done makes the first title count and keeps later title elements out.
    bool inTitle = false, done = false;
    scanHtml(html, {[&](const HtmlTag& t) {
                        if (t.name == "title" && !done) inTitle = true;
                        if (t.name == "/title" && inTitle) inTitle = false, done = true;
                    },
                    [&](std::string_view raw) {
                        if (inTitle) title += raw;
                    }});
    return collapseSpaces(decodeEntities(title));
}

std::string htmlPlainText(std::string_view html)
{
    std::string text;
    bool inHead = false;
    scanHtml(html, {[&](const HtmlTag& t) {
                        if (t.name == "head") inHead = true;
                        // The body tag also ends the head, for pages that never close it;
                        // otherwise their whole text would be lost.
                        if (t.name == "/head" || t.name == "body") inHead = false;
                        text += ' ';  // every tag separates words
                    },
                    [&](std::string_view raw) {
                        if (!inHead) text += raw;
                    }});
    return collapseSpaces(decodeEntities(text));
}

// Collects the text inside h1 to h6 as one string. A counter instead of a flag keeps text inside
// when headings are nested.
std::string htmlHeadings(std::string_view html)
{
    std::string text;
    int depth = 0;
    auto isHeading = [](const std::string& name) {
        // The digit test matters: "hr" also has two characters and starts with 'h'.
        return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
    };
    scanHtml(html, {[&](const HtmlTag& t) {
                        if (isHeading(t.name)) ++depth;
                        // Checking depth stops a stray end tag from taking the count below zero,
                        // which would hide the next heading.
                        if (t.name.size() == 3 && t.name[0] == '/' && isHeading(t.name.substr(1)) && depth > 0) --depth;
                        // Keeps the words of neighbouring headings apart; surplus spaces collapse
                        // at the end.
                        text += ' ';
                    },
                    [&](std::string_view raw) {
                        if (depth > 0) text += raw;
                    }});
    return collapseSpaces(decodeEntities(text));
}

std::vector<std::string> htmlLinkTargets(std::string_view html)
{
    std::vector<std::string> targets;
    scanHtml(html, {[&](const HtmlTag& t) {
                        const char* attribute = (t.name == "a" || t.name == "link") ? "href"
                                                : (t.name == "img" || t.name == "script") ? "src"
                                                                                          : nullptr;
                        // Targets are listed in page order as written, with entities decoded but
                        // paths not resolved, and repeats are kept. An empty href is listed too,
                        // since only its presence is tested.
                        if (attribute && t.hasAttribute(attribute)) targets.push_back(t.attribute(attribute));
                    },
                    {}});
    return targets;
}

std::vector<std::string> htmlAnchors(std::string_view html)
{
    std::vector<std::string> anchors;
    scanHtml(html, {[&](const HtmlTag& t) {
                        // An id counts on any element, a name only on "a" tags. A tag carrying
                        // both adds two entries, even when they are equal.
                        if (t.hasAttribute("id")) anchors.push_back(t.attribute("id"));
                        if (t.name == "a" && t.hasAttribute("name")) anchors.push_back(t.attribute("name"));
                    },
                    {}});
    return anchors;
}

}  // namespace helpcore
