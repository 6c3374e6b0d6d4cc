/*
 * Shared endings for the subcommands: requested help goes to stdout, complaints go to stderr, and
 * the two error helpers return the exit status so a caller can report and return in one statement.
 */
#include "command.h"

#include <iostream>

namespace cli {

int usageError(const std::string& usage, const std::string& problem)
{
    if (!problem.empty()) std::cerr << "vellmap-cli: " << problem << '\n';
    std::cerr << usage;
    return kUsage;
}

bool wantsHelp(const Args& args, const std::string& usage)
{
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return true;
        }
    }
    return false;
}

int failure(const std::string& message)
{
    std::cerr << "vellmap-cli: " << message << '\n';
    return kFailure;
}

}  // namespace cli
