#pragma once
// File helpers shared by every document type: whole-file reads with clear errors, and
// saves that go through a temporary file renamed over the target, so a failed save
// never destroys the previous file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace appbase {

// An I/O or format error; the message names the file and the problem.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file name as the user typed it, for messages.
std::string displayName(const std::filesystem::path& path);

// Reads the whole file; throws FileError naming the file when it cannot be read.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path);

// Calls `write` with a stream on a temporary file beside `target`, then renames it over
// `target`. On any failure the temporary file is removed, `target` is untouched, and a
// FileError naming `target` is thrown. An existing target keeps its permission bits.
void saveAtomically(const std::filesystem::path& target, const std::function<void(std::ostream&)>& write);

}  // namespace appbase
