#pragma once
// Writing Unicode code points as UTF-8, for the text that crosses to the user.

#include <string>

namespace appbase {

// Appends the UTF-8 bytes of `cp` (at most U+10FFFF) to `out`.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace appbase
