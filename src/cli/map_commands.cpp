#include "command.h"

namespace cli {
int runMapNew(const Args&) { return kFailure; }
int runMapInfo(const Args&) { return kFailure; }
}  // namespace cli
