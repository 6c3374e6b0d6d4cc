// Text form of the compiled byte code, one instruction per line.

#include <sstream>

#include "tavric/internal/builtins.h"
#include "tavric/internal/bytecode.h"
#include "tavric/internal/disassembler.h"

namespace tavric {

// Turns a compiled program into readable text: the globals first, then each routine with its
// instructions. disassemble() walks the code by the operand counts from opOperands(), which come
// from the same opcode list as the names, so the two tables stay in step. Constants, builtins,
// called routines and jump targets are added as notes behind the instruction.
const char* opName(int32_t op)
{
    static const char* names[] = {
#define TAVRIC_OP_NAME(name, n) #name,
        TAVRIC_OPCODES(TAVRIC_OP_NAME)
#undef TAVRIC_OP_NAME
    };
    return (op >= 0 && op < OP_COUNT_) ? names[op] : "?";
}

// An unknown opcode counts as having no operands, so the walk moves on by one word.
int opOperands(int32_t op)
{
    static const int counts[] = {
#define TAVRIC_OP_COUNT(name, n) n,
        TAVRIC_OPCODES(TAVRIC_OP_COUNT)
#undef TAVRIC_OP_COUNT
    };
    return (op >= 0 && op < OP_COUNT_) ? counts[op] : 0;
}

static std::string constantText(const Value& v)
{
    switch (v.kind) {
    case VK::Int: return std::to_string(v.i);
    case VK::Float: { std::ostringstream o; o << v.f; return o.str(); }
    case VK::Str: {
        std::string s = "'";
        // Doubles quotes and writes control characters as numbers, so each constant stays on one
        // line: it's becomes 'it''s' and a tab becomes #9. The unsigned cast keeps bytes from 128
        // up out of the control range.
        for (char c : v.str()) { if (c == '\'') s += "''"; else if (static_cast<unsigned char>(c) < 32) s += "#" + std::to_string(static_cast<unsigned char>(c)); else s += c; }
        return s + "'";
    }
    case VK::Empty: return "nil";
    case VK::Agg: return "<array>";
    case VK::Set: return "<set>";
    default: return "<value>";
    }
}

std::string disassemble(const Program& p)
{
    std::ostringstream out;
    out << "[GLOBALS] " << p.globals.size() << "\n";
    for (size_t g = 0; g < p.globalNames.size(); ++g) out << "  " << g << ": " << p.globalNames[g] << "\n";
    for (size_t r = 0; r < p.routines.size(); ++r) {
        const Routine& R = p.routines[r];
        out << "\n[PROC " << r << "] " << R.name << " params=" << R.params << " locals=" << R.locals.size()
            << (R.isFunction ? " function" : "") << "\n";
        const auto& c = R.code;
        for (size_t pc = 0; pc < c.size();) {
            int32_t op = c[pc];
            int n = opOperands(op);
            out << "  " << pc << ": " << opName(op);
            for (int k = 1; k <= n && pc + static_cast<size_t>(k) < c.size(); ++k) out << (k == 1 ? " " : ", ") << c[pc + static_cast<size_t>(k)];
            // The cast turns a negative index into a huge one, so the single comparison rejects it
            // too.
            if (op == OP_PUSHK && pc + 1 < c.size() && static_cast<size_t>(c[pc + 1]) < p.constants.size()) out << "  ; " << constantText(p.constants[static_cast<size_t>(c[pc + 1])]);
            if (op == OP_CALLB && pc + 1 < c.size()) out << "  ; " << builtinName(static_cast<Bi>(c[pc + 1]));
            if (op == OP_CALL && pc + 1 < c.size() && static_cast<size_t>(c[pc + 1]) < p.routines.size()) out << "  ; " << p.routines[static_cast<size_t>(c[pc + 1])].name;
            bool jump = op == OP_JMP || op == OP_JZ || op == OP_JNZ || op == OP_JZK || op == OP_JNZK || op == OP_GOSUB || op == OP_TRY ||
                        (op >= OP_FORUP_L && op <= OP_FORDN_G) || (op >= OP_JLT_I && op <= OP_JNE_I) || op == OP_JCMP_LL || op == OP_JCMP_LK || op == OP_JCMP_SL;
            // The jump distance is the last operand and counts from the next instruction. A JMP at
            // 10 with operand 5 goes to 10 + 1 + 1 + 5 = 17.
            if (jump) out << "  ; -> " << static_cast<int64_t>(pc) + n + 1 + c[pc + static_cast<size_t>(n)];
            out << "\n";
            pc += static_cast<size_t>(n) + 1;
        }
    }
    return out.str();
}

}  // namespace tavric
