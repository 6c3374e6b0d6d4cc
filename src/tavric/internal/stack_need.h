#pragma once
// How many value-stack cells each routine may use at most, found from its byte code.

#include <cstdint>

#include "tavric/internal/bytecode.h"

namespace tavric {

// The deepest the operand stack of `routine` gets above its locals, following every path.
int64_t operandStackNeed(const Program& program, const Routine& routine);
// Sets Routine::stackNeed of every routine of a compiled program.
void computeStackNeeds(Program& program);

}  // namespace tavric
