// Reading and writing script files for the IDE.

#include "script_files.h"

#include <string_view>
#include <stdexcept>

#include "appbase/file_io.h"
#include "mapcore/api/text_window.h"
#include "tavric/engine.h"
#include "tilelib/cp1252.h"

namespace mapcore {
namespace fs = std::filesystem;

namespace {

// Converts between script files on disk and the editor's text. Reading drops a byte order mark,
// decides between UTF-8 and Windows-1252 by checking the bytes, and rejoins the lines with a
// single kind of break; writing splits the text the same way and ends every line.
bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // Length 0 means a stray continuation byte or an impossible lead byte. C0 and C1 are
        // refused because they could only spell ASCII in two bytes. The size check also keeps the
        // loop below inside the text: a Windows-1252 E9 at the very end asks for three bytes and
        // fails here.
        if (length == 0 || (length == 2 && c < 0xC2) || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Breaks go between lines only, so "a" and "b" give "a\nb" with none at the end.
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace

std::string readScriptFile(const fs::path& path)
{
    auto fail = [&](const std::string& why) { return appbase::FileError("Cannot open \"" + appbase::displayName(path) + "\": " + why); };
    std::optional<std::string> read;
    try {
        read = tavric::readSourceFile(path, static_cast<std::int64_t>(kScriptFileLimit));
    } catch (const std::runtime_error& e) {
        // Rethrown as FileError because that is the type ScriptIde catches and shows to the user.
        throw fail(e.what());
    }
    if (!read) throw fail("the file does not exist");
    std::string text = std::move(*read);
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Removed before the check below, as the mark is itself valid UTF-8 and would otherwise stay
    // in the script's text.
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    if (!validUtf8(text)) text = tilelib::cp1252ToUtf8(text);
    return joinLines(splitLines(text));
}

void writeScriptFile(const fs::path& path, const std::string& text)
{
    appbase::saveAtomically(path, [&text](std::ostream& out) {
        for (const auto& line : splitLines(text)) out << line << '\n';
    });
}

}  // namespace mapcore
