#pragma once
// Runs vellmap-cli as a user does, with its exit status, stdout and stderr kept apart.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "temp_folder.h"

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Each argument is passed as it stands (single-quoted for the shell); `input` goes to stdin.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& input = {})
{
    TempFolder scratch;
    std::string command = VELLMAP_CLI;
    for (const auto& a : args) command += " '" + a + "'";
    { std::ofstream(scratch / "in") << input; }
    command += " <'" + (scratch / "in").string() + "' 2>'" + (scratch / "err").string() + "'";
    CliResult r;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(scratch / "err", std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(err), {});
    return r;
}
