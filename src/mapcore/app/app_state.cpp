#include "app_state.h"

namespace mapcore {

bool AppState::startUp(Prompts& prompts)
{
    if (!firstActivation_) return false;
    firstActivation_ = false;
    document_.newMap(prompts);  // nothing is modified yet, so nothing is asked
    document_.setDialogFolder(folder_.files());
    return true;
}

}  // namespace mapcore
