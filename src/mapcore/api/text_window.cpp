// The Text window's lines: adding, clearing, and reading and writing them as text files.

#include "text_window.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "appbase/file_io.h"

namespace mapcore {
namespace fs = std::filesystem;

// Keeps a list of lines that hold no break characters and tells a view about changes made from
// code. splitLines turns raw text into that list for addLine, setTextFromUser and open, while text
// and save put the breaks back. view_ points to a do-nothing view when none is set, so the methods
// call it unchecked. Methods that notify change the fields first, so a view that reads back sees
// the new state.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one break: in "a\r\nb" start goes from 0 to 3. Stepping by 1 would stop
        // at the LF and add an empty line.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

void TextWindow::setView(TextWindowView* view) { view_ = view ? view : &noView_; }

void TextWindow::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    view_->captionChanged();
}

std::string TextWindow::text() const
{
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines_[i];
    }
    return joined;
}

void TextWindow::addLine(std::string line)
{
    // A line holding breaks becomes several lines, as in the edit control.
    if (line.find_first_of("\r\n") != std::string::npos) {
        auto parts = splitLines(line);
        // splitLines starts no line after a final break, so it is added here: "a\n" becomes "a"
        // and "".
        if (parts.empty() || line.back() == '\n' || line.back() == '\r') parts.emplace_back();
        // The parts hold no breaks, so each call takes the short path below and the view hears of
        // every part.
        for (auto& part : parts) addLine(std::move(part));
        return;
    }
    lines_.push_back(std::move(line));
    view_->lineAdded(lines_.back());
}

void TextWindow::clear()
{
    lines_.clear();
    view_->textReplaced();
}

void TextWindow::setTextFromUser(const std::string& text) { lines_ = splitLines(text); }

bool TextWindow::open(const fs::path& path)
{
    std::string content;
    std::error_code ec;
    // When file_size fails it returns the largest uintmax_t, so the limit test fails too.
    bool readable = fs::is_regular_file(path, ec) && fs::file_size(path, ec) <= kTextFileLimit && !ec;
    if (readable) {
        std::ifstream in(path, std::ios::binary);
        readable = in.is_open();
        if (readable) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        readable = readable && !in.bad();
    }
    lines_ = readable ? splitLines(content) : std::vector<std::string>{};
    view_->textReplaced();
    return readable;
}

bool TextWindow::save(const fs::path& path) const
{
    if (path.empty()) return false;
    std::error_code ec;
    // With nothing to write, an absent file already counts as success, and a directory is refused,
    // not removed.
    if (lines_.empty()) {
        if (!fs::exists(path, ec)) return !ec;
        return fs::is_regular_file(path, ec) && fs::remove(path, ec);
    }
    try {
        appbase::saveAtomically(path, [this](std::ostream& out) {
            // One empty line is still a line: it writes a file holding a single break.
            for (const auto& line : lines_) out << line << '\n';
        });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TextWindow::setVisible(bool visible)
{
    visible_ = visible;
    view_->visibilityChanged();
}

}  // namespace mapcore
