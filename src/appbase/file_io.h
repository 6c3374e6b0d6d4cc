#pragma once
// File helpers shared by every document and picture: whole-file reads with clear errors,
// and saves that go through a temporary file renamed over the target, so a failed save
// never destroys the previous file.

#include <cstdint>
#include <filesystem>
#include <fstream>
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

// A file written beside its target and renamed over it only once complete, so that a
// failed or abandoned write never touches the target. Saving over a target the user may
// not write is refused up front, as writing it in place would be; an existing target
// keeps its permission bits. Errors are FileErrors naming the target.
class AtomicFile {
public:
    // Creates the temporary file beside `target`.
    explicit AtomicFile(std::filesystem::path target);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::ostream& stream() { return out_; }
    const std::filesystem::path& target() const { return target_; }

    // Flushes and closes the temporary file and renames it over the target.
    void commit();

private:
    [[noreturn]] void fail(const std::string& why);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::ofstream out_;
    bool committed_ = false;
};

// Calls `write` with the stream of an AtomicFile for `target` and commits it. Whatever
// `write` throws comes out as a FileError naming `target`, the target untouched.
void saveAtomically(const std::filesystem::path& target, const std::function<void(std::ostream&)>& write);

}  // namespace appbase
