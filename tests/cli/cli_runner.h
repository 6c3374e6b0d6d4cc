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

// The text split at line breaks; a last line without one counts too.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The program folder vellmap-cli runs from, with the default tileset, maplets and applets.
inline std::filesystem::path programFolder() { return std::filesystem::path(VELLMAP_CLI).parent_path(); }
