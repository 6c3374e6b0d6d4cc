#pragma once
// A small scanner for the HTML this program writes itself (the manual's pages and contents
// file, the what's-new page): tags with their attributes, text between them, entities.
// It is forgiving rather than complete: unknown constructs are skipped, never fatal.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace helpcore {

struct HtmlTag {
    std::string name;  // lower case, with a leading '/' for an end tag
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case, values decoded

    // The value of an attribute, or empty.
    std::string attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;
};

struct HtmlVisitor {
    std::function<void(const HtmlTag&)> tag;
    std::function<void(std::string_view raw)> text;  // raw text between tags, entities not yet decoded
};

// Walks the document in order. Comments are skipped; so is the content of <script> and
// <style>.
void scanHtml(std::string_view html, const HtmlVisitor& visitor);

// Replaces the character references (&amp; &lt; &#233; &#xE9; ...) by UTF-8 text; unknown
// ones are kept as written.
std::string decodeEntities(std::string_view text);

// Text made safe to stand in HTML: & < > " written as character references.
std::string escapeHtml(std::string_view text);

// Runs of white space made one blank, none at either end.
std::string collapseSpaces(std::string_view text);

// The decoded text of <title>, or empty.
std::string htmlTitle(std::string_view html);

// The page as plain text: the words a reader sees, with blanks between them.
std::string htmlPlainText(std::string_view html);

// The text of the page's headings (<h1> to <h6>), one after the other.
std::string htmlHeadings(std::string_view html);

// Every link target of a page: the href of <a> and <link>, the src of <img> and <script>,
// in document order.
std::vector<std::string> htmlLinkTargets(std::string_view html);

// The anchors a page offers: every id attribute and the name of every <a>.
std::vector<std::string> htmlAnchors(std::string_view html);

}  // namespace helpcore
