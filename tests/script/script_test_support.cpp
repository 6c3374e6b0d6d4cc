// Compiles and runs an applet with Writeln and Write captured into a string.

#include "script_test_support.h"

#include <fstream>
#include <sstream>

// Scripts are compiled and run with their printed text collected in a string that the registered
// procedures hold by reference, so it must outlive the runs. runScript prepares a fresh engine and
// passes it to runIn, which gathers messages, output and any runtime error into one result.
void addWriteln(tavric::Engine& engine, std::string& out)
{
    engine.registerWriteProcedure("Writeln", [&out](const std::string& s) { out += s + "\n"; });
    engine.registerWriteProcedure("Write", [&out](const std::string& s) { out += s; });
}

ScriptRun runIn(tavric::Engine& engine, const std::string& source, std::string& out)
{
    ScriptRun r;
    r.compiled = engine.compile(source);
    // Read before the compile result is tested, so a message from a successful compile is kept
    // too.
    if (!engine.messages().empty()) {
        const auto& m = engine.messages().front();
        r.firstMessage = m.fullText();
        r.errorLine = m.line;
        r.errorColumn = m.column;
    }
    if (!r.compiled) return r;
    r.completed = engine.execute();
    // Copied even after a runtime error, and never cleared here, so a reused string keeps earlier
    // output.
    r.output = out;
    if (engine.runtimeError()) {
        r.errorText = engine.runtimeError()->text;
        r.errorRow = engine.runtimeError()->row;
    }
    return r;
}

ScriptRun runScript(const std::string& source)
{
    tavric::Engine engine;
    std::string out;
    addWriteln(engine, out);
    engine.addStandardClasses();
    return runIn(engine, source, out);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
