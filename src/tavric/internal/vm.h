#pragma once
// The byte-code interpreter: a value stack with frames, typed instructions, an
// exception handler stack for try/except/finally, and the debugger's line hook.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tavric/internal/bytecode.h"
#include "tavric/engine.h"

namespace tavric {

// The cell a reference names (any other value is its own cell). A write unshares the
// value aggregates on the reference's path; fails with a range error when an element
// on the path no longer exists.
Value* resolveRef(Value& ref, bool write);

class Vm {
public:
    Vm(Engine& engine, std::shared_ptr<Program> program);
    ~Vm();
    Vm(const Vm&) = delete;
    Vm& operator=(const Vm&) = delete;

    // Runs the main block. False when a runtime error ended the run (see error()).
    bool run();
    // Sets the host-bound globals from their providers.
    void bindGlobals(const std::vector<Engine::IntegerVariable>& integers, const std::vector<Engine::ObjectVariable>& objects);
    const RuntimeErrorInfo& error() const { return error_; }
    bool stopped() const { return stopped_; }  // the run ended at a stop request

    // For built-ins and host calls.
    Engine& engine() { return engine_; }
    const Program& program() const { return *program_; }
    int currentRow() const;
    // The source line of the statement being executed, as written (line break not included).
    std::string currentLineText() const;
    std::string exceptionMessage() const { return exceptions_.empty() ? std::string() : exceptions_.back().message; }
    std::string exceptionClass() const { return exceptions_.empty() ? std::string() : exceptions_.back().className; }
    void checkLength(int64_t n, bool isString) const;
    bool stopRequested() const;
    std::string formatWrite(Tag tag, const Value& v, int width, int precision, int enumTable) const;

private:
    struct Frame {
        int routine;
        const int32_t* code;
        const int32_t* ret;   // where the caller goes on
        Value* base;
    };
    struct ExceptionInfo {
        std::string message;
        ErrorKind kind = ErrorKind::Error;
        std::string className;
        int routine = 0;
        int pc = 0;
    };
    struct Handler {
        TryKind kind;
        size_t frame;
        const int32_t* target;
        Value* sp;
        size_t fins;
        size_t exceptions;
    };
    struct FinState {
        bool exception;
        const int32_t* ret;
        ExceptionInfo info;
    };
    struct StopSignal {};

    void loop();
    const PosEntry* currentPosition() const;
    bool dispatchError(ExceptionInfo info);
    void lineHook(int row, int file, bool handlerCalled = false);
    void unwindAll();
    [[noreturn]] void fail(ErrorKind kind, const std::string& message);
    ExceptionInfo here(ErrorKind kind, const std::string& message) const;
    void fillError(const ExceptionInfo& info);

    Engine& engine_;
    std::shared_ptr<Program> program_;
    // Raw cells: only the part a run touches is ever written, so a run starts without clearing megabytes.
    struct FreeCells { void operator()(Value* p) const { std::free(p); } };
    std::unique_ptr<Value, FreeCells> stackCells_;
    Value* stackBase_ = nullptr;
    std::vector<Value> globals_;
    std::vector<Frame> frames_;
    std::vector<Handler> handlers_;
    std::vector<FinState> fins_;
    std::vector<ExceptionInfo> exceptions_;
    std::vector<ExceptionInfo> pendingRaise_;  // the exception being raised, with its origin
    // Interpreter registers, saved whenever something may throw.
    const int32_t* pc_ = nullptr;
    Value* sp_ = nullptr;
    Value* stackLimit_ = nullptr;
    RuntimeErrorInfo error_;
    bool halted_ = false;
    bool stopped_ = false;
};

}  // namespace tavric
