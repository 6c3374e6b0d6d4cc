// Finds the program folder from the running executable.

#include "appbase/program_folder.h"

#include <system_error>

namespace appbase {
namespace fs = std::filesystem;

ProgramFolder ProgramFolder::ofExecutable(const char* argv0)
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = fs::absolute(argv0 ? argv0 : ".", ec);
    return ProgramFolder(exe.parent_path());
}

}  // namespace appbase
