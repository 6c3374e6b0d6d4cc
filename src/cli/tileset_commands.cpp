#include "command.h"

namespace cli {

int runTileset(const Args& args)
{
    return usageError("usage: vellmap-cli tileset info FILE.vtl\n", "tileset commands are not available yet");
}

}  // namespace cli
