#pragma once
// vellmap's own command-line options, read before the window system starts (so that
// --help and --version work without a display). Everything else on the command line is
// left to Qt (-platform, -style, ...).

#include <optional>
#include <ostream>

struct StartOptions {
    bool showWhatsNew = true;  // the what's-new window as the last step of start-up
};

// Fills `options`; returns an exit status when the program is to stop at once (after
// --help or --version).
std::optional<int> readCommandLine(int argc, char** argv, StartOptions& options, std::ostream& out);
