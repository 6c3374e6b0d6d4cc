#pragma once
// Prints compiled byte code as text, one instruction per line (behind Engine::disassemble).

#include <string>

namespace tavric {
struct Program;
// One line per instruction: "pc: NAME operands  ; note", grouped by routine.
std::string disassemble(const Program& p);
}  // namespace tavric
