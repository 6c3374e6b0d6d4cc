// Registers the map API's groups on an engine in the order applets see them.

#include "script_api.h"

namespace mapcore {

void registerScriptApi(tavric::Engine& engine, ScriptContext& context, ScriptObjects& objects)
{
    registerOutputApi(engine, context);
    registerTextApi(engine, context);
    registerLevelApi(engine, context);
    registerLayerApi(engine, context);
    registerViewApi(engine, context);
    registerMapApi(engine, context);
    registerTileApi(engine, context);
    registerIntegerNames(engine);
    objects.registerWith(engine);
}

}  // namespace mapcore
