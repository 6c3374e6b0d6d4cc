#pragma once
// The update description that the update check downloads, and what it means for the
// running program. The file comes from the network, so it is read defensively: a size
// limit, known keys only, every value checked; nothing in it is ever run, opened or used
// as a path.
//
// The format is plain text in sections:
//
//   [WebUpdate]              the signature: a file without this section is refused
//   Version=1.3.0.0          required
//   Date=06/30/2027          optional, in the date format of the settings
//   Time=14:30               optional, in the time format of the settings
//   Download=https://...     optional: where to get the new version (shown as text)
//   [Notes]
//   Every line of this section is one line of the new version's notes.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "helpcore/version_number.h"

namespace helpcore {

// The formats and names the description is read with (kept in the program's settings).
struct UpdateFormat {
    std::string signature = "WebUpdate";
    std::string dateFormat = "mm/dd/yyyy";
    std::string dateSeparator = "/";
    std::string timeFormat = "hh:nn";
    std::string timeSeparator = ":";
};

struct UpdateDescription {
    VersionNumber version;
    std::string date;      // as written, when it is a valid date in the expected format
    std::string time;      // likewise
    std::string download;  // an http or https address without blanks; empty otherwise
    std::vector<std::string> notes;
};

inline constexpr std::size_t kMaxDescriptionBytes = 64 * 1024;
inline constexpr std::size_t kMaxNoteLines = 200;
inline constexpr std::size_t kMaxValueLength = 1000;

// The description, or the reason it cannot be used (one sentence for the user).
std::variant<UpdateDescription, std::string> parseUpdateDescription(std::string_view text,
                                                                    const UpdateFormat& format = {});

enum class UpdateVerdict { Newer, Same, Older };
UpdateVerdict compareWithRunning(const VersionNumber& offered, const VersionNumber& running);

// What the wizard says about a description, as plain text lines.
std::vector<std::string> describeUpdate(const UpdateDescription& d, const VersionNumber& running);

}  // namespace helpcore
