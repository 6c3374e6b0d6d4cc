#pragma once
// Program version numbers of up to four parts ("1.2.0.0"), compared part by part.

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace helpcore {

struct VersionNumber {
    std::array<int, 4> parts{};  // missing parts are 0, so "1.2" equals "1.2.0.0"

    // One to four decimal numbers of at most five digits, separated by dots; nothing else.
    static std::optional<VersionNumber> parse(std::string_view text);
    std::string text() const;  // always four parts

    auto operator<=>(const VersionNumber&) const = default;
};

}  // namespace helpcore
