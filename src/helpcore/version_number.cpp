// Parses and prints program version numbers.

#include "version_number.h"

namespace helpcore {

std::optional<VersionNumber> VersionNumber::parse(std::string_view text)
{
    VersionNumber v;
    std::size_t part = 0, digits = 0;
    int value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Five digits keep a part at 99999 or less, far from overflowing an int. Leading zeros
            // count as digits too.
            if (++digits > 5) return std::nullopt;
            value = value * 10 + (c - '0');
        } else if (c == '.' && digits > 0 && part < 3) {
            v.parts[part++] = value;
            value = 0;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    // Catches empty text and a trailing dot, as in "1.2.".
    if (digits == 0) return std::nullopt;
    v.parts[part] = value;
    return v;
}

std::string VersionNumber::text() const
{
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

}  // namespace helpcore
