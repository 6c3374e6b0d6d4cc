// Feeds arbitrary text to the compiler and runs what compiles under tight limits:
// no input may crash, leak memory or read out of bounds.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tavric/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string source(reinterpret_cast<const char*>(data), size);
    tavric::Engine engine;
    engine.addStandardClasses();
    engine.registerWriteProcedure("Writeln", [](const std::string&) {});
    engine.registerReadProcedure("Readln", [] { return std::string("42"); });
    engine.registerFunction("Procedure MapSet(const x,y,z,layer,datatype,datavalue: Integer)", [](tavric::HostCall&) {});
    engine.registerIntegerVariable("MapSize", 72);
    engine.setIncludeResolver([](const std::string& name) -> std::optional<std::string> {
        if (name == "a.inc") return std::string("procedure Inc1(var x: Integer); begin x := x + 1; end;");
        return std::nullopt;
    });
    // The default call depth (each call checks the stack room its routine needs); only the
    // sizes of strings and arrays are smaller, to stay well under libFuzzer's memory limit.
    tavric::Limits limits;
    limits.maxStringLength = 1 << 20;
    limits.maxArrayLength = 1 << 16;
    limits.allowExternalRoutines = false;  // random inputs must not call into libc
    engine.setLimits(limits);
    if (!engine.compile(source)) return 0;
    engine.disassemble();
    // Run only programs that cannot sleep or touch files.
    std::string lower = source;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("sleep") != std::string::npos || lower.find("file") != std::string::npos) return 0;
    int lines = 0;
    engine.onLine([&](int) {
        if (++lines > 20000) engine.stop();
    });
    engine.execute();
    return 0;
}
