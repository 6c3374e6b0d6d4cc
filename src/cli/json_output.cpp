// The layout of vellmap-cli's JSON; the escaping is the JSON library's.

#include "cli/json_output.h"

#include <algorithm>

#include "tilelib/cp1252.h"

namespace cli {
namespace {

// Bytes that are not UTF-8 (a file name, say) become U+FFFD instead of breaking the document.
std::string scalarText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Recurses through nested values. Empty text marks the first item, which gets the opening bracket,
// while later ones get a comma: 1 and 2 give "[1", then "[1, 2", then "[1, 2]".
std::string inlineText(const Json& value)
{
    std::string text;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            text += (text.empty() ? "{" : ", ") + scalarText(key) + ": " + inlineText(member);
        return text.empty() ? "{}" : text + "}";
    }
    if (value.is_array()) {
        for (const auto& item : value) text += (text.empty() ? "[" : ", ") + inlineText(item);
        return text.empty() ? "[]" : text + "]";
    }
    return scalarText(value);
}

// Expects a non-empty array, which jsonText checks before calling; the closing bracket lines up
// with the member's two-space indent.
std::string listText(const Json& items)
{
    std::string text = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) text += "    " + inlineText(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    return text + "  ]";
}

}  // namespace

std::string jsonText(const Json& document, std::initializer_list<std::string_view> itemPerLine)
{
    std::string text = "{\n";
    // Counts the members still to print; it reaches 0 at the last one, which therefore gets no
    // comma.
    std::size_t left = document.size();
    for (const auto& [key, value] : document.items()) {
        // An empty array stays inline as [] even when its key is named.
        bool listed = value.is_array() && !value.empty() && std::ranges::find(itemPerLine, key) != itemPerLine.end();
        text += "  " + scalarText(key) + ": " + (listed ? listText(value) : inlineText(value)) + (--left ? ",\n" : "\n");
    }
    return text + "}\n";
}

// Without the conversion a lone byte such as 0xE9 would not be UTF-8, and scalarText would print
// U+FFFD for it.
Json cp1252Json(const std::string& cp1252) { return tilelib::cp1252ToUtf8(cp1252); }

}  // namespace cli
