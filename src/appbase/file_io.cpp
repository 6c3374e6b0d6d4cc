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
    if (fs::is_directory(path, ec)) throw FileError("Cannot open \"" + displayName(path) + "\": it is a folder");
    std::vector<std::uint8_t> bytes;
    auto size = fs::file_size(path, ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (in.eof()) break;
    }
    if (in.bad()) throw FileError("Cannot read \"" + displayName(path) + "\": " + errnoText(errno));
    return bytes;
}

void saveAtomically(const fs::path& target, const std::function<void(std::ostream&)>& write)
{
    fs::path temp = temporaryBeside(target);
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw FileError("Cannot save \"" + displayName(target) + "\": " + why);
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) fail(errnoText(errno));
        try {
            write(out);
        } catch (const std::exception& e) {
            out.close();
            fail(e.what());
        }
        out.flush();
        if (!out) fail("writing failed (" + errnoText(errno) + ")");
        out.close();
        if (!out) fail("closing failed (" + errnoText(errno) + ")");
    }
    std::error_code ec;
    auto status = fs::status(target, ec);
    if (!ec && fs::exists(status)) {
        // Saving over a file the user may not write is refused, as writing it in place would be.
        if ((status.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
            fs::perms::none)
            fail("the file is read-only");
        fs::permissions(temp, status.permissions(), ec);
    }
    fs::rename(temp, target, ec);
    if (ec) fail(ec.message());
}

}  // namespace appbase
