// Reading and writing script files for the IDE.

#include "script_files.h"

#include <string_view>
#include <system_error>

#include "appbase/file_io.h"
#include "mapcore/api/text_window.h"
#include "tilelib/cp1252.h"

namespace mapcore {
namespace fs = std::filesystem;

namespace {

bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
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
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace

std::string readScriptFile(const fs::path& path)
{
    std::error_code ec;
    auto status = fs::status(path, ec);
    auto fail = [&](const std::string& why) { return appbase::FileError("Cannot open \"" + appbase::displayName(path) + "\": " + why); };
    if (ec || !fs::exists(status)) throw fail("the file does not exist");
    if (!fs::is_regular_file(status)) throw fail("it is not a file");
    const std::string tooLarge = "it is larger than " + std::to_string(kScriptFileLimit / (1024 * 1024)) + " MB";
    if (fs::file_size(path, ec) > kScriptFileLimit && !ec) throw fail(tooLarge);
    auto bytes = appbase::readWholeFile(path);
    if (bytes.size() > kScriptFileLimit) throw fail(tooLarge);  // it grew meanwhile
    std::string text(bytes.begin(), bytes.end());
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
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

std::optional<std::string> readIncludeFile(const fs::path& folder, const std::string& name)
{
    try {
        return readScriptFile(folder / name);
    } catch (const appbase::FileError&) {
        return std::nullopt;
    }
}

}  // namespace mapcore
