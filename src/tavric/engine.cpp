// The engine's public face: registering host functions and classes, compiling, running,
// stepping and reporting errors.

#include "tavric/engine.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tavric/internal/bytecode.h"
#include "tavric/internal/compiler.h"
#include "tavric/internal/disassembler.h"
#include "tavric/internal/preprocessor.h"
#include "tavric/internal/stack_need.h"
#include "tavric/internal/vm.h"

namespace tavric {

// Holds what the host registers, compiles a source into a shared program, runs it on a virtual
// machine and passes on debugger requests. compile() must succeed before execute() can run
// anything, and registrations are kept in lists that the two hand on. Stop, pause, step, line and
// breakpoint requests are bits in the atomic hooks_, all changed through changeHooks(). resume()
// and the step calls also move state_ from Paused to Running and notify wake_. The breakpoint set
// itself is guarded by mutex_.
std::string CompilerMessage::fullText() const
{
    const char* k = kind == MessageKind::Error ? "Error" : kind == MessageKind::Warning ? "Warning" : "Hint";
    return "[" + std::string(k) + "] " + file + "(" + std::to_string(line) + ":" + std::to_string(column) + "): " + text;
}

std::string RuntimeErrorInfo::ideText() const
{
    return "Runtime Error: " + text + " at [" + std::to_string(row) + ":" + std::to_string(column) + "] bytecode pos:" +
           std::to_string(routine) + ":" + std::to_string(position);
}

// Returns no value when the file does not exist, which callers can treat apart from failure; other
// problems throw with a text that completes a sentence about the file.
std::optional<std::string> readSourceFile(const std::filesystem::path& path, int64_t maxBytes)
{
    // Opened without blocking and checked on the open file, so that neither a pipe nor a
    // file swapped in after a check can stall the read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a part of the path is not a directory, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw std::runtime_error(std::string("it cannot be opened (") + std::strerror(errno) + ")");
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw std::runtime_error("it is not a regular file");
    auto tooLarge = [&] { return std::runtime_error("it is larger than the limit of " + std::to_string(maxBytes) + " bytes"); };
    if (st.st_size > maxBytes) throw tooLarge();
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply repeated.
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("it cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        // Checked before appending, so text stays within maxBytes. With a limit of 100 and 90
        // bytes read, 10 more are accepted and 11 throw.
        if (static_cast<int64_t>(text.size()) + n > maxBytes) throw tooLarge();  // it grew after the check
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

Engine::Engine() = default;
Engine::~Engine() = default;

// Reads just the first two tokens and gives the routine's name, or an empty string if they are not
// procedure or function followed by an identifier.
static std::string declaredName(std::string_view declaration)
{
    Lexer lx(declaration, 0);
    try {
        Token kind = lx.next();
        Token name = lx.next();
        if (kind.kind != Tok::Ident || name.kind != Tok::Ident) return {};
        if (kind.text != "procedure" && kind.text != "function") return {};
        return name.text;
    } catch (const CompileError&) {
        // Text that the lexer rejects counts as no declaration, so the caller has one case to
        // handle.
        return {};
    }
}

void Engine::registerFunction(std::string_view declaration, HostFunction fn)
{
    // Only the head is checked at this point; parameters and result type are not looked at.
    if (declaredName(declaration).empty()) throw std::invalid_argument("not a routine declaration: " + std::string(declaration));
    functions_.push_back(HostFunctionEntry{std::string(declaration), std::move(fn), HostFunctionEntry::Kind::Normal, {}});
}

void Engine::registerWriteProcedure(std::string name, std::function<void(const std::string&)> fn)
{
    HostFunctionEntry e;
    e.kind = HostFunctionEntry::Kind::Write;
    e.name = std::move(name);
    e.fn = [fn = std::move(fn)](HostCall& call) { fn(call.stringArg(0)); };
    functions_.push_back(std::move(e));
}

void Engine::registerReadProcedure(std::string name, std::function<std::string()> fn)
{
    HostFunctionEntry e;
    e.kind = HostFunctionEntry::Kind::Read;
    e.name = std::move(name);
    e.fn = [fn = std::move(fn)](HostCall& call) { call.setResult(fn()); };
    functions_.push_back(std::move(e));
}

void Engine::registerIntegerVariable(std::string name, std::function<int64_t()> value)
{
    integers_.push_back(IntegerVariable{std::move(name), std::move(value)});
}

void Engine::registerIntegerVariable(std::string name, int64_t value)
{
    // Wraps the fixed number in a function that holds a copy, so both forms of integer variable
    // are stored alike.
    registerIntegerVariable(std::move(name), [value] { return value; });
}

// The returned reference stays valid as more classes are added, because the list holds pointers
// and growing it does not move the objects. A parent has to be registered before its children.
HostClass& Engine::registerClass(std::string name, std::string parentName)
{
    auto c = std::make_unique<HostClass>();
    c->name = std::move(name);
    if (!parentName.empty()) {
        // Names are compared without regard to case. The loop does not stop at a match, so of
        // several equal names the last one registered becomes the parent.
        for (auto& k : classes_)
            if (toLower(k->name) == toLower(parentName)) c->parent = k.get();
        if (!c->parent) throw std::invalid_argument("unknown parent class " + parentName);
    }
    classes_.push_back(std::move(c));
    return *classes_.back();
}

void Engine::registerObjectVariable(std::string name, std::string className, std::function<HostObject*()> object)
{
    objects_.push_back(ObjectVariable{std::move(name), std::move(className), std::move(object)});
}

void Engine::registerUnit(std::string name) { units_.push_back(std::move(name)); }

void Engine::setIncludeResolver(IncludeResolverFn resolver) { includeResolver_ = std::move(resolver); }

// program_ is cleared first and set again only on success, so after a failed compile execute()
// reports that nothing is compiled.
bool Engine::compile(std::string_view source, std::string mainFileName)
{
    messages_.clear();
    program_.reset();
    stoppedByRequest_ = false;
    // Adds an error message and returns false, so callers can return its result. Without a file
    // the message names the main one.
    auto fail = [&](std::string text, int line = 0, int column = 0, std::string file = {}) {
        messages_.push_back(CompilerMessage{MessageKind::Error, file.empty() ? mainFileName : std::move(file), line, column, std::move(text)});
        return false;
    };
    if (static_cast<int64_t>(source.size()) > limits_.maxSourceBytes)
        return fail("The source is larger than the limit of " + std::to_string(limits_.maxSourceBytes) + " bytes");
    // Built in a local pointer, so an error midway leaves no half-made program in the engine.
    auto program = std::make_shared<Program>();
    Preprocessor pp(mainFileName, std::string(source), includeResolver_, limits_.maxIncludeBytes, limits_.maxSourceBytes);
    try {
        Compiler compiler(*this, *program, pp, messages_);
        compiler.compileProgram();
        // Runs on the finished code, before the program can be executed.
        computeStackNeeds(*program);
    } catch (const CompileError& e) {
        // A stop ends the compilation it was meant for: it is used up here.
        if (e.stopped) {
            stoppedByRequest_ = true;
            changeHooks(kHookStop, 0);
        }
        const auto& names = pp.fileNames();
        // The position holds a file number. One outside the list falls back to the main file's
        // name.
        std::string file = (e.pos.file >= 0 && static_cast<size_t>(e.pos.file) < names.size()) ? names[static_cast<size_t>(e.pos.file)] : mainFileName;
        return fail(e.what(), e.pos.line, e.pos.col, file);
    } catch (const std::bad_alloc&) {
        return fail("Out of memory");
    } catch (const std::logic_error& e) {
        return fail(std::string("Internal error: ") + e.what());
    }
    // Copied after compiling, when the preprocessor's lists also include the files pulled in on
    // the way.
    program->fileNames = pp.fileNames();
    program->fileTexts = pp.fileTexts();
    program_ = std::move(program);
    return true;
}

std::string Engine::disassemble() const { return program_ ? tavric::disassemble(*program_) : std::string(); }

bool Engine::execute()
{
    error_.reset();
    stoppedByRequest_ = false;
    if (!program_) {
        error_ = RuntimeErrorInfo{};
        error_->text = "Nothing compiled";
        return false;
    }
    // Requests made before the run (a stop, a pause, a step) are kept for it.
    state_.store(RunState::Running);
    bool ok = false;
    bool stopped = false;
    {
        // The block destroys the machine before the state returns to Idle and the host's handler
        // is called. The machine is given the shared pointer to the program.
        Vm vm(*this, program_);
        ok = vmRun(vm);
        stopped = vm.stopped();
    }
    stoppedByRequest_ = stopped;
    // Saved before currentRow_ is reset to 0 below, or the row of the stop would be lost.
    stoppedRow_ = currentRow_.load();
    // The requests were meant for this run: they end with it.
    changeHooks(kHookRequests, 0);
    state_.store(RunState::Idle);
    currentRow_.store(0);
    // Called last, so the handler finds the engine idle with the results of the run in place.
    if (afterExecute_) afterExecute_();
    return ok;
}

// Host variables are bound before the script starts. The error is copied out here because the
// machine goes away when execute() leaves its block.
bool Engine::vmRun(Vm& vm)
{
    vm.bindGlobals(integers_, objects_);
    bool ok = vm.run();
    if (!ok) error_ = vm.error();
    return ok;
}

void Engine::onLine(std::function<void(int)> handler)
{
    // Tested before the move, after which the parameter's content can no longer be relied on.
    bool any = static_cast<bool>(handler);
    lineHandler_ = std::move(handler);
    changeHooks(any ? 0 : kHookLine, any ? kHookLine : 0);
}
void Engine::onPause(std::function<void(int, PauseReason)> handler) { pauseHandler_ = std::move(handler); }
void Engine::onIdle(std::function<void()> handler) { idleHandler_ = std::move(handler); }
void Engine::onAfterExecute(std::function<void()> handler) { afterExecute_ = std::move(handler); }

// Clears and sets bits in one atomic step, so changes from several threads do not overwrite each
// other. With bits 0110, clear 0010 and set 1000 the result is 1100. A bit named in both ends up
// set.
void Engine::changeHooks(int clear, int set)
{
    int h = hooks_.load();
    // A failed exchange loads the current value into h, so the next try starts from the fresh
    // bits.
    while (!hooks_.compare_exchange_weak(h, (h & ~clear) | set)) {
    }
}

void Engine::pause() { changeHooks(0, kHookPause); }

void Engine::resume()
{
    if (state_.load() != RunState::Paused) return;
    // The step bits are cleared before the state changes, so the run does not wake up with an old
    // step request.
    changeHooks(kHookStepInto | kHookStepOver, 0);
    state_.store(RunState::Running);
    wake_.notify_all();
}

// When the run is not paused, just the bit is set, and the request waits for the running or the
// next script.
void Engine::stepInto()
{
    changeHooks(kHookStepOver, kHookStepInto);
    if (state_.load() == RunState::Paused) {
        state_.store(RunState::Running);
        wake_.notify_all();
    }
}

void Engine::stepOver()
{
    // Without a pause there is no recorded depth to compare with, so the request becomes a plain
    // step.
    if (state_.load() != RunState::Paused) {
        stepInto();
        return;
    }
    changeHooks(kHookStepInto, kHookStepOver);  // stepDepth_ holds the depth where the run paused
    state_.store(RunState::Running);
    wake_.notify_all();
}

// Leaves state_ alone: the bit carries the request, and the notification wakes a paused run so
// that it can see it.
void Engine::stop()
{
    changeHooks(0, kHookStop);
    wake_.notify_all();
}

std::string Engine::currentFile() const
{
    int f = currentFile_.load();
    // Gives an empty name when there is no program or the number is outside its file list.
    if (!program_ || f < 0 || static_cast<size_t>(f) >= program_->fileNames.size()) return {};
    return program_->fileNames[static_cast<size_t>(f)];
}

// The breakpoint bit changes under the same lock as the set, so that the two always agree.
void Engine::setBreakpoint(const std::string& file, int line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    breakpoints_.insert({file, line});
    changeHooks(0, kHookBreakpoints);
}

void Engine::clearBreakpoint(const std::string& file, int line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    breakpoints_.erase({file, line});
    // The bit stays on while other breakpoints remain.
    if (breakpoints_.empty()) changeHooks(kHookBreakpoints, 0);
}

bool Engine::toggleBreakpoint(const std::string& file, int line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto key = std::make_pair(file, line);
    // erase() returns 0 when the breakpoint was not there, which is the case where it has to be
    // added.
    bool nowSet = breakpoints_.erase(key) == 0;
    if (nowSet) breakpoints_.insert(key);
    changeHooks(breakpoints_.empty() ? kHookBreakpoints : 0, breakpoints_.empty() ? 0 : kHookBreakpoints);
    return nowSet;
}

bool Engine::hasBreakpoint(const std::string& file, int line) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return breakpoints_.count({file, line}) > 0;
}

void Engine::clearAllBreakpoints()
{
    std::lock_guard<std::mutex> lock(mutex_);
    breakpoints_.clear();
    changeHooks(kHookBreakpoints, 0);
}

}  // namespace tavric
