#pragma once
// The map API offered to applets, registered on an engine by one call: the 50 host
// functions, then the 54 integer names, then `Self` and `Application`.

#include "mapcore/api/script_context.h"
#include "mapcore/api/script_objects.h"
#include "tavric/engine.h"

namespace mapcore {

// `context` and `objects` must outlive every compilation and run of `engine`.
void registerScriptApi(tavric::Engine& engine, ScriptContext& context, ScriptObjects& objects);

}  // namespace mapcore
