// The most value-stack cells each routine can use, found from its byte code at compile
// time, so that a call checks the room it needs before it pushes anything.

#include "tavric/internal/stack_need.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tavric/internal/variant_ops.h"

namespace tavric {

namespace {

// How an instruction at `at` changes the operand depth when it falls through, and
// where else it may go. `taken` is the change on the branch when it differs.
struct Effect {
    int change = 0;           // on falling through
    bool fallsThrough = true;
    int64_t target = -1;      // a branch target, or -1
    int takenChange = 0;      // the change when the branch is taken
};

Effect effectOf(const Program& p, const std::vector<int32_t>& c, size_t at)
{
    const int32_t op = c[at];
    const size_t a = at + 1;  // first operand
    auto operand = [&](size_t k) -> int64_t { return a + k < c.size() ? c[a + k] : 0; };
    Effect e;
    auto branch = [&](int64_t target, int change, int takenChange) {
        e.change = change;
        e.target = target;
        e.takenChange = takenChange;
    };
    switch (op) {
    case OP_PUSHI: case OP_PUSHK: case OP_DUP: case OP_LDL: case OP_LDG: case OP_LDL_S: case OP_LDG_S: case OP_LDV:
    case OP_REFL: case OP_REFG: case OP_SET_NEW: case OP_AGET_GL: case OP_AGET_LL:
        e.change = 1;
        break;
    case OP_POP: case OP_STL: case OP_STG: case OP_STL_S: case OP_STG_S: case OP_STL_I32: case OP_STG_I32: case OP_STV:
    case OP_IDX_R: case OP_IDX_W: case OP_DIDX_R: case OP_DIDX_W: case OP_SIDX:
    case OP_ADD_I: case OP_SUB_I: case OP_MUL_I: case OP_DIV_I: case OP_MOD_I: case OP_AND_I: case OP_OR_I: case OP_XOR_I:
    case OP_SHL_I: case OP_SHR_I: case OP_SHL_I32: case OP_SHR_I32:
    case OP_ADD_F: case OP_SUB_F: case OP_MUL_F: case OP_DIV_F:
    case OP_EQ_I: case OP_NE_I: case OP_LT_I: case OP_LE_I: case OP_GT_I: case OP_GE_I:
    case OP_EQ_F: case OP_NE_F: case OP_LT_F: case OP_LE_F: case OP_GT_F: case OP_GE_F:
    case OP_EQ_S: case OP_NE_S: case OP_LT_S: case OP_LE_S: case OP_GT_S: case OP_GE_S: case OP_EQ_O: case OP_NE_O:
    case OP_ADD_S: case OP_APPEND_S: case OP_SET_ADD: case OP_IN_SET:
    case OP_SET_UNION: case OP_SET_DIFF: case OP_SET_INTER: case OP_SET_EQ: case OP_SET_NE: case OP_SET_LE: case OP_SET_GE:
    case OP_VBIN:
        e.change = -1;
        break;
    case OP_STORE: case OP_SET_RANGE:
        e.change = -2;
        break;
    case OP_SSET:
        e.change = -3;
        break;
    case OP_WFMT: {
        int flags = static_cast<int>(operand(1));
        e.change = -(((flags & 1) ? 1 : 0) + ((flags & 2) ? 1 : 0));
        break;
    }
    case OP_MKARR:
        e.change = 1 - static_cast<int>(operand(0));
        break;
    case OP_MLOAD_L: case OP_MLOAD_G:
        e.change = 1 - static_cast<int>(operand(1));
        break;
    case OP_MREF_L: case OP_MREF_G:
        e.change = 1 - static_cast<int>(operand(1) & 0xffff);
        break;
    case OP_MSTORE_L: case OP_MSTORE_G:
        e.change = -1 - static_cast<int>(operand(1));
        break;
    case OP_CALL: {
        int64_t r = operand(0);
        bool fn = r >= 0 && static_cast<size_t>(r) < p.routines.size() && p.routines[static_cast<size_t>(r)].isFunction;
        e.change = (fn ? 1 : 0) - static_cast<int>(operand(1));
        break;
    }
    case OP_CALLH: {
        int64_t h = operand(0);
        bool result = h >= 0 && static_cast<size_t>(h) < p.hostResultTags.size() && p.hostResultTags[static_cast<size_t>(h)] != Tag::None;
        e.change = (result ? 1 : 0) - static_cast<int>(operand(1));
        break;
    }
    case OP_CALLB:
        e.change = (builtinHasResult(static_cast<int>(operand(0))) ? 1 : 0) - static_cast<int>(operand(1));
        break;
    case OP_JMP:
        e.fallsThrough = false;
        e.target = static_cast<int64_t>(a) + 1 + operand(0);
        break;
    case OP_JZ: case OP_JNZ:
        branch(static_cast<int64_t>(a) + 1 + operand(0), -1, -1);
        break;
    case OP_JZK: case OP_JNZK:  // the value stays when the jump is taken
        branch(static_cast<int64_t>(a) + 1 + operand(0), -1, 0);
        break;
    case OP_JLT_I: case OP_JGE_I: case OP_JLE_I: case OP_JGT_I: case OP_JEQ_I: case OP_JNE_I:
        branch(static_cast<int64_t>(a) + 1 + operand(0), -2, -2);
        break;
    case OP_FORUP_L: case OP_FORDN_L: case OP_FORUP_G: case OP_FORDN_G:
        branch(static_cast<int64_t>(a) + 3 + operand(2), 0, 0);
        break;
    case OP_JCMP_LL: case OP_JCMP_LK:
        branch(static_cast<int64_t>(a) + 4 + operand(3), 0, 0);
        break;
    case OP_JCMP_SL:
        branch(static_cast<int64_t>(a) + 3 + operand(2), -1, -1);
        break;
    case OP_TRY:  // the handler starts with the depth of the try
        branch(static_cast<int64_t>(a) + 2 + operand(1), 0, 0);
        break;
    case OP_GOSUB:  // the finally block runs at this depth and comes back after the operand
        branch(static_cast<int64_t>(a) + 1 + operand(0), 0, 0);
        break;
    case OP_RAISE:
        e.change = -2;
        e.fallsThrough = false;
        break;
    case OP_RET: case OP_HALT: case OP_ENDFIN: case OP_RERAISE:
        e.fallsThrough = false;
        break;
    default:  // no change: NOP, LINE, SWAP, WRAP, FLD_*, DEREF, conversions, NEWAGG, ...
        break;
    }
    return e;
}

}  // namespace

int64_t operandStackNeed(const Program& program, const Routine& routine)
{
    const auto& c = routine.code;
    std::vector<int64_t> depth(c.size() + 1, -1);
    std::vector<size_t> work;
    int64_t most = 0;
    auto reach = [&](int64_t at, int64_t d) {
        if (at < 0 || static_cast<size_t>(at) >= c.size()) return;
        d = std::max<int64_t>(d, 0);
        if (d <= depth[static_cast<size_t>(at)]) return;
        // Structured code reaches each instruction with one depth; a growing one is a compiler fault.
        if (d > static_cast<int64_t>(c.size()) + 16) throw std::logic_error("inconsistent operand stack in routine " + routine.name);
        depth[static_cast<size_t>(at)] = d;
        work.push_back(static_cast<size_t>(at));
    };
    reach(0, 0);
    while (!work.empty()) {
        size_t at = work.back();
        work.pop_back();
        int64_t d = depth[at];
        int32_t op = c[at];
        if (op < 0 || op >= OP_COUNT_) continue;
        Effect e = effectOf(program, c, at);
        // Pushes happen before pops only in the instructions that add a cell, so the
        // highest point of an instruction is the larger of before and after.
        int64_t after = d + e.change;
        most = std::max({most, d, after});
        size_t next = at + 1 + static_cast<size_t>(opOperands(op));
        if (e.fallsThrough) reach(static_cast<int64_t>(next), after);
        if (e.target >= 0) {
            int64_t takenDepth = d + e.takenChange;
            most = std::max(most, takenDepth);
            reach(e.target, takenDepth);
        }
    }
    return most;
}

void computeStackNeeds(Program& program)
{
    for (auto& r : program.routines) {
        int64_t cells = static_cast<int64_t>(r.params) + static_cast<int64_t>(r.locals.size()) + operandStackNeed(program, r);
        r.stackNeed = static_cast<int32_t>(std::min<int64_t>(cells, INT32_MAX));
    }
}

}  // namespace tavric
