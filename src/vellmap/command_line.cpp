// Reads vellmap's options.

#include "command_line.h"

#include <string_view>

#include "appbase/version.h"

// Walks the arguments once, setting options as it meets them, and stops at the first request for
// help or version with status 0. With "--no-splash --version" the option is set and the version is
// still printed. Unknown arguments are passed over silently, and no value means the program goes
// on.
std::optional<int> readCommandLine(int argc, char** argv, StartOptions& options, std::ostream& out)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--no-splash") {
            options.showWhatsNew = false;
        } else if (arg == "--help" || arg == "-h") {
            out << "Usage: vellmap [--no-splash]\n"
                   "Vellmark Pro " << appbase::kVersion << ", the map editor.\n\n"
                   "  --no-splash  start without the What's New window\n"
                   "  --help       print this help and exit\n"
                   "  --version    print the version and exit\n";
            return 0;
        } else if (arg == "--version") {
            out << "vellmap " << appbase::kVersion << "\n";
            return 0;
        }
    }
    return std::nullopt;
}
