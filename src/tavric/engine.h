#pragma once
// Tavric Script engine: compiles applets written in a Pascal dialect to byte code
// and runs them in a VM that can be stepped and paused. It knows nothing of the
// program that embeds it: the host registers functions, integer names, classes
// and objects, and listens to the execution events.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavric/host.h"

namespace tavric {

struct Program;
class Vm;

enum class MessageKind { Hint, Warning, Error };

struct CompilerMessage {
    MessageKind kind = MessageKind::Error;
    std::string file;
    int line = 0;
    int column = 0;
    std::string text;
    // "[Error] Unnamed(12:5): Unknown identifier 'Foo'"
    std::string fullText() const;
};

struct RuntimeErrorInfo {
    std::string text;
    std::string file;
    int row = 0;      // 0 when the position cannot be translated
    int column = 0;
    int routine = 0;  // number of the routine (0 is the main block)
    int position = 0; // byte-code position inside that routine
    ErrorKind kind = ErrorKind::Error;
    std::string className;  // "EDivByZero", or the class a script raised
    // "Runtime Error: <text> at [row:col] bytecode pos:routine:position"
    std::string ideText() const;
};

struct Limits {
    int maxCallDepth = 2000;
    int64_t maxStringLength = 64 * 1024 * 1024;
    int64_t maxArrayLength = 16 * 1024 * 1024;  // elements of one array
    int64_t maxIncludeBytes = 4 * 1024 * 1024;  // one include file
    int64_t maxSourceBytes = 16 * 1024 * 1024;  // the main source and all its include files together
    bool allowExternalRoutines = true;           // "external 'name@library'" declarations
};

// An "external 'name@library'" declaration met while compiling.
struct ExternalDeclaration {
    std::string routine;  // the name the applet calls it by
    std::string symbol;   // the function in the library
    std::string library;
    std::string file;
    int line = 0;
    int column = 0;
};

// Decides on the external declarations of one compilation, all of them at once: nothing
// allows them, a text refuses them and becomes the compile error at the first one.
using ExternalApprovalFn = std::function<std::optional<std::string>(const std::vector<ExternalDeclaration>&)>;

enum class RunState { Idle, Running, Paused };

// Why the engine stopped at a line.
enum class PauseReason { Pause, Step, Breakpoint };

// Gives the text of an include file, or nothing when there is no such file. It may throw
// std::runtime_error for a file it refuses (the compiler reports its message).
using IncludeResolverFn = std::function<std::optional<std::string>(const std::string& name)>;

// Reads a source or include file for a resolver: nothing when it does not exist; throws
// std::runtime_error when it is not a regular file (a device, a pipe, a folder), cannot be
// read, or is larger than maxBytes, so that no file can make reading hang or exhaust memory.
std::optional<std::string> readSourceFile(const std::filesystem::path& path, int64_t maxBytes);

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- registration (kept across compilations)
    // Accepts the declaration as Pascal text, e.g. "Procedure MapSet(const x,y,z,layer,datatype,datavalue: Integer)".
    // Throws std::invalid_argument when the text is not a declaration.
    void registerFunction(std::string_view declaration, HostFunction fn);
    // A Write/Writeln-like procedure: takes any number of scalar arguments with :width:precision,
    // formats them as Pascal's Write does and hands the host the text.
    void registerWriteProcedure(std::string name, std::function<void(const std::string&)> fn);
    // A Readln-like procedure: asks the host for one line and stores it into its variable argument.
    void registerReadProcedure(std::string name, std::function<std::string()> fn);
    // A global Integer variable whose value is set from `value` at the start of every run.
    void registerIntegerVariable(std::string name, std::function<int64_t()> value);
    void registerIntegerVariable(std::string name, int64_t value);
    HostClass& registerClass(std::string name, std::string parentName = {});
    // A global variable of a registered class bound to `object` at the start of every run.
    void registerObjectVariable(std::string name, std::string className, std::function<HostObject*()> object);
    // Units that a `uses` clause may name.
    void registerUnit(std::string name);
    // TStringList and friends.
    void addStandardClasses();
    void setIncludeResolver(IncludeResolverFn resolver);
    void setLimits(const Limits& limits) { limits_ = limits; }
    const Limits& limits() const { return limits_; }
    // Asked once per compilation that declares external routines (when set).
    void setExternalApproval(ExternalApprovalFn approval) { externalApproval_ = std::move(approval); }
    const ExternalApprovalFn& externalApproval() const { return externalApproval_; }

    // ---- compilation; stop() ends it with the error "Compilation stopped" (see wasStopped())
    bool compile(std::string_view source, std::string mainFileName = "Unnamed");
    const std::vector<CompilerMessage>& messages() const { return messages_; }
    bool compiled() const { return program_ != nullptr; }
    std::string disassemble() const;

    // ---- execution; returns true when the run completed (also when stopped by stop())
    bool execute();
    const std::optional<RuntimeErrorInfo>& runtimeError() const { return error_; }
    // Whether the last compile or run ended because of stop() (not when it completed first).
    bool wasStopped() const { return stoppedByRequest_; }
    // The row where a stopped run ended.
    int stoppedAtRow() const { return stoppedRow_; }

    // ---- events
    void onLine(std::function<void(int row)> handler);                   // before each new source line
    void onPause(std::function<void(int row, PauseReason)> handler);     // stopped at a breakpoint, step or pause
    void onIdle(std::function<void()> handler);                          // called repeatedly while paused
    void onAfterExecute(std::function<void()> handler);

    // ---- control: safe from the line event and from another thread.
    // pause() and stop() hold until the run they were meant for ends: asked while nothing
    // runs, they apply to the next compile or run (a stop) or run (a pause), and a run
    // clears them when it ends. stepInto() before execute() stops at the first line.
    void pause();
    void resume();
    void stepOver();
    void stepInto();
    void stop();
    bool stopRequested() const { return (hooks_.load(std::memory_order_relaxed) & kHookStop) != 0; }
    RunState state() const { return state_.load(); }
    int currentRow() const { return currentRow_.load(); }
    std::string currentFile() const;

    void setBreakpoint(const std::string& file, int line);
    void clearBreakpoint(const std::string& file, int line);
    bool toggleBreakpoint(const std::string& file, int line);  // true when now set
    bool hasBreakpoint(const std::string& file, int line) const;
    void clearAllBreakpoints();

    // Internal interfaces used by the compiler and the VM.
    struct HostFunctionEntry {
        std::string declaration;
        HostFunction fn;
        enum class Kind { Normal, Write, Read } kind = Kind::Normal;
        std::string name;  // Write and Read kinds
    };
    struct IntegerVariable { std::string name; std::function<int64_t()> value; };
    struct ObjectVariable { std::string name; std::string className; std::function<HostObject*()> object; };
    const std::vector<HostFunctionEntry>& hostFunctions() const { return functions_; }
    const std::vector<IntegerVariable>& integerVariables() const { return integers_; }
    const std::vector<ObjectVariable>& objectVariables() const { return objects_; }
    const std::vector<std::unique_ptr<HostClass>>& hostClasses() const { return classes_; }
    const std::vector<std::string>& units() const { return units_; }

private:
    friend class Vm;
    // Bits of hooks_: the line instruction does more than one compare only when one is set.
    // Requests are set and cleared with single atomic operations, so none is ever lost.
    static constexpr int kHookLine = 1, kHookBreakpoints = 2, kHookStepInto = 4, kHookStepOver = 8, kHookPause = 16, kHookStop = 32;
    static constexpr int kHookRequests = kHookStepInto | kHookStepOver | kHookPause | kHookStop;
    void changeHooks(int clear, int set);  // clears then sets bits in one atomic step
    bool vmRun(Vm& vm);

    std::vector<HostFunctionEntry> functions_;
    std::vector<IntegerVariable> integers_;
    std::vector<ObjectVariable> objects_;
    std::vector<std::unique_ptr<HostClass>> classes_;
    std::vector<std::string> units_;
    IncludeResolverFn includeResolver_;
    Limits limits_;
    ExternalApprovalFn externalApproval_;
    bool standardClasses_ = false;

    std::vector<CompilerMessage> messages_;
    std::shared_ptr<Program> program_;
    std::optional<RuntimeErrorInfo> error_;
    bool stoppedByRequest_ = false;
    int stoppedRow_ = 0;

    std::function<void(int)> lineHandler_;
    std::function<void(int, PauseReason)> pauseHandler_;
    std::function<void()> idleHandler_;
    std::function<void()> afterExecute_;

    // Debug state shared with the VM.
    std::atomic<RunState> state_{RunState::Idle};
    std::atomic<int> currentRow_{0};
    std::atomic<int> currentFile_{0};
    std::atomic<int> hooks_{0};        // kHook... bits
    std::atomic<int> stepDepth_{0};    // step over: the call depth where the run paused
    std::set<std::pair<std::string, int>> breakpoints_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
};

}  // namespace tavric
