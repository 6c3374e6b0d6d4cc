// The engine's public face: registering host functions and classes, compiling, running,
// stepping and reporting errors.

#include "tavric/engine.h"

#include <cctype>
#include <stdexcept>

#include "tavric/internal/bytecode.h"
#include "tavric/internal/compiler.h"
#include "tavric/internal/disassembler.h"
#include "tavric/internal/preprocessor.h"
#include "tavric/internal/vm.h"

namespace tavric {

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

Engine::Engine() = default;
Engine::~Engine() = default;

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
        return {};
    }
}

void Engine::registerFunction(std::string_view declaration, HostFunction fn)
{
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
    registerIntegerVariable(std::move(name), [value] { return value; });
}

HostClass& Engine::registerClass(std::string name, std::string parentName)
{
    auto c = std::make_unique<HostClass>();
    c->name = std::move(name);
    if (!parentName.empty()) {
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

bool Engine::compile(std::string_view source, std::string mainFileName)
{
    messages_.clear();
    program_.reset();
    auto program = std::make_shared<Program>();
    Preprocessor pp(mainFileName, std::string(source), includeResolver_);
    try {
        Compiler compiler(*this, *program, pp, messages_);
        compiler.compileProgram();
    } catch (const CompileError& e) {
        CompilerMessage m;
        m.kind = MessageKind::Error;
        const auto& names = pp.fileNames();
        m.file = (e.pos.file >= 0 && static_cast<size_t>(e.pos.file) < names.size()) ? names[static_cast<size_t>(e.pos.file)] : mainFileName;
        m.line = e.pos.line;
        m.column = e.pos.col;
        m.text = e.what();
        messages_.push_back(std::move(m));
        return false;
    } catch (const std::bad_alloc&) {
        messages_.push_back(CompilerMessage{MessageKind::Error, mainFileName, 0, 0, "Out of memory"});
        return false;
    }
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
        error_ = RuntimeErrorInfo{"Nothing compiled", "", 0, 0, 0, 0};
        return false;
    }
    stopRequested_.store(false);
    state_.store(RunState::Running);
    updateHooks();
    bool ok = false;
    {
        Vm vm(*this, program_);
        std::vector<Value>& globals = const_cast<std::vector<Value>&>(program_->globals);
        (void)globals;
        ok = vmRun(vm);
    }
    stoppedByRequest_ = stopRequested_.load();
    stoppedRow_ = currentRow_.load();
    state_.store(RunState::Idle);
    stopRequested_.store(false);
    pauseRequested_.store(false);
    stepMode_.store(0);
    currentRow_.store(0);
    updateHooks();
    if (afterExecute_) afterExecute_();
    return ok;
}

bool Engine::vmRun(Vm& vm)
{
    vm.bindGlobals(integers_, objects_);
    bool ok = vm.run();
    if (!ok) error_ = vm.error();
    return ok;
}

void Engine::onLine(std::function<void(int)> handler) { lineHandler_ = std::move(handler); updateHooks(); }
void Engine::onPause(std::function<void(int, PauseReason)> handler) { pauseHandler_ = std::move(handler); }
void Engine::onIdle(std::function<void()> handler) { idleHandler_ = std::move(handler); }
void Engine::onAfterExecute(std::function<void()> handler) { afterExecute_ = std::move(handler); }

void Engine::updateHooks()
{
    bool bp;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bp = !breakpoints_.empty();
    }
    int h = (lineHandler_ ? 1 : 0) | (bp ? 2 : 0) | (stepMode_.load() ? 4 : 0) | (pauseRequested_.load() ? 8 : 0) | (stopRequested_.load() ? 16 : 0);
    hooks_.store(h);
}

void Engine::pause()
{
    if (state_.load() == RunState::Idle) return;
    pauseRequested_.store(true);
    hooks_.fetch_or(8);
}

void Engine::resume()
{
    if (state_.load() != RunState::Paused) return;
    stepMode_.store(0);
    state_.store(RunState::Running);
    wake_.notify_all();
}

void Engine::stepInto()
{
    stepMode_.store(1);
    hooks_.fetch_or(4);
    if (state_.load() == RunState::Paused) {
        state_.store(RunState::Running);
        wake_.notify_all();
    }
}

void Engine::stepOver()
{
    if (state_.load() != RunState::Paused) {
        stepInto();
        return;
    }
    stepMode_.store(2);  // stepDepth_ holds the depth where the run paused
    hooks_.fetch_or(4);
    state_.store(RunState::Running);
    wake_.notify_all();
}

void Engine::stop()
{
    if (state_.load() == RunState::Idle) return;
    stopRequested_.store(true);
    hooks_.fetch_or(16);
    wake_.notify_all();
}

std::string Engine::currentFile() const
{
    int f = currentFile_.load();
    if (!program_ || f < 0 || static_cast<size_t>(f) >= program_->fileNames.size()) return {};
    return program_->fileNames[static_cast<size_t>(f)];
}

void Engine::setBreakpoint(const std::string& file, int line)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        breakpoints_.insert({file, line});
    }
    hooks_.fetch_or(2);
}

void Engine::clearBreakpoint(const std::string& file, int line)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        breakpoints_.erase({file, line});
    }
    updateHooks();
}

bool Engine::toggleBreakpoint(const std::string& file, int line)
{
    bool nowSet;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto key = std::make_pair(file, line);
        nowSet = breakpoints_.erase(key) == 0;
        if (nowSet) breakpoints_.insert(key);
    }
    updateHooks();
    return nowSet;
}

bool Engine::hasBreakpoint(const std::string& file, int line) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return breakpoints_.count({file, line}) > 0;
}

void Engine::clearAllBreakpoints()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        breakpoints_.clear();
    }
    updateHooks();
}

}  // namespace tavric
