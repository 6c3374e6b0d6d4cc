// Reads compiled help files through chmlib.

#include "chm_archive.h"

#include <chm_lib.h>

namespace helpcore {

// Reads files out of a compiled help file through a chmlib handle that file_ owns and this deleter
// closes. The constructor either gets an open handle or throws HelpError, so files() and read()
// need no check of their own after construction. files() collects paths through the collectFile
// callback, and read() brings a path into the archive's form before looking it up.
void ChmArchive::Closer::operator()(chmFile* file) const
{
    if (file) chm_close(file);
}

ChmArchive::ChmArchive(const std::filesystem::path& file)
{
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined ends in the same
    // HelpError as a missing file.
    if (!std::filesystem::is_regular_file(file, ec))
        throw HelpError("The help file \"" + file.string() + "\" was not found.");
    file_.reset(chm_open(file.c_str()));
    if (!file_) throw HelpError("The file \"" + file.string() + "\" is not a compiled help file.");
}

ChmArchive::~ChmArchive() = default;
// Moving leaves the source with a null handle, so the chmlib handle is closed once, by its new
// owner.
ChmArchive::ChmArchive(ChmArchive&&) noexcept = default;
ChmArchive& ChmArchive::operator=(ChmArchive&&) noexcept = default;

namespace {

// Called by chm_enumerate for the units of the archive; context is the vector that files() passes
// in. A trailing slash marks a folder. Returning anything but the continue code would cut the
// listing short.
int collectFile(chmFile*, chmUnitInfo* unit, void* context)
{
    std::string path(unit->path);
    bool bookkeeping = path.rfind("/#", 0) == 0 || path.rfind("/$", 0) == 0 || path.rfind("::", 0) == 0;
    if (!bookkeeping && !path.empty() && path.back() != '/')
        static_cast<std::vector<std::string>*>(context)->push_back(path);
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

std::vector<std::string> ChmArchive::files() const
{
    std::vector<std::string> paths;
    chm_enumerate(file_.get(), CHM_ENUMERATE_ALL, collectFile, &paths);
    return paths;
}

std::optional<std::vector<unsigned char>> ChmArchive::read(const std::string& path, std::size_t limit) const
{
    // Names starting with "::" have no leading slash in the archive, and normalising would add
    // one, so they are looked up unchanged.
    std::string inside = path.rfind("::", 0) == 0 ? path : normalizeArchivePath(path);
    if (inside.empty() || inside.size() > CHM_MAX_PATHLEN) return std::nullopt;
    chmUnitInfo unit{};
    if (chm_resolve_object(file_.get(), inside.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
    // Tested before the buffer is allocated, because the length comes from the file itself.
    if (unit.length > limit) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(unit.length));
    // An empty file is a valid result, distinct from the missing one that gives nullopt.
    if (bytes.empty()) return bytes;
    LONGINT64 got = chm_retrieve_object(file_.get(), &unit, bytes.data(), 0, static_cast<LONGINT64>(bytes.size()));
    // A short read counts as failure; otherwise the rest of the buffer would pass for zero bytes
    // of content.
    if (got != static_cast<LONGINT64>(bytes.size())) return std::nullopt;
    return bytes;
}

// Splits at both kinds of slash and keeps the parts as a stack that ".." pops: "a/./b/../c.htm"
// leaves a and c.htm, giving "/a/c.htm". Doubled and trailing slashes vanish, and an empty path
// gives "/".
std::string normalizeArchivePath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find_first_of("/\\", start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            // The empty result means the path left the root; the root itself is "/", so callers
            // can tell the two apart.
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string result;
    for (const auto& part : parts) result += "/" + part;
    return result.empty() ? "/" : result;
}

}  // namespace helpcore
