// The applet's 54 predefined integer names: the map size, the slot field selectors and the
// effect codes. They are global Integer variables that receive their values at every run
// start, so an applet reads them like constants.

#include "mapcore/api/script_context.h"
#include "mapcore/render/effects.h"

#include <algorithm>
#include <vector>

namespace mapcore {

void registerIntegerNames(tavric::Engine& engine)
{
    engine.registerIntegerVariable("MapSize", kMapSize);
    engine.registerIntegerVariable("TileIndex", 0);
    engine.registerIntegerVariable("TileRotation", 1);
    engine.registerIntegerVariable("TileEffect", 2);
    engine.registerIntegerVariable("TileAll", 3);
    // The effect names come from the effect table, in code order.
    std::vector<EffectInfo> effects(effectBar().begin(), effectBar().end());
    std::ranges::sort(effects, {}, &EffectInfo::code);
    for (const auto& effect : effects) engine.registerIntegerVariable(std::string(effect.name), effect.code);
}

}  // namespace mapcore
