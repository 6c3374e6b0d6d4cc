#pragma once
// Conversion between the Windows-1252 bytes stored in the binary records and UTF-8,
// used only where text crosses to the user (widgets, command-line output).

#include <string>
#include <string_view>

namespace tilelib {

std::string cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become '?'. Invalid UTF-8 bytes are
// taken as Windows-1252 bytes already, so nothing is silently dropped.
std::string utf8ToCp1252(std::string_view text);

}  // namespace tilelib
