#pragma once
// Prints the JSON documents of vellmap-cli in its one layout: a member of the top object
// per line, the items of its long lists one per line, everything else on the same line.

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

using Json = nlohmann::ordered_json;  // members stay in the order they were added

// `itemPerLine` names the top-level arrays whose items go on lines of their own.
std::string jsonText(const Json& document, std::initializer_list<std::string_view> itemPerLine);

// A text stored as Windows-1252 bytes, as a JSON string.
Json cp1252Json(const std::string& cp1252);

}  // namespace cli
