#pragma once
// A compiled help file (.chm) opened for reading through chmlib: the list of the files it
// holds and the bytes of each. The archive is read lazily, file by file.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct chmFile;

namespace helpcore {

class HelpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChmArchive {
public:
    // Opens the file; throws HelpError when it is missing or is not a compiled help file.
    explicit ChmArchive(const std::filesystem::path& file);
    ~ChmArchive();
    ChmArchive(ChmArchive&&) noexcept;
    ChmArchive& operator=(ChmArchive&&) noexcept;

    // The paths of the ordinary files inside ("/index.htm", "/pictures/a.png"), without
    // folders and without the format's own bookkeeping files (those starting with "/#",
    // "/$" or "::").
    std::vector<std::string> files() const;

    // The bytes of one file, by its path inside the archive ("/index.htm"; the leading slash
    // may be left out). Nothing when there is no such file, or when it is larger than
    // `limit` bytes (a damaged archive may claim any size).
    std::optional<std::vector<unsigned char>> read(const std::string& path,
                                                   std::size_t limit = kDefaultLimit) const;

    static constexpr std::size_t kDefaultLimit = 32u << 20;

private:
    struct Closer {
        void operator()(chmFile* file) const;
    };
    std::unique_ptr<chmFile, Closer> file_;
};

// The path inside an archive that `path` names: a leading slash added, "./" and "x/../"
// steps resolved. Empty when the path leaves the archive's root.
std::string normalizeArchivePath(const std::string& path);

}  // namespace helpcore
