#pragma once
// Script files on disk: reading a script as the editor's text, and writing the editor's
// lines through a temporary file.

#include <cstdint>
#include <filesystem>
#include <string>

namespace mapcore {

// No script file is opened past this size.
inline constexpr std::uintmax_t kScriptFileLimit = 16 * 1024 * 1024;

// The file's text as UTF-8 (a file that is not valid UTF-8 is read as Windows-1252, as
// scripts from the Windows program are), its lines separated by "\n". Throws
// appbase::FileError naming the file when it is missing, not a regular file, larger
// than kScriptFileLimit or unreadable.
std::string readScriptFile(const std::filesystem::path& path);

// Writes the text's lines, each ended by a line break, through a temporary file renamed
// over `path`. Throws appbase::FileError, the file then untouched.
void writeScriptFile(const std::filesystem::path& path, const std::string& text);

}  // namespace mapcore
