#pragma once
// The Text window's content, held in the core: its caption, its lines and whether it is
// shown. Applets fill it, open and save it; vellmap's `TTextEditForm` shows it and hands
// the user's edits back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mapcore {

inline constexpr const char* kTextWindowCaption = "TextEditForm";
// TextOpen reads no file larger than this; a bigger one counts as unreadable.
inline constexpr std::uintmax_t kTextFileLimit = 16 * 1024 * 1024;

// What the window on screen does when the content changes. All calls are optional.
class TextWindowView {
public:
    virtual ~TextWindowView() = default;
    virtual void captionChanged() {}
    virtual void lineAdded(const std::string& line) {}
    virtual void textReplaced() {}
    virtual void visibilityChanged() {}
};

class TextWindow {
public:
    void setView(TextWindowView* view);  // not owned; null for none

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    // The lines joined by line breaks, as the edit control shows them.
    std::string text() const;
    void addLine(std::string line);
    void clear();
    // The user typed in the window: the content follows without telling the view.
    void setTextFromUser(const std::string& text);

    // Replaces the lines with the file's lines. False when the file is missing, unreadable
    // or larger than kTextFileLimit; the text is then cleared.
    bool open(const std::filesystem::path& path);
    // Writes the lines (each ended by a line break) through a temporary file; with no lines
    // an existing file is deleted instead. False on any failure, the file then untouched.
    bool save(const std::filesystem::path& path) const;

    bool visible() const { return visible_; }
    void setVisible(bool visible);

private:
    std::string caption_ = kTextWindowCaption;
    std::vector<std::string> lines_;
    bool visible_ = false;
    TextWindowView noView_;
    TextWindowView* view_ = &noView_;
};

// Splits text at CR LF, LF or CR; a break at the very end starts no further line.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace mapcore
