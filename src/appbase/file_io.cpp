// Whole-file reads with errors that name the file, and saves through a temporary file
// renamed over the target.

#include "appbase/file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace appbase {
namespace fs = std::filesystem;

std::string displayName(const fs::path& path) { return path.string(); }

namespace {

std::string errnoText(int err) { return std::strerror(err); }

// Picks an unused hidden name in the target's own folder, since a rename cannot cross file
// systems. For "a.map" and the number 0x1f it gives ".a.map.00001f.tmp". If the existence check
// itself fails, the name is still returned and opening it reports the problem.
fs::path temporaryBeside(const fs::path& target)
{
    std::random_device rd;
    std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
    fs::path dir = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%06x.tmp", dist(rd));
        std::string name = ".";
        name += target.filename().string();
        name += suffix;
        fs::path candidate = dir / name;
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
    throw FileError("Cannot save \"" + displayName(target) + "\": no temporary file name is free");
}

}  // namespace

std::vector<std::uint8_t> readWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Cannot open \"" + displayName(path) + "\": " + errnoText(errno));
    std::error_code ec;
    // On Linux a folder can open as a stream and fail only when read, so it is refused here with a
    // clearer message.
    if (fs::is_directory(path, ec)) throw FileError("Cannot open \"" + displayName(path) + "\": it is a folder");
    std::vector<std::uint8_t> bytes;
    auto size = fs::file_size(path, ec);
    // The size only saves reallocations; when it is unknown, the loop still reads to the end.
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    // A short last block makes read fail, yet gcount still holds its bytes: 70000 bytes arrive as
    // 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (in.eof()) break;
    }
    if (in.bad()) throw FileError("Cannot read \"" + displayName(path) + "\": " + errnoText(errno));
    return bytes;
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target))
{
    std::error_code ec;
    auto status = fs::status(target_, ec);
    // Renaming needs write access to the folder, not the file, so without this test a read-only
    // target would be replaced.
    if (!ec && fs::exists(status) &&
        (status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
            fs::perms::none)
        throw FileError("Cannot save \"" + displayName(target_) + "\": the file is read-only");
    temp_ = temporaryBeside(target_);
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) throw FileError("Cannot save \"" + displayName(target_) + "\": " + errnoText(errno));
}

AtomicFile::~AtomicFile()
{
    if (committed_ || temp_.empty()) return;
    out_.close();
    std::error_code ignored;
    fs::remove(temp_, ignored);
}

void AtomicFile::fail(const std::string& why)
{
    out_.close();
    std::error_code ignored;
    fs::remove(temp_, ignored);
    // An empty path tells the destructor that there is nothing left to remove.
    temp_.clear();
    throw FileError("Cannot save \"" + displayName(target_) + "\": " + why);
}

void AtomicFile::commit()
{
    // Buffered data may fail only on flush or close, so both are checked before the rename touches
    // the target.
    out_.flush();
    if (!out_) fail("writing failed (" + errnoText(errno) + ")");
    out_.close();
    if (!out_) fail("closing failed (" + errnoText(errno) + ")");
    std::error_code ec;
    auto status = fs::status(target_, ec);
    // The old permissions go on before the rename, so the target never appears with the temporary
    // file's own.
    if (!ec && fs::exists(status)) fs::permissions(temp_, status.permissions(), ec);
    fs::rename(temp_, target_, ec);
    if (ec) fail(ec.message());
    committed_ = true;
}

void saveAtomically(const fs::path& target, const std::function<void(std::ostream&)>& write)
{
    AtomicFile file(target);
    // Only the writer is wrapped: commit's errors already name the target. When the writer throws,
    // commit is skipped and the destructor removes the temporary file.
    try {
        write(file.stream());
    } catch (const std::exception& e) {
        throw FileError("Cannot save \"" + displayName(target) + "\": " + e.what());
    }
    file.commit();
}

}  // namespace appbase
