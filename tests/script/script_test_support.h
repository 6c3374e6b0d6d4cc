#pragma once
// Runs applets through the engine with Writeln captured, for the engine's tests.

#include <string>

#include "tavric/engine.h"

struct ScriptRun {
    bool compiled = false;
    bool completed = false;
    std::string output;
    std::string firstMessage;  // full text of the first compiler message
    int errorLine = 0;
    int errorColumn = 0;
    std::string errorText;     // runtime error text
    int errorRow = 0;
};

// Registers Writeln and Write that append to `out`.
void addWriteln(tavric::Engine& engine, std::string& out);
// Compiles and runs `source` in a fresh engine with Writeln and the standard classes.
ScriptRun runScript(const std::string& source);
// Compiles and runs in `engine`, which the caller has prepared; Writeln must write to `out`.
ScriptRun runIn(tavric::Engine& engine, const std::string& source, std::string& out);
std::string readFile(const std::string& path);
