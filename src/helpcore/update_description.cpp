// Reads update descriptions defensively and tells what they offer.

#include "update_description.h"

#include <algorithm>
#include <cctype>

namespace helpcore {

namespace {

// Turns the downloaded text into an UpdateDescription or a sentence saying why it cannot be used,
// and then into lines for the user. parseUpdateDescription checks the whole text first, then goes
// through it line by line, with the current section deciding how a line is read. A missing
// signature section or a bad version refuses the file, while a bad optional value is merely
// dropped, leaving its field as it was. describeUpdate relies on that: an empty field means there
// is nothing to show.
std::string trimmed(std::string_view s)
{
    auto start = s.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    auto end = s.find_last_not_of(" \t");
    return std::string(s.substr(start, end - start + 1));
}

std::string lowered(std::string s)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Checks a date or time against a format of two-letter (or yyyy) fields and a separator:
// every field numeric, of the field's width, and in range.
bool matchesFormat(const std::string& value, const std::string& format, const std::string& separator)
{
    // The split below uses exactly one character, so an empty or longer separator in the settings
    // makes every value fail.
    if (separator.size() != 1) return false;
    auto split = [&](const std::string& s) {
        std::vector<std::string> parts;
        std::size_t start = 0, at;
        while ((at = s.find(separator[0], start)) != std::string::npos) {
            parts.push_back(s.substr(start, at - start));
            start = at + 1;
        }
        // The piece after the last separator is kept even when empty, so "06/30/" gives three
        // parts and fails on the empty one rather than on the count.
        parts.push_back(s.substr(start));
        return parts;
    };
    auto fields = split(lowered(format)), parts = split(value);
    if (fields.size() != parts.size()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        const std::string& p = parts[i];
        // The field's width is an upper limit: "6/3/2027" passes for mm/dd/yyyy, while
        // "006/03/2027" does not. Signs and blanks fail the digit test, so they never reach stoi.
        if (p.empty() || p.size() > f.size() ||
            !std::all_of(p.begin(), p.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        int n = std::stoi(p);
        int low = 0, high = 9999;
        // A field name not listed here rejects the value. Hours and minutes keep the lower limit
        // 0, so "00:00" is a valid time for hh:nn.
        if (f == "mm") low = 1, high = 12;
        else if (f == "dd") low = 1, high = 31;
        else if (f == "hh") high = 23;
        else if (f == "nn") high = 59;
        else if (f != "yyyy" && f != "yy") return false;
        if (n < low || n > high) return false;
    }
    return true;
}

bool isWebAddress(const std::string& s)
{
    std::string l = lowered(s);
    bool scheme = l.rfind("https://", 0) == 0 || l.rfind("http://", 0) == 0;
    // Leaves only printable ASCII without the blank, so an address cannot contain line breaks or
    // control characters when it is shown.
    bool plain = std::all_of(s.begin(), s.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
    return scheme && plain && s.size() > 8;
}

// Control characters (other than tab) do not belong in text for the user.
std::string printable(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    return out;
}

}  // namespace

std::variant<UpdateDescription, std::string> parseUpdateDescription(std::string_view text,
                                                                    const UpdateFormat& format)
{
    if (text.size() > kMaxDescriptionBytes) return std::string("The update description is too large.");
    if (text.find('\0') != std::string_view::npos)
        return std::string("The update description is not a text file.");
    // A UTF-8 byte order mark would otherwise stick to the first line, and a section header there
    // would not begin with '['.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    UpdateDescription d;
    bool signed_ = false, hasVersion = false;
    std::string section;
    std::size_t start = 0;
    // With <= the last line is read even without a line feed after it. Once no further line feed
    // is found, start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string line = trimmed(raw);
        // Headers are recognised before anything else, so a line in brackets among the notes ends
        // them and opens a new section. "[]" is too short to count as a header.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            section = lowered(line.substr(1, line.size() - 2));
            if (section == lowered(format.signature)) signed_ = true;
            continue;
        }
        if (section == "notes") {
            // Notes are taken from the raw line, not the trimmed one, so their indentation
            // survives. Lines past the limit are dropped without refusing the file.
            if (d.notes.size() < kMaxNoteLines) d.notes.push_back(printable(raw.substr(0, kMaxValueLength)));
            continue;
        }
        if (section != lowered(format.signature) || line.empty() || line[0] == ';') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = lowered(trimmed(std::string_view(line).substr(0, eq)));
        std::string value = trimmed(std::string_view(line).substr(eq + 1));
        // An overlong value is treated as if its line were absent; if that was the only version
        // line, the check after the loop refuses the file.
        if (value.size() > kMaxValueLength) continue;
        if (key == "version") {
            // An invalid version ends the parsing at once, even after a valid one. Of several
            // valid ones the last counts.
            auto v = VersionNumber::parse(value);
            if (!v) return std::string("The update description gives no valid version number.");
            d.version = *v;
            hasVersion = true;
        } else if (key == "date") {
            if (matchesFormat(value, format.dateFormat, format.dateSeparator)) d.date = value;
        } else if (key == "time") {
            if (matchesFormat(value, format.timeFormat, format.timeSeparator)) d.time = value;
        } else if (key == "download") {
            if (isWebAddress(value)) d.download = value;
        }
        // Any other key is not ours to act on.
    }
    // Checked before the version, because keys are read only inside the signature section: without
    // it the version is missing too, and that message would mislead.
    if (!signed_) return std::string("The file found at the update address is not an update description.");
    if (!hasVersion) return std::string("The update description gives no valid version number.");
    while (!d.notes.empty() && trimmed(d.notes.back()).empty()) d.notes.pop_back();
    return d;
}

UpdateVerdict compareWithRunning(const VersionNumber& offered, const VersionNumber& running)
{
    if (offered > running) return UpdateVerdict::Newer;
    return offered == running ? UpdateVerdict::Same : UpdateVerdict::Older;
}

std::vector<std::string> describeUpdate(const UpdateDescription& d, const VersionNumber& running)
{
    std::vector<std::string> lines;
    // An older offer gets the same answer as an equal one, so the user is never pointed to a
    // downgrade.
    if (compareWithRunning(d.version, running) != UpdateVerdict::Newer) {
        lines.push_back("You have the latest version of Vellmark Pro (" + running.text() + ").");
        return lines;
    }
    lines.push_back("Vellmark Pro " + d.version.text() + " is available. You have version " + running.text() + ".");
    // The time appears only along with a date; a time on its own is left out.
    if (!d.date.empty()) lines.push_back("Released: " + d.date + (d.time.empty() ? "" : " " + d.time));
    if (!d.download.empty()) lines.push_back("Where to get it: " + d.download);
    if (!d.notes.empty()) {
        lines.push_back("");
        lines.push_back("What is new:");
        lines.insert(lines.end(), d.notes.begin(), d.notes.end());
    }
    lines.push_back("");
    lines.push_back("Vellmark Pro does not install updates itself: install the new version with your "
                    "system's package manager, or from the address above.");
    return lines;
}

}  // namespace helpcore
