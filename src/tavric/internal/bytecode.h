#pragma once
// The compiled program: one routine per procedure or function (routine 0 is the
// main block), a flat array of 32-bit words per routine, a constant pool and the
// tables that map byte-code positions back to source lines.

#include <cstdint>
#include <string>
#include <vector>

#include "tavric/host.h"
#include "tavric/value.h"

namespace tavric {

// X(name, operand count). Operands follow the opcode word.
#define TAVRIC_OPCODES(X) \
    X(NOP, 0) X(LINE, 2) X(PUSHI, 1) X(PUSHK, 1) X(POP, 0) X(DUP, 0) X(SWAP, 0) \
    X(LDL, 1) X(STL, 1) X(LDG, 1) X(STG, 1) \
    X(LDL_S, 1) X(STL_S, 1) X(LDG_S, 1) X(STG_S, 1) X(STL_I32, 1) X(STG_I32, 1) \
    X(LDV, 1) X(STV, 1) X(REFL, 1) X(REFG, 1) X(WRAP, 2) X(WRAP_I32, 0) \
    X(IDX_R, 1) X(IDX_W, 1) X(DIDX_R, 0) X(DIDX_W, 0) X(FLD_R, 1) X(FLD_W, 1) \
    X(DEREF, 0) X(STORE, 0) X(SIDX, 0) X(SSET, 0) X(CHKRANGE, 2) \
    X(ADD_I, 0) X(SUB_I, 0) X(MUL_I, 0) X(DIV_I, 0) X(MOD_I, 0) X(NEG_I, 0) \
    X(AND_I, 0) X(OR_I, 0) X(XOR_I, 0) X(NOT_I, 0) X(NOT_B, 0) X(SHL_I, 0) X(SHR_I, 0) X(SHL_I32, 1) X(SHR_I32, 1) \
    X(ADDK_I, 1) X(ADDK_I32, 1) X(INCL_I32, 2) X(INCG_I32, 2) \
    X(ADD_F, 0) X(SUB_F, 0) X(MUL_F, 0) X(DIV_F, 0) X(NEG_F, 0) X(I2F, 0) X(I2F2, 0) \
    X(EQ_I, 0) X(NE_I, 0) X(LT_I, 0) X(LE_I, 0) X(GT_I, 0) X(GE_I, 0) \
    X(EQ_F, 0) X(NE_F, 0) X(LT_F, 0) X(LE_F, 0) X(GT_F, 0) X(GE_F, 0) \
    X(EQ_S, 0) X(NE_S, 0) X(LT_S, 0) X(LE_S, 0) X(GT_S, 0) X(GE_S, 0) \
    X(EQ_O, 0) X(NE_O, 0) \
    X(ADD_S, 0) X(C2S, 0) X(C2S2, 0) X(APPEND_S, 0) \
    X(SET_NEW, 0) X(SET_ADD, 0) X(SET_RANGE, 0) X(IN_SET, 0) X(SET_UNION, 0) X(SET_DIFF, 0) \
    X(SET_INTER, 0) X(SET_EQ, 0) X(SET_NE, 0) X(SET_LE, 0) X(SET_GE, 0) \
    X(VBIN, 1) X(VNEG, 0) X(VNOT, 0) X(TOV, 1) X(FROMV, 1) \
    X(JMP, 1) X(JZ, 1) X(JNZ, 1) X(JZK, 1) X(JNZK, 1) \
    X(FORUP_L, 3) X(FORDN_L, 3) X(FORUP_G, 3) X(FORDN_G, 3) \
    X(JLT_I, 1) X(JGE_I, 1) X(JLE_I, 1) X(JGT_I, 1) X(JEQ_I, 1) X(JNE_I, 1) \
    X(CALL, 2) X(RET, 0) X(CALLH, 2) X(CALLB, 2) X(WFMT, 3) X(READV, 1) \
    X(MKARR, 1) X(NEWAGG, 1) X(TOSINGLE, 0) X(TOCURR, 0) \
    X(MLOAD_L, 3) X(MLOAD_G, 3) X(MSTORE_L, 3) X(MSTORE_G, 3) X(MREF_L, 3) X(MREF_G, 3) \
    X(JCMP_LL, 4) X(JCMP_LK, 4) X(JCMP_SL, 3) X(AGET_GL, 3) X(AGET_LL, 3) \
    X(TRY, 2) X(POPTRY, 0) X(GOSUB, 1) X(ENDFIN, 0) X(ENDEXC, 0) X(RAISE, 0) X(RERAISE, 0) \
    X(HALT, 0)

enum Op : int32_t {
#define TAVRIC_ENUM(name, n) OP_##name,
    TAVRIC_OPCODES(TAVRIC_ENUM)
#undef TAVRIC_ENUM
    OP_COUNT_
};

const char* opName(int32_t op);
int opOperands(int32_t op);

// Binary operators of VBIN (variants) and of the value-type tags used by TOV/FROMV/WFMT.
enum class VOp : int32_t { Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Le, Gt, Ge };
// Scalar tags: how a value is converted or printed.
enum class Tag : int32_t { Int, Bool, Char, Float, Single, Extended, Currency, Str, Variant, Enum, Other, None };

enum class TryKind : int32_t { Except = 0, Finally = 1 };

struct PosEntry {
    int32_t pc;
    int32_t file;
    int32_t line;
    int32_t col;
};

struct Routine {
    std::string name;
    std::vector<int32_t> code;
    int32_t params = 0;          // cells taken by arguments
    int32_t stackNeed = 0;       // cells from the frame's base the routine may use: arguments, locals, operands
    bool isFunction = false;
    std::vector<Value> locals;   // initial values of the locals after the parameters (Result first)
    std::vector<PosEntry> positions;  // sorted by pc
    int32_t file = 0;
    int32_t line = 0;

    ~Routine() { for (auto& v : locals) v.release(); }
    Routine() = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&&) = default;
};

struct Program {
    std::vector<Routine> routines;   // [0] is the main block
    std::vector<Value> constants;
    std::vector<Value> globals;      // initial values
    std::vector<std::string> globalNames;
    std::vector<std::string> fileNames;
    std::vector<std::string> fileTexts;
    std::vector<std::vector<std::string>> enumTypes;  // names printed for enumeration values
    // Host-bound globals: registry index -> global slot.
    std::vector<std::pair<int, int>> boundIntegers;
    std::vector<std::pair<int, int>> boundObjects;
    // Element access chains of MLOAD/MSTORE/MREF: per level the low bound and count
    // of a static array, or count -1 for a dynamic array (low bound 0).
    std::vector<std::vector<std::pair<int64_t, int64_t>>> dimTables;
    // Host functions, class methods and property accessors called by CALLH.
    std::vector<HostFunction> hostFns;
    std::vector<Tag> hostResultTags;

    ~Program()
    {
        for (auto& v : constants) v.release();
        for (auto& v : globals) v.release();
    }
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const PosEntry* positionAt(int routine, int pc) const;
};

}  // namespace tavric
