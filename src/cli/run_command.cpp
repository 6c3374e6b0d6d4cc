#include "command.h"

namespace cli {

int runScript(const Args& args)
{
    return usageError("usage: vellmap-cli run SCRIPT.tav [--max-seconds N]\n", "the applet runner is not available yet");
}

}  // namespace cli
