// The byte-code interpreter loop and its frames, exception handlers and debugger hooks.

#include "tavric/internal/vm.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>

#include "tavric/internal/builtins.h"
#include "tavric/internal/types.h"
#include "tavric/internal/variant_ops.h"

namespace tavric {

namespace {
// 1,048,576 cells of 16 bytes make 16 MiB for each Vm.
constexpr size_t kStackCells = 1 << 20;
}  // namespace

// Finds the last entry at or before pc, which needs the positions sorted by pc: with entries at 0,
// 5 and 9, pc 7 yields the entry at 5. Returns null for an unknown routine or a pc before the
// first entry.
const PosEntry* Program::positionAt(int routine, int pc) const
{
    if (routine < 0 || static_cast<size_t>(routine) >= routines.size()) return nullptr;
    const auto& ps = routines[static_cast<size_t>(routine)].positions;
    auto it = std::upper_bound(ps.begin(), ps.end(), pc, [](int v, const PosEntry& e) { return v < e.pc; });
    if (it == ps.begin()) return nullptr;
    return &*(it - 1);
}

Vm::Vm(Engine& engine, std::shared_ptr<Program> program) : engine_(engine), program_(std::move(program))
{
    // The cells come as raw memory without constructors, so just those below sp_ hold values. A
    // push therefore overwrites its cell and must not release what was there.
    stackCells_.reset(static_cast<Value*>(std::malloc(kStackCells * sizeof(Value))));
    if (!stackCells_) throw std::bad_alloc();
    stackBase_ = stackCells_.get();
    stackLimit_ = stackBase_ + kStackCells;
    globals_.reserve(program_->globals.size());
    // The globals share heap objects with the program's initial values until a write splits them,
    // which leaves the program's copies unchanged.
    for (const auto& g : program_->globals) globals_.push_back(copyOf(g));
}

// Value has no destructor, so the stack and then the globals are released by hand.
Vm::~Vm()
{
    unwindAll();
    for (auto& g : globals_) g.release();
}

// Releases the live cells and drops all frames, handlers and pending exceptions. It relies on sp_
// being current, which is why the loop saves its registers before it leaves. Calling it again does
// no harm, as sp_ is then back at the base.
void Vm::unwindAll()
{
    if (sp_) {
        for (Value* v = stackBase_; v < sp_; ++v) v->release();
        sp_ = stackBase_;
    }
    frames_.clear();
    handlers_.clear();
    fins_.clear();
    exceptions_.clear();
}

const PosEntry* Vm::currentPosition() const
{
    if (frames_.empty() || !pc_) return nullptr;
    const Frame& f = frames_.back();
    // The saved pc already points past the opcode. One step back lands on the instruction itself
    // or one of its operands: for an opcode at 10 the saved value is 11 and the lookup uses 10.
    return program_->positionAt(f.routine, static_cast<int>(pc_ - f.code) - 1);
}

int Vm::currentRow() const
{
    const PosEntry* p = currentPosition();
    return p ? p->line : 0;
}

std::string Vm::currentLineText() const
{
    const PosEntry* p = currentPosition();
    if (!p || p->file < 0 || static_cast<size_t>(p->file) >= program_->fileTexts.size()) return {};
    const std::string& text = program_->fileTexts[static_cast<size_t>(p->file)];
    size_t start = 0;
    // Lines count from 1, so the first line needs no search. A text with fewer lines than asked
    // for gives an empty string.
    for (int line = 1; line < p->line; ++line) {
        start = text.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool Vm::stopRequested() const { return engine_.stopRequested(); }

// Meant to be asked before the memory is requested. A negative length is a range error, one above
// the limit is an out-of-memory error, and a length equal to the limit passes.
void Vm::checkLength(int64_t n, bool isString) const
{
    const Limits& l = engine_.limits();
    if (n < 0) throw ScriptError(ErrorKind::Range, "Range check error");
    if (isString ? n > l.maxStringLength : n > l.maxArrayLength) throw ScriptError(ErrorKind::OutOfMemory, "Out of memory: the " + std::string(isString ? "string" : "array") + " is larger than the limit");
}

// Describes an error at the current instruction, so pc_ must have been saved first. Without a
// frame, the routine and pc keep their initial values.
Vm::ExceptionInfo Vm::here(ErrorKind kind, const std::string& message) const
{
    ExceptionInfo info;
    info.message = message;
    info.kind = kind;
    info.className = errorClassName(kind);
    if (!frames_.empty() && pc_) {
        info.routine = frames_.back().routine;
        info.pc = static_cast<int>(pc_ - frames_.back().code) - 1;
    }
    return info;
}

// Carries no position with it: run works that out from pc_ when it catches the error. The loop
// therefore saves its registers before it comes here, as FAIL does.
void Vm::fail(ErrorKind kind, const std::string& message) { throw ScriptError(kind, message); }

void Vm::fillError(const ExceptionInfo& info)
{
    // Starts from a blank record, so no row or file of an earlier error survives when this one has
    // no position.
    error_ = RuntimeErrorInfo{};
    error_.text = info.message;
    error_.kind = info.kind;
    error_.className = info.className;
    error_.routine = info.routine;
    error_.position = info.pc;
    if (const PosEntry* p = program_->positionAt(info.routine, info.pc)) {
        error_.row = p->line;
        error_.column = p->col;
        if (p->file >= 0 && static_cast<size_t>(p->file) < program_->fileNames.size()) error_.file = program_->fileNames[static_cast<size_t>(p->file)];
    }
}

void Vm::bindGlobals(const std::vector<Engine::IntegerVariable>& integers, const std::vector<Engine::ObjectVariable>& objects)
{
    for (auto [index, slot] : program_->boundIntegers) {
        const auto& fn = integers[static_cast<size_t>(index)].value;
        // Stores a copy of what the host function returns at this moment, or 0 without a function.
        // The old cell is overwritten without a release, which suits an integer slot as it owns no
        // heap object.
        globals_[static_cast<size_t>(slot)] = Value::ofInt(fn ? fn() : 0);
    }
    for (auto [index, slot] : program_->boundObjects) {
        const auto& fn = objects[static_cast<size_t>(index)].object;
        HostObject* o = fn ? fn() : nullptr;
        Value& g = globals_[static_cast<size_t>(slot)];
        g.release();
        g.kind = VK::Obj;
        g.h = o;
        if (o) ++o->rc;  // the host keeps its own reference
    }
}

// Returns true when the program ends or is stopped, and false with error_ filled in when an error
// finds no handler. Each handled error goes round the for loop once, and loop then resumes from
// the members dispatchError has set.
bool Vm::run()
{
    const Routine& main = program_->routines[0];
    // The main routine is not entered through CALL, so its need for stack space is checked here.
    if (static_cast<size_t>(main.stackNeed) > kStackCells) {
        fillError(here(ErrorKind::StackOverflow, "Stack overflow"));
        return false;
    }
    sp_ = stackBase_;
    for (const auto& l : main.locals) *sp_++ = copyOf(l);
    // CALL refuses to go deeper than maxCallDepth, so with this reserve a call does not have to
    // reallocate the frames.
    frames_.reserve(static_cast<size_t>(engine_.limits().maxCallDepth) + 2);
    frames_.push_back(Frame{0, main.code.data(), nullptr, stackBase_});
    pc_ = main.code.data();
    for (;;) {
        try {
            loop();
            unwindAll();
            return true;
        } catch (StopSignal&) {
            // A stop does not pass through dispatchError, so the script's except and finally
            // blocks do not run for it.
            stopped_ = true;
            unwindAll();
            return true;
        } catch (const ScriptError& e) {
            // RAISE, RERAISE and ENDFIN leave their full record in pendingRaise_, because the C++
            // exception carries neither the script's class name nor the original place. Other
            // errors are described from the current pc_.
            ExceptionInfo info = pendingRaise_.empty() ? here(e.kind, e.what()) : pendingRaise_.back();
            pendingRaise_.clear();
            if (!dispatchError(info)) {
                fillError(info);
                unwindAll();
                return false;
            }
        } catch (const std::bad_alloc&) {
            // A failed C++ allocation becomes a script exception that the program can catch like
            // any other.
            ExceptionInfo info = here(ErrorKind::OutOfMemory, "Out of memory");
            if (!dispatchError(info)) {
                fillError(info);
                unwindAll();
                return false;
            }
        } catch (const std::length_error&) {
            // The standard containers throw length_error when asked for more than they can ever
            // hold, which the script sees as lack of memory too.
            ExceptionInfo info = here(ErrorKind::OutOfMemory, "Out of memory");
            if (!dispatchError(info)) {
                fillError(info);
                unwindAll();
                return false;
            }
        }
    }
}

// Returns false without changing anything when no handler is left, so the caller can still report
// the error. Otherwise it cuts every stack back to the sizes TRY recorded and points pc_ at the
// handler's code.
bool Vm::dispatchError(ExceptionInfo info)
{
    if (handlers_.empty()) return false;
    Handler h = handlers_.back();
    // Popped before the handler's code runs, so an error raised inside that code goes to the next
    // handler out.
    handlers_.pop_back();
    for (Value* v = h.sp; v < sp_; ++v) v->release();
    sp_ = h.sp;
    // h.frame is an index, hence the plus one: a TRY in frame 2 with five frames open leaves
    // three, its own being the last.
    frames_.resize(h.frame + 1);
    fins_.resize(h.fins);
    exceptions_.resize(h.exceptions);
    pc_ = h.target;
    // An except block finds its exception on exceptions_ until ENDEXC or RERAISE removes it. A
    // finally block gets a FinState marked as an exception, which makes ENDFIN raise it again.
    if (h.kind == TryKind::Except) exceptions_.push_back(std::move(info));
    else fins_.push_back(FinState{true, nullptr, std::move(info)});
    return true;
}

// Serves the LINE instruction when any hook is set, in this order: stop, line handler, pause
// request, stepping, breakpoints. It blocks while the script is paused, and it throws StopSignal
// to end the run.
void Vm::lineHook(int row, int file, bool handlerCalled)
{
    Engine& e = engine_;
    e.currentRow_.store(row);
    e.currentFile_.store(file);
    if (e.stopRequested()) throw StopSignal{};
    if (e.lineHandler_ && !handlerCalled) e.lineHandler_(row);
    // Asked again because the line handler may itself have requested the stop.
    if (e.stopRequested()) throw StopSignal{};
    PauseReason reason = PauseReason::Pause;
    // Taking the pause request clears its bit in the same atomic step.
    bool pause = (e.hooks_.fetch_and(~Engine::kHookPause) & Engine::kHookPause) != 0;
    int h = e.hooks_.load();
    if (!pause && (h & Engine::kHookStepInto)) { pause = true; reason = PauseReason::Step; }
    // stepDepth_ holds the number of frames at the last pause. After a pause at depth 3, lines in
    // a called routine at depth 4 are passed over, and the script pauses when it is back at 3 or
    // above.
    if (!pause && (h & Engine::kHookStepOver) && static_cast<int>(frames_.size()) <= e.stepDepth_.load()) { pause = true; reason = PauseReason::Step; }
    if (!pause && (h & Engine::kHookBreakpoints)) {
        std::lock_guard<std::mutex> lock(e.mutex_);
        const std::string& name = program_->fileNames[static_cast<size_t>(file)];
        if (e.breakpoints_.count({name, row})) { pause = true; reason = PauseReason::Breakpoint; }
    }
    if (!pause) return;
    e.changeHooks(Engine::kHookStepInto | Engine::kHookStepOver, 0);
    // Recorded before the pause handler runs, so that a step over requested there is measured from
    // this line.
    e.stepDepth_.store(static_cast<int>(frames_.size()));
    // Must be set before the handler is called: a handler that resumes the script at once changes
    // the state, and setting it afterwards would undo that.
    e.state_.store(RunState::Paused);
    if (e.pauseHandler_) e.pauseHandler_(row, reason);
    while (e.state_.load() == RunState::Paused && !e.stopRequested()) {
        if (e.idleHandler_) {
            // There is no wait on this path, so the idle handler is called in a tight loop and
            // sets the pace itself.
            e.idleHandler_();
        } else {
            std::unique_lock<std::mutex> lock(e.mutex_);
            // The state is tested without the lock, so a wake-up may arrive between the test and
            // the wait. The timeout limits that delay to about 20 ms.
            e.wake_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
    e.state_.store(RunState::Running);
    if (e.stopRequested()) throw StopSignal{};
}

// ---------------------------------------------------------------- the interpreter loop

namespace {

// Makes v hold a string object that no other cell shares, so that it can be changed in place. An
// empty string without an object, or a cell of another kind, is replaced by a new empty one.
inline StrObj* uniqueString(Value& v)
{
    if (v.kind != VK::Str || !v.h) {
        auto* o = new StrObj;
        v.release();
        v.kind = VK::Str;
        v.h = o;
        return o;
    }
    if (v.h->rc > 1) {
        auto* o = new StrObj;
        o->s = static_cast<StrObj*>(v.h)->s;
        // The count was above 1, so it cannot reach zero here and nothing needs deleting.
        --v.h->rc;
        v.h = o;
    }
    return static_cast<StrObj*>(v.h);
}

// v must hold an aggregate that is not nil. The clone is shallow: nested aggregates stay shared
// and are split when a write reaches their level. Whether a dynamic array is exempt is for the
// caller to decide.
inline AggObj* uniqueAgg(Value& v)
{
    AggObj* a = v.agg();
    if (a->rc > 1) {
        AggObj* c = a->clone();
        --a->rc;
        v.h = c;
        return c;
    }
    return a;
}

// Copies the members and leaves v alone, so the caller still has to release it.
inline SetObj* newSetFrom(const Value& v)
{
    auto* s = new SetObj;
    if (v.kind == VK::Set && v.h) std::copy(v.set()->bits, v.set()->bits + 4, s->bits);
    return s;
}

// Makes `ref` (a reference on the stack) a read reference to element i of the aggregate
// it referred to. Read references keep the aggregate alive and are used up at once.
inline void refToElement(Value& ref, AggObj* a, int64_t i)
{
    // Retain before release: ref may be the last holder of an object that in turn keeps a alive.
    ++a->rc;
    ref.release();
    ref.kind = VK::RefElem;
    ref.h = a;
    ref.aux = static_cast<int32_t>(i);
}

// Makes the write reference `ref` name element i of what it named (see VK::RefPath).
void extendRef(Value& ref, int64_t i)
{
    // The first step from a variable fits in the cell itself, with the index in the 32-bit aux
    // field. Deeper steps need a heap object: for a[2][5] the reference goes from the slot of a to
    // RefIdx 2, and then to a RefPath with that as its base and index 5.
    if (ref.kind == VK::RefSlot && i <= INT32_MAX) {
        ref.kind = VK::RefIdx;
        ref.aux = static_cast<int32_t>(i);
        return;
    }
    auto* o = new RefPathObj;
    o->base = ref;  // takes the reference over
    o->index = i;
    ref = Value::ofHeap(VK::RefPath, o);
}

[[noreturn, gnu::cold, gnu::noinline]] void indexError(int64_t index)
{
    throw ScriptError(ErrorKind::Range, "Index out of range (" + std::to_string(index) + ")");
}

// Element i of the aggregate in `cell`; a write first unshares an aggregate of value semantics.
Value* elementOf(Value* cell, int64_t i, bool write)
{
    if (cell->kind != VK::Agg || !cell->h) indexError(i);
    AggObj* a = (write && !cell->agg()->dynamic) ? uniqueAgg(*cell) : cell->agg();
    // As an unsigned number a negative index becomes huge, so one comparison covers both ends.
    if (static_cast<uint64_t>(i) >= a->elems.size()) indexError(i);
    return &a->elems[static_cast<size_t>(i)];
}

}  // namespace

// Returns the cell a reference names. The pointer is good for immediate use, as a later write may
// unshare or replace the aggregate it lies in. With write set, each aggregate of value semantics
// on the way is unshared first, or the change would also show in copies of the variable.
Value* resolveRef(Value& ref, bool write)
{
    switch (ref.kind) {
    case VK::RefSlot: return ref.p;
    case VK::RefIdx: return elementOf(ref.p, ref.aux, write);
    case VK::RefPath: {
        auto* o = static_cast<RefPathObj*>(ref.h);
        // The base is resolved first, so the outer aggregate is already unshared when its element
        // is looked up.
        return elementOf(resolveRef(o->base, write), o->index, write);
    }
    case VK::RefElem: return &ref.agg()->elems[static_cast<size_t>(ref.aux)];
    // A cell that is no reference stands for itself.
    default: return &ref;
    }
}

// Walks the index levels of an element chain from `root`; indices are the n cells at `idx`.
static Value* walkElements(Value* root, const Value* idx, int n, const std::vector<std::pair<int64_t, int64_t>>& dims, bool write,
                           AggObj** owner, int64_t* ownerIndex)
{
    Value* cur = root;
    for (int k = 0; k < n; ++k) {
        // A nil array has no object and is reported like a bad index.
        if (cur->kind != VK::Agg || !cur->h) indexError(idx[k].i);
        // Each level has a low bound and a count. A negative count marks a dynamic array, whose
        // index is used without an offset and which is not unshared on a write.
        auto [lo, count] = dims[static_cast<size_t>(k)];
        AggObj* a = (write && count >= 0) ? uniqueAgg(*cur) : cur->agg();
        // Unsigned: an index far from the low bound must not overflow.
        uint64_t j = static_cast<uint64_t>(idx[k].i) - (count >= 0 ? static_cast<uint64_t>(lo) : 0);
        // An index below the low bound wraps to a huge number and fails as well: for array[1..10],
        // index 0 becomes 2^64 - 1. The message shows the index as the script wrote it.
        if (j >= a->elems.size()) indexError(idx[k].i);
        cur = &a->elems[static_cast<size_t>(j)];
        if (owner) {
            *owner = a;
            *ownerIndex = static_cast<int64_t>(j);
        }
    }
    return cur;
}

// The write reference to an element chain from the variable `root` (a local or global cell).
static Value makeChainRef(Value* root, const Value* idx, int n, const std::vector<std::pair<int64_t, int64_t>>& dims)
{
    // The holder releases the partly built chain if a later index is bad or an allocation throws.
    ValueHolder ref;
    ref.v.kind = VK::RefSlot;
    ref.v.p = root;
    // This walk only reads. Unsharing is left to resolveRef, when the reference is actually
    // written through.
    const Value* cur = root;
    for (int k = 0; k < n; ++k) {
        auto [lo, count] = dims[static_cast<size_t>(k)];
        // The indices are checked where the reference is made.
        uint64_t j = static_cast<uint64_t>(idx[k].i) - (count >= 0 ? static_cast<uint64_t>(lo) : 0);
        if (cur->kind != VK::Agg || !cur->h || j >= cur->agg()->elems.size()) indexError(idx[k].i);
        cur = &cur->agg()->elems[static_cast<size_t>(j)];
        // Stores the index counted from zero, so the low bound is not subtracted again when the
        // reference is resolved.
        extendRef(ref.v, static_cast<int64_t>(j));
    }
    return ref.take();
}

// The loop keeps pc and sp in local variables, so the members are stale in between. This has to
// run before anything that may throw, call the host or ask for the current position.
#define SAVE() (pc_ = pc, sp_ = sp)
#define FAIL(kind, msg) do { SAVE(); fail(kind, msg); } while (0)
// Threaded dispatch: every instruction jumps straight to the next one's code.
#define CASE(name) case OP_##name: L_##name:
// Reading the opcode moves pc on to the first operand. Code shared by several opcodes therefore
// finds its own opcode at pc[-1], as long as it looks before consuming operands.
#define NEXT goto *kDispatch[*pc++]

// Takes its whole state from the members, so run can enter it again after dispatchError has moved
// them. It returns on HALT alone; errors and stop requests leave as C++ exceptions.
void Vm::loop()
{
    const int32_t* pc = pc_;
    Value* sp = sp_;
    Value* base = frames_.back().base;
    const int32_t* code = frames_.back().code;
    Value* G = globals_.data();
    Program& P = *program_;
    const int maxDepth = engine_.limits().maxCallDepth;
    static const void* const kDispatch[] = {
#define TAVRIC_LABEL(name, n) &&L_##name,
        TAVRIC_OPCODES(TAVRIC_LABEL)
#undef TAVRIC_LABEL
    };

    for (;;) {
        // Used for the first instruction after each entry; from there on NEXT jumps directly.
        switch (static_cast<Op>(*pc++)) {
        CASE(NOP) NEXT;
        CASE(LINE) {
            int row = pc[0], file = pc[1];
            pc += 2;
            // Without hooks a line costs this one relaxed load.
            if (int h = engine_.hooks_.load(std::memory_order_relaxed)) {
                SAVE();
                if (h == 1) {
                    // Only a line handler: call it and go on unless it asked for more.
                    engine_.currentRow_.store(row, std::memory_order_relaxed);
                    engine_.currentFile_.store(file, std::memory_order_relaxed);
                    engine_.lineHandler_(row);
                    // The handler may have asked for a stop or a pause, which shows as a change in
                    // hooks_. In that case lineHook takes over, and is told not to call the
                    // handler a second time.
                    if (engine_.hooks_.load(std::memory_order_relaxed) == 1) NEXT;
                }
                lineHook(row, file, h == 1);
            }
            NEXT;
        }
        CASE(PUSHI) *sp++ = Value::ofInt(*pc++); NEXT;
        CASE(PUSHK) *sp++ = copyOf(P.constants[static_cast<size_t>(*pc++)]); NEXT;
        CASE(POP) (--sp)->release(); NEXT;
        CASE(DUP) *sp = copyOf(sp[-1]); ++sp; NEXT;
        CASE(SWAP) std::swap(sp[-1], sp[-2]); NEXT;
        CASE(LDL) *sp++ = copyOf(base[*pc++]); NEXT;
        // The value moves from the stack into the variable, so its count stays as it is; just the
        // old content is released.
        CASE(STL) { Value& d = base[*pc++]; d.release(); d = *--sp; NEXT; }
        CASE(LDG) *sp++ = copyOf(G[*pc++]); NEXT;
        CASE(STG) { Value& d = G[*pc++]; d.release(); d = *--sp; NEXT; }
        // The forms ending in _S leave the reference counts alone. They are right only where
        // neither the old nor the new value owns a heap object.
        CASE(LDL_S) *sp++ = base[*pc++]; NEXT;
        CASE(STL_S) base[*pc++] = *--sp; NEXT;
        CASE(LDG_S) *sp++ = G[*pc++]; NEXT;
        CASE(STG_S) G[*pc++] = *--sp; NEXT;
        // Cuts the value to 32 bits while storing it, so 2147483648 is stored as -2147483648.
        CASE(STL_I32) { --sp; Value& d = base[*pc++]; d.kind = VK::Int; d.i = static_cast<int32_t>(sp->i); NEXT; }
        CASE(STG_I32) { --sp; Value& d = G[*pc++]; d.kind = VK::Int; d.i = static_cast<int32_t>(sp->i); NEXT; }
        CASE(LDV) {
            Value& r = base[*pc++];
            // The local cell holds a reference here, as for a var parameter. One straight to a
            // variable is followed on the spot; other kinds may fail on an index, so the registers
            // are saved first.
            const Value* t = r.kind == VK::RefSlot ? r.p : (SAVE(), resolveRef(r, false));
            *sp = copyOf(*t);
            ++sp;
            NEXT;
        }
        CASE(STV) {
            Value& r = base[*pc++];
            Value* t = r.kind == VK::RefSlot ? r.p : (SAVE(), resolveRef(r, true));
            t->release();
            *t = *--sp;
            NEXT;
        }
        // Points straight into the stack, which is allocated once and does not move. The fields
        // are set one by one because the cell may still hold leftovers of an earlier value.
        CASE(REFL) sp->kind = VK::RefSlot; sp->p = &base[*pc++]; sp->aux = 0; sp->sub = Sub::None; ++sp; NEXT;
        CASE(REFG) sp->kind = VK::RefSlot; sp->p = &G[*pc++]; sp->aux = 0; sp->sub = Sub::None; ++sp; NEXT;
        CASE(WRAP) {
            int bits = pc[0];
            bool sign = pc[1] != 0;
            pc += 2;
            int64_t v = sp[-1].i;
            switch (bits) {
            case 8: v = sign ? int64_t(int8_t(v)) : int64_t(uint8_t(v)); break;
            case 16: v = sign ? int64_t(int16_t(v)) : int64_t(uint16_t(v)); break;
            case 32: v = sign ? int64_t(int32_t(v)) : int64_t(uint32_t(v)); break;
            default: break;
            }
            sp[-1].i = v;
            NEXT;
        }
        CASE(WRAP_I32) sp[-1].i = static_cast<int32_t>(sp[-1].i); NEXT;  // to Integer's width: the common case of WRAP
        CASE(IDX_R) CASE(IDX_W) {
            bool write = pc[-1] == OP_IDX_W;
            const auto& dim = P.dimTables[static_cast<size_t>(*pc++)][0];
            int64_t index = sp[-1].i;
            // Moves the index to a zero base: with a low bound of -5, index -3 becomes 2. An index
            // below the bound wraps to a huge number and fails the next test.
            uint64_t i = static_cast<uint64_t>(index) - static_cast<uint64_t>(dim.first);  // no overflow near the limits
            if (i >= static_cast<uint64_t>(dim.second)) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(index) + ")");
            --sp;
            Value& b = sp[-1];
            SAVE();
            if (b.isRef()) {
                // Resolved for reading even by the write form, as this step merely extends the
                // path. Unsharing happens when the value is stored.
                Value* t = resolveRef(b, false);
                if (t->kind != VK::Agg || !t->h || i >= t->agg()->elems.size()) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(index) + ")");
                if (write) extendRef(b, static_cast<int64_t>(i));
                else refToElement(b, t->agg(), static_cast<int64_t>(i));
            } else {
                if (b.kind != VK::Agg || !b.h || i >= b.agg()->elems.size()) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(index) + ")");
                // The element is copied before its array is released, because the cell may be the
                // last owner of that array.
                Value e = copyOf(b.agg()->elems[static_cast<size_t>(i)]);
                b.release();
                b = e;
            }
            NEXT;
        }
        CASE(DIDX_R) CASE(DIDX_W) {
            bool write = pc[-1] == OP_DIDX_W;
            int64_t i = sp[-1].i;
            Value& b = sp[-2];
            SAVE();
            Value* t = b.isRef() ? resolveRef(b, false) : &b;
            AggObj* a = (t->kind == VK::Agg) ? t->agg() : nullptr;
            // The bound comes from the array object itself. A nil array has length 0, so any index
            // into it fails.
            size_t n = a ? a->elems.size() : 0;
            if (static_cast<uint64_t>(i) >= n) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(i) + ")");
            --sp;
            if (b.isRef()) {
                if (write) extendRef(b, i);
                else refToElement(b, a, i);
            } else {
                Value e = copyOf(a->elems[static_cast<size_t>(i)]);
                b.release();
                b = e;
            }
            NEXT;
        }
        CASE(FLD_R) CASE(FLD_W) {
            bool write = pc[-1] == OP_FLD_W;
            int k = *pc++;
            Value& b = sp[-1];
            SAVE();
            if (b.isRef()) {
                Value* t = resolveRef(b, false);
                // The field number comes from the code and not from the script's data, so a
                // mismatch is reported as an internal error.
                if (t->kind != VK::Agg || !t->h || static_cast<size_t>(k) >= t->agg()->elems.size()) FAIL(ErrorKind::Internal, "Invalid record access");
                if (write) extendRef(b, k);
                else refToElement(b, t->agg(), k);
            } else {
                if (b.kind != VK::Agg || !b.h || static_cast<size_t>(k) >= b.agg()->elems.size()) FAIL(ErrorKind::Internal, "Invalid record access");
                Value e = copyOf(b.agg()->elems[static_cast<size_t>(k)]);
                b.release();
                b = e;
            }
            NEXT;
        }
        CASE(DEREF) {
            Value& b = sp[-1];
            if (b.isRef()) {
                SAVE();
                // Copies the target before releasing the reference, which may be what keeps the
                // target alive.
                Value e = copyOf(*resolveRef(b, false));
                b.release();
                b = e;
            }
            NEXT;
        }
        CASE(STORE) {
            SAVE();
            // The reference lies below the value. Both are still on the saved stack if resolving
            // fails, so unwinding releases them.
            Value* t = resolveRef(sp[-2], true);
            sp -= 2;
            t->release();
            *t = sp[1];
            sp[0].release();
            NEXT;
        }
        CASE(SIDX) {
            int64_t i = sp[-1].i;
            Value& b = sp[-2];
            SAVE();
            const Value* t = b.isRef() ? resolveRef(b, false) : &b;
            const std::string& s = t->str();
            if (i < 1 || static_cast<uint64_t>(i) > s.size()) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(i) + ")");
            // The character is read before b is released, since s may live in the very string b
            // holds.
            int64_t c = static_cast<unsigned char>(s[static_cast<size_t>(i - 1)]);
            --sp;
            b.release();
            b = Value::ofInt(c, Sub::Char);
            NEXT;
        }
        CASE(SSET) {
            Value& ref = sp[-3];
            int64_t i = sp[-2].i;
            SAVE();
            Value* t = resolveRef(ref, true);
            if (i < 1 || static_cast<uint64_t>(i) > t->str().size()) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(i) + ")");
            // The call to resolveRef has unshared the arrays and records around the string; this
            // unshares the string itself. Coming after the index check, it does not copy for a bad
            // index.
            StrObj* s = uniqueString(*t);
            s->s[static_cast<size_t>(i - 1)] = static_cast<char>(sp[-1].i);
            sp -= 3;
            ref.release();
            NEXT;
        }
        CASE(CHKRANGE) pc += 2; NEXT;
        // Integer arithmetic goes through unsigned numbers, so overflow wraps instead of being
        // undefined. Narrower types are brought to size by a separate WRAP instruction.
        CASE(ADD_I) --sp; sp[-1].i = static_cast<int64_t>(static_cast<uint64_t>(sp[-1].i) + static_cast<uint64_t>(sp[0].i)); NEXT;
        CASE(SUB_I) --sp; sp[-1].i = static_cast<int64_t>(static_cast<uint64_t>(sp[-1].i) - static_cast<uint64_t>(sp[0].i)); NEXT;
        CASE(MUL_I) --sp; sp[-1].i = static_cast<int64_t>(static_cast<uint64_t>(sp[-1].i) * static_cast<uint64_t>(sp[0].i)); NEXT;
        CASE(DIV_I) CASE(MOD_I) {
            int64_t b = sp[-1].i, a = sp[-2].i;
            // The lowest Int64 divided by -1 has no result: Free Pascal stops with a division error too.
            if (b == 0 || (b == -1 && a == INT64_MIN)) FAIL(ErrorKind::DivByZero, "Division by zero");
            int64_t r = pc[-1] == OP_DIV_I ? a / b : a % b;
            --sp;
            sp[-1].i = r;
            NEXT;
        }
        CASE(NEG_I) sp[-1].i = static_cast<int64_t>(0 - static_cast<uint64_t>(sp[-1].i)); NEXT;
        CASE(AND_I) --sp; sp[-1].i &= sp[0].i; NEXT;
        CASE(OR_I) --sp; sp[-1].i |= sp[0].i; NEXT;
        CASE(XOR_I) --sp; sp[-1].i ^= sp[0].i; NEXT;
        CASE(NOT_I) sp[-1].i = ~sp[-1].i; NEXT;
        CASE(NOT_B) sp[-1].i = !sp[-1].i; NEXT;
        // Shifts take the count modulo the operand's width, as the processor does for Free Pascal.
        CASE(SHL_I) { --sp; sp[-1].i = static_cast<int64_t>(static_cast<uint64_t>(sp[-1].i) << (sp[0].i & 63)); NEXT; }
        CASE(SHR_I) { --sp; sp[-1].i = static_cast<int64_t>(static_cast<uint64_t>(sp[-1].i) >> (sp[0].i & 63)); NEXT; }
        // The cell is cut to 32 bits before the shift, or the upper half of a negative number
        // would move in: -1 shr 28 gives 15. The operand after the opcode tells whether the result
        // is signed.
        CASE(SHL_I32) CASE(SHR_I32) {
            --sp;
            uint32_t x = static_cast<uint32_t>(sp[-1].i);
            x = pc[-1] == OP_SHL_I32 ? x << (sp[0].i & 31) : x >> (sp[0].i & 31);
            sp[-1].i = *pc++ ? static_cast<int64_t>(static_cast<int32_t>(x)) : static_cast<int64_t>(x);  // operand: signed result
            NEXT;
        }
        CASE(ADDK_I) sp[-1].i = static_cast<int64_t>(static_cast<uint64_t>(sp[-1].i) + static_cast<uint64_t>(static_cast<int64_t>(*pc++))); NEXT;
        // Adds and wraps in one step, so 2147483647 plus 1 gives -2147483648.
        CASE(ADDK_I32) sp[-1].i = static_cast<int32_t>(static_cast<uint32_t>(sp[-1].i) + static_cast<uint32_t>(*pc++)); NEXT;
        CASE(INCL_I32) { Value& d = base[pc[0]]; d.i = static_cast<int32_t>(static_cast<uint32_t>(d.i) + static_cast<uint32_t>(pc[1])); pc += 2; NEXT; }
        CASE(INCG_I32) { Value& d = G[pc[0]]; d.i = static_cast<int32_t>(static_cast<uint32_t>(d.i) + static_cast<uint32_t>(pc[1])); pc += 2; NEXT; }
        CASE(ADD_F) --sp; sp[-1].f += sp[0].f; NEXT;
        CASE(SUB_F) --sp; sp[-1].f -= sp[0].f; NEXT;
        CASE(MUL_F) --sp; sp[-1].f *= sp[0].f; NEXT;
        CASE(DIV_F) {
            --sp;
            if (sp[0].f == 0.0) {
                // Puts the divisor back, so that the saved stack is whole and sp[-2] is the
                // dividend. 0/0 is an invalid operation, while 1/0 is a division by zero.
                ++sp;
                FAIL(sp[-2].f == 0.0 ? ErrorKind::InvalidOp : ErrorKind::DivByZero, sp[-2].f == 0.0 ? "Invalid floating point operation" : "Division by zero");
            }
            sp[-1].f /= sp[0].f;
            NEXT;
        }
        CASE(NEG_F) sp[-1].f = -sp[-1].f; NEXT;
        CASE(I2F) sp[-1].kind = VK::Float; sp[-1].f = static_cast<double>(sp[-1].i); NEXT;
        // Converts the cell below the top, for a left operand that proves to need a float after
        // the right one has been pushed.
        CASE(I2F2) sp[-2].kind = VK::Float; sp[-2].f = static_cast<double>(sp[-2].i); NEXT;
// The result replaces the whole cell, so a float comparison leaves an Int cell tagged as Boolean.
#define CMP(OPN, FIELD, EXPR) CASE(OPN) --sp; sp[-1] = Value::ofInt(sp[-1].FIELD EXPR sp[0].FIELD, Sub::Bool); NEXT;
        CMP(EQ_I, i, ==) CMP(NE_I, i, !=) CMP(LT_I, i, <) CMP(LE_I, i, <=) CMP(GT_I, i, >) CMP(GE_I, i, >=)
        CMP(EQ_F, f, ==) CMP(NE_F, f, !=) CMP(LT_F, f, <) CMP(LE_F, f, <=) CMP(GT_F, f, >) CMP(GE_F, f, >=)
#undef CMP
        CASE(EQ_S) CASE(NE_S) CASE(LT_S) CASE(LE_S) CASE(GT_S) CASE(GE_S) {
            // Compares byte by byte without regard to locale. Both strings are released only after
            // the result is known.
            int c = sp[-2].str().compare(sp[-1].str());
            bool r = false;
            switch (pc[-1]) {
            case OP_EQ_S: r = c == 0; break;
            case OP_NE_S: r = c != 0; break;
            case OP_LT_S: r = c < 0; break;
            case OP_LE_S: r = c <= 0; break;
            case OP_GT_S: r = c > 0; break;
            default: r = c >= 0; break;
            }
            --sp;
            sp[0].release();
            sp[-1].release();
            sp[-1] = Value::ofInt(r, Sub::Bool);
            NEXT;
        }
        CASE(EQ_O) CASE(NE_O) {
            // Compares identity. An unassigned cell and one without an object both count as nil
            // and are equal to each other.
            bool same = (sp[-2].kind == VK::Empty || !sp[-2].h ? nullptr : sp[-2].h) == (sp[-1].kind == VK::Empty || !sp[-1].h ? nullptr : sp[-1].h);
            bool r = pc[-1] == OP_EQ_O ? same : !same;
            --sp;
            sp[0].release();
            sp[-1].release();
            sp[-1] = Value::ofInt(r, Sub::Bool);
            NEXT;
        }
        CASE(ADD_S) {
            Value& a = sp[-2];
            const std::string& b = sp[-1].str();
            size_t n = a.str().size() + b.size();
            // Checked before joining, so an oversized string is refused without being built. The
            // registers are saved on this rare path alone.
            if (static_cast<int64_t>(n) > engine_.limits().maxStringLength) { SAVE(); checkLength(static_cast<int64_t>(n), true); }
            if (!b.empty()) {
                if (a.kind == VK::Str && !a.h) {
                    a = copyOf(sp[-1]);
                } else {
                    // Appends in place when the left operand is a temporary that nobody shares, so
                    // a chain like a + b + c does not copy the growing text each time. If both
                    // operands share one object, its count exceeds 1 and the left side gets its
                    // own copy, which leaves b intact.
                    StrObj* s = uniqueString(a);
                    s->s += b;
                }
            }
            (--sp)->release();
            NEXT;
        }
        CASE(APPEND_S) {
            SAVE();
            // Appends straight to the variable. Only the text is popped afterwards; the reference
            // stays on the stack for the next instruction.
            Value* t = resolveRef(sp[-2], true);
            const std::string& b = sp[-1].str();
            size_t n = t->str().size() + b.size();
            if (static_cast<int64_t>(n) > engine_.limits().maxStringLength) { SAVE(); checkLength(static_cast<int64_t>(n), true); }
            if (!b.empty()) {
                if (t->kind != VK::Str || !t->h) {
                    t->release();
                    *t = copyOf(sp[-1]);
                } else {
                    uniqueString(*t)->s += b;
                }
            }
            (--sp)->release();
            NEXT;
        }
        CASE(C2S) { char c = static_cast<char>(sp[-1].i); sp[-1] = Value::ofString(std::string(1, c)); NEXT; }
        CASE(C2S2) { char c = static_cast<char>(sp[-2].i); sp[-2] = Value::ofString(std::string(1, c)); NEXT; }
        CASE(SET_NEW) *sp++ = Value::ofHeap(VK::Set, new SetObj); NEXT;
        CASE(SET_ADD) {
            --sp;
            int64_t v = sp[0].i;
            if (v < 0 || v > 255) FAIL(ErrorKind::Range, "Set element out of range");
            Value& s = sp[-1];
            // A set pushed from a constant is shared with the constant table, so it is copied
            // before it is changed.
            if (s.h->rc > 1) { SetObj* n = newSetFrom(s); s.release(); s = Value::ofHeap(VK::Set, n); }
            s.set()->add(v);
            NEXT;
        }
        CASE(SET_RANGE) {
            int64_t lo = sp[-2].i, hi = sp[-1].i;
            sp -= 2;
            Value& s = sp[-1];
            if (s.h->rc > 1) { SetObj* n = newSetFrom(s); s.release(); s = Value::ofHeap(VK::Set, n); }
            // The bounds are clamped instead of refused: [250..300] adds 250 to 255. This also
            // limits the loop, and a low end above the high end adds nothing.
            for (int64_t v = std::max<int64_t>(lo, 0); v <= std::min<int64_t>(hi, 255); ++v) s.set()->add(v);
            NEXT;
        }
        CASE(IN_SET) {
            // The element lies below the set. A number outside 0 to 255 is simply not a member.
            bool r = sp[-1].kind == VK::Set && sp[-1].h && sp[-1].set()->has(sp[-2].i);
            (--sp)->release();
            sp[-1] = Value::ofInt(r, Sub::Bool);
            NEXT;
        }
        CASE(SET_UNION) CASE(SET_DIFF) CASE(SET_INTER) CASE(SET_EQ) CASE(SET_NE) CASE(SET_LE) CASE(SET_GE) {
            Value r = setOperation(static_cast<Op>(pc[-1]), sp[-2], sp[-1]);
            --sp;
            sp[0].release();
            sp[-1].release();
            sp[-1] = r;
            NEXT;
        }
        CASE(VBIN) {
            SAVE();
            // Conversion errors are thrown from here, so both operands stay on the saved stack
            // until the result exists.
            Value r = variantBinary(static_cast<VOp>(*pc++), sp[-2], sp[-1]);
            --sp;
            sp[0].release();
            sp[-1].release();
            sp[-1] = r;
            NEXT;
        }
        CASE(VNEG) { SAVE(); Value r = variantNegate(sp[-1]); sp[-1].release(); sp[-1] = r; NEXT; }
        CASE(VNOT) { SAVE(); Value r = variantNot(sp[-1]); sp[-1].release(); sp[-1] = r; NEXT; }
        CASE(TOV) {
            Tag t = static_cast<Tag>(*pc++);
            // Ordinals do not carry their type, so the tag is added when one becomes a Variant;
            // without it True would print as 1. Other tags need no change.
            if (t == Tag::Bool) sp[-1].sub = Sub::Bool;
            else if (t == Tag::Char) sp[-1].sub = Sub::Char;
            NEXT;
        }
        CASE(FROMV) {
            SAVE();
            Value r = variantTo(static_cast<Tag>(*pc++), sp[-1]);
            sp[-1].release();
            sp[-1] = r;
            NEXT;
        }
        // Jump distances count from the cell after the operand, so 0 goes to the next instruction.
        CASE(JMP) pc += *pc + 1; NEXT;
        CASE(JZ) --sp; if (sp->i == 0) pc += *pc; ++pc; NEXT;
        CASE(JNZ) --sp; if (sp->i != 0) pc += *pc; ++pc; NEXT;
        // Keeps the value when it jumps and pops it when it does not. This fits short-circuit
        // logic: a False left side is already the result, otherwise the right side replaces it.
        CASE(JZK) if (sp[-1].i == 0) pc += *pc; else --sp; ++pc; NEXT;
        CASE(JNZK) if (sp[-1].i != 0) pc += *pc; else --sp; ++pc; NEXT;
        // Compares before it steps, so a loop up to the highest value ends without overflow: at 3
        // with a limit of 3 the variable stays 3 and control falls through. The limit is read from
        // a local cell, also in the forms for global variables.
        CASE(FORUP_L) { Value& v = base[pc[0]]; if (v.i < base[pc[1]].i) { ++v.i; pc += pc[2]; } pc += 3; NEXT; }
        CASE(FORDN_L) { Value& v = base[pc[0]]; if (v.i > base[pc[1]].i) { --v.i; pc += pc[2]; } pc += 3; NEXT; }
        CASE(FORUP_G) { Value& v = G[pc[0]]; if (v.i < base[pc[1]].i) { ++v.i; pc += pc[2]; } pc += 3; NEXT; }
        CASE(FORDN_G) { Value& v = G[pc[0]]; if (v.i > base[pc[1]].i) { --v.i; pc += pc[2]; } pc += 3; NEXT; }
#define JCMP(OPN, EXPR) CASE(OPN) sp -= 2; if (sp[0].i EXPR sp[1].i) pc += *pc; ++pc; NEXT;
        JCMP(JLT_I, <) JCMP(JGE_I, >=) JCMP(JLE_I, <=) JCMP(JGT_I, >) JCMP(JEQ_I, ==) JCMP(JNE_I, !=)
#undef JCMP
        // Compare-and-jump with the kind of comparison as operand: JLT, JGE, JLE, JGT, JEQ, JNE.
#define JUMP_IF(kind, x, y)                                        \
    switch (kind) {                                                \
    case 0: taken = (x) < (y); break;                              \
    case 1: taken = (x) >= (y); break;                             \
    case 2: taken = (x) <= (y); break;                             \
    case 3: taken = (x) > (y); break;                              \
    case 4: taken = (x) == (y); break;                             \
    default: taken = (x) != (y); break;                            \
    }
        CASE(JCMP_LL) { bool taken; JUMP_IF(pc[0], base[pc[1]].i, base[pc[2]].i); pc += taken ? pc[3] + 4 : 4; NEXT; }
        // The constant sits in the code as a 32-bit number and is widened for the comparison. With
        // four operands, the distance counts from pc + 4.
        CASE(JCMP_LK) { bool taken; JUMP_IF(pc[0], base[pc[1]].i, static_cast<int64_t>(pc[2])); pc += taken ? pc[3] + 4 : 4; NEXT; }
        // The left side comes from the stack, which leaves three operands and a distance counted
        // from pc + 3.
        CASE(JCMP_SL) { bool taken; --sp; JUMP_IF(pc[0], sp->i, base[pc[1]].i); pc += taken ? pc[2] + 3 : 3; NEXT; }
#undef JUMP_IF
        CASE(CALL) {
            int r = pc[0];
            int nargs = pc[1];
            pc += 2;
            const Routine& R = P.routines[static_cast<size_t>(r)];
            if (static_cast<int>(frames_.size()) >= maxDepth) FAIL(ErrorKind::StackOverflow, "Stack overflow");
            // The arguments already on the stack become the first cells of the new frame, so
            // nothing is copied.
            Value* nb = sp - nargs;
            // Room for everything the routine can push, checked before anything is pushed.
            if (R.stackNeed > stackLimit_ - nb) FAIL(ErrorKind::StackOverflow, "Stack overflow");
            // The return address is kept in the caller's own frame, where RET finds it after
            // dropping the finished one.
            frames_.back().ret = pc;
            // The remaining cells follow the arguments and start with their default values. In a
            // function, the cell right after the parameters is the result.
            for (const auto& l : R.locals) *sp++ = copyOf(l);
            frames_.push_back(Frame{r, R.code.data(), nullptr, nb});
            base = nb;
            code = R.code.data();
            pc = code;
            NEXT;
        }
        CASE(RET) {
            const Frame& f = frames_.back();
            const Routine& R = P.routines[static_cast<size_t>(f.routine)];
            Value result;
            if (R.isFunction) {
                // The result is moved out and its cell emptied, or the loop below would release it
                // with the other locals.
                result = base[R.params];
                base[R.params].kind = VK::Empty;
                base[R.params].i = 0;
            }
            for (Value* v = base; v < sp; ++v) v->release();
            sp = base;
            // The result lands where the first argument was, so to the caller the call has
            // replaced its arguments by one value.
            if (R.isFunction) *sp++ = result;
            frames_.pop_back();
            // RET needs a calling frame below its own. The main routine has none and has to end
            // with HALT.
            const Frame& caller = frames_.back();
            base = caller.base;
            code = caller.code;
            pc = caller.ret;
            NEXT;
        }
        CASE(CALLH) {
            int index = pc[0];
            int nargs = pc[1];
            pc += 2;
            SAVE();
            Value result;
            Value* args = sp - nargs;
            {
                HostCall call(*this, args, nargs, &result);
                const HostFunction& fn = P.hostFns[static_cast<size_t>(index)];
                if (!fn) fail(ErrorKind::Internal, "Host function is not available");
                // The arguments stay on the saved stack during the call, so they are released by
                // unwinding if the host function throws.
                fn(call);
            }
            for (Value* v = args; v < sp; ++v) v->release();
            sp = args;
            Tag tag = P.hostResultTags[static_cast<size_t>(index)];
            if (tag != Tag::None) {
                // Later instructions read i or f without looking at the kind, so whatever the host
                // returned is forced to the declared type: an integer 3 becomes 3.0, and a missing
                // float becomes 0.
                if (tag == Tag::Float || tag == Tag::Single || tag == Tag::Extended || tag == Tag::Currency) {
                    if (result.kind == VK::Int) result = Value::ofFloat(static_cast<double>(result.i));
                    else if (result.kind != VK::Float) result = Value::ofFloat(0);
                } else if (tag == Tag::Int || tag == Tag::Bool || tag == Tag::Char || tag == Tag::Enum) {
                    // Drops the fraction, so 2.9 gives 2. NaN and numbers from 9e18 up give 0,
                    // since the cast would be undefined for those outside Int64.
                    if (result.kind == VK::Float) result = Value::ofInt(std::fabs(result.f) < 9e18 ? static_cast<int64_t>(result.f) : 0);
                    else if (result.kind != VK::Int) { result.release(); result = Value::ofInt(0); }
                } else if (tag == Tag::Str && result.kind != VK::Str) {
                    result.release();
                    result.kind = VK::Str;
                    result.h = nullptr;
                }
                *sp++ = result;
            } else {
                result.release();
            }
            NEXT;
        }
        CASE(CALLB) {
            Bi id = static_cast<Bi>(pc[0]);
            int nargs = pc[1];
            pc += 2;
            SAVE();
            Value result;
            Value* args = sp - nargs;
            callBuiltin(*this, id, args, nargs, result);
            for (Value* v = args; v < sp; ++v) v->release();
            sp = args;
            // Must agree with what the compiled code expects, since it decides the stack depth
            // after the call.
            if (builtinHasResult(static_cast<int>(id))) *sp++ = result;
            else result.release();
            NEXT;
        }
        CASE(WFMT) {
            Tag tag = static_cast<Tag>(pc[0]);
            int flags = pc[1];
            int enumTable = pc[2];
            pc += 3;
            int width = -1, prec = -1;
            // The precision was pushed last and comes off first. Each flag bit says whether its
            // number is present: a field written as x:8:2 has flags 3, width 8 and precision 2. An
            // absent one stays -1.
            if (flags & 2) { prec = static_cast<int>(std::clamp<int64_t>((--sp)->i, -1, 1000)); }
            if (flags & 1) { width = static_cast<int>(std::clamp<int64_t>((--sp)->i, -1, 100000)); }
            SAVE();
            {
                // The text is built before the cell is released, because it is made from that
                // cell.
                std::string s = formatWrite(tag, sp[-1], width, prec, enumTable);
                sp[-1].release();
                sp[-1] = Value::ofString(std::move(s));
            }
            NEXT;
        }
        CASE(READV) {
            SAVE();
            Value r = readValue(static_cast<Tag>(*pc++), sp[-1].str());
            sp[-1].release();
            sp[-1] = r;
            NEXT;
        }
        CASE(MKARR) {
            int n = *pc++;
            auto* a = new AggObj;
            // The cells move into the array in the order they were pushed. Lowering sp without a
            // release hands over their references.
            a->elems.assign(sp - n, sp);
            sp -= n;
            *sp++ = Value::ofHeap(VK::Agg, a);
            NEXT;
        }
        CASE(NEWAGG) ++pc; NEXT;
        CASE(MLOAD_L) CASE(MLOAD_G) {
            // pc[-1] tells the local form from the global one and must be read before pc moves
            // past the operands.
            Value* root = (pc[-1] == OP_MLOAD_L ? base : G) + pc[0];
            int n = pc[1];
            const auto& dims = P.dimTables[static_cast<size_t>(pc[2])];
            pc += 3;
            Value* idx = sp - n;
            // One level over a static array is the common case: no call.
            if (n == 1 && root->kind == VK::Agg && root->h) {
                uint64_t j = static_cast<uint64_t>(idx[0].i) - static_cast<uint64_t>(dims[0].first);
                auto& elems = root->agg()->elems;
                if (j < elems.size()) {
                    // The copy replaces the index cell, which is an integer and needs no release.
                    // A bad index skips this and is reported by walkElements below.
                    idx[0] = copyOf(elems[static_cast<size_t>(j)]);
                    sp = idx + 1;
                    NEXT;
                }
            }
            SAVE();
            Value* cell = walkElements(root, idx, n, dims, false, nullptr, nullptr);
            Value v = copyOf(*cell);
            sp = idx;
            *sp++ = v;
            NEXT;
        }
        CASE(AGET_GL) CASE(AGET_LL) {
            Value* root = (pc[-1] == OP_AGET_LL ? base : G) + pc[0];
            // Both the array and the index come from variables, so nothing is popped and a single
            // cell is pushed.
            int64_t i = base[pc[1]].i;
            const auto& dims = P.dimTables[static_cast<size_t>(pc[2])];
            pc += 3;
            uint64_t j = static_cast<uint64_t>(i) - static_cast<uint64_t>(dims[0].first);
            if (root->kind != VK::Agg || !root->h || j >= root->agg()->elems.size()) FAIL(ErrorKind::Range, "Index out of range (" + std::to_string(i) + ")");
            *sp++ = copyOf(root->agg()->elems[static_cast<size_t>(j)]);
            NEXT;
        }
        CASE(MSTORE_L) CASE(MSTORE_G) {
            Value* root = (pc[-1] == OP_MSTORE_L ? base : G) + pc[0];
            int n = pc[1];
            const auto& dims = P.dimTables[static_cast<size_t>(pc[2])];
            pc += 3;
            // The value lies on top with the n indices below it.
            Value* idx = sp - 1 - n;
            // The short path writes in place, so it is open just to dynamic arrays, marked by a
            // negative count, and to arrays that no other cell shares. The rest go through
            // walkElements, which unshares each level.
            if (n == 1 && root->kind == VK::Agg && root->h && (dims[0].second < 0 || root->h->rc == 1)) {
                uint64_t j = static_cast<uint64_t>(idx[0].i) - static_cast<uint64_t>(dims[0].first);
                auto& elems = root->agg()->elems;
                if (j < elems.size()) {
                    Value& cell = elems[static_cast<size_t>(j)];
                    cell.release();
                    // The value moves into the element, so no count changes. Lowering sp then
                    // drops the indices too, which own nothing.
                    cell = sp[-1];
                    sp = idx;
                    NEXT;
                }
            }
            SAVE();
            Value* cell = walkElements(root, idx, n, dims, true, nullptr, nullptr);
            cell->release();
            *cell = sp[-1];
            sp = idx;
            NEXT;
        }
        CASE(MREF_L) CASE(MREF_G) {
            Value* root = (pc[-1] == OP_MREF_L ? base : G) + pc[0];
            // One operand packs the number of levels and the write flag: 0x10002 stands for a
            // write reference two levels deep.
            int n = pc[1] & 0xffff;
            bool write = (pc[1] & 0x10000) != 0;
            const auto& dims = P.dimTables[static_cast<size_t>(pc[2])];
            pc += 3;
            Value* idx = sp - n;
            SAVE();
            if (write) {
                Value ref = makeChainRef(root, idx, n, dims);
                sp = idx;
                *sp++ = ref;
                NEXT;
            }
            AggObj* owner = nullptr;
            int64_t at = 0;
            walkElements(root, idx, n, dims, false, &owner, &at);
            sp = idx;
            // The cell still holds an index. It is marked empty because refToElement releases what
            // it finds there before storing the reference.
            sp->kind = VK::Empty;
            refToElement(*sp, owner, at);
            ++sp;
            NEXT;
        }
        CASE(TOSINGLE) sp[-1].f = roundToSingle(sp[-1].f); NEXT;
        // Rounds to four decimals: 1.23456 is scaled to 12345.6, rounded to 12346 and becomes
        // 1.2346. NaN and numbers from 9e14 up are left as they are.
        CASE(TOCURR) if (std::fabs(sp[-1].f) < 9e14) sp[-1].f = std::nearbyint(sp[-1].f * 10000.0) / 10000.0; NEXT;
        CASE(TRY) {
            TryKind kind = static_cast<TryKind>(pc[0]);
            const int32_t* target = pc + 2 + pc[1];
            pc += 2;
            // Records the present height of each stack, which dispatchError restores. The saved sp
            // also means that operands pushed inside the protected block are released on an error.
            handlers_.push_back(Handler{kind, frames_.size() - 1, target, sp, fins_.size(), exceptions_.size()});
            NEXT;
        }
        // Reached when the protected block ends normally. Without it the handler would stay active
        // and catch errors from later code.
        CASE(POPTRY) handlers_.pop_back(); NEXT;
        CASE(GOSUB) {
            const int32_t* target = pc + 1 + *pc;
            // Calls a finally block on the normal path: the entry holds the place to return to and
            // is marked as no exception, so that ENDFIN goes on there.
            fins_.push_back(FinState{false, pc + 1, {}});
            pc = target;
            NEXT;
        }
        CASE(ENDFIN) {
            if (fins_.back().exception) {
                SAVE();
                // Keeps the original record, so an error that passed through a finally block is
                // still reported with its own class and place. It is copied before the entry is
                // popped.
                pendingRaise_.push_back(fins_.back().info);
                fins_.pop_back();
                throw ScriptError(pendingRaise_.back().kind, pendingRaise_.back().message);
            }
            pc = fins_.back().ret;
            fins_.pop_back();
            NEXT;
        }
        CASE(ENDEXC) exceptions_.pop_back(); NEXT;
        CASE(RAISE) {
            SAVE();
            // Taken while the message is still on the stack; the class name lies on top and
            // replaces the general one for user errors.
            ExceptionInfo info = here(ErrorKind::User, sp[-2].str());
            info.className = sp[-1].str();
            (--sp)->release();
            (--sp)->release();
            sp_ = sp;
            pendingRaise_.push_back(info);
            throw ScriptError(info.kind, info.message);
        }
        CASE(RERAISE) {
            SAVE();
            // Raises the innermost handled exception again with its first position, not that of
            // this instruction.
            ExceptionInfo info = exceptions_.back();
            exceptions_.pop_back();
            pendingRaise_.push_back(info);
            throw ScriptError(info.kind, info.message);
        }
        CASE(HALT)
            SAVE();
            // The registers have been saved, so unwindAll in run releases exactly the cells still
            // in use.
            return;
        default:
            FAIL(ErrorKind::Internal, "Invalid instruction");
        }
    }
}

}  // namespace tavric
