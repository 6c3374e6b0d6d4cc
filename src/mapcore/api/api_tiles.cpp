// The applet's tiles and random numbers: Tilecount, TileSelect, TileDefaultTileset,
// TileCustomTileset, Random, Randomize and Dice. Random numbers come from the program's one
// generator, the one random maps draw from.

#include <algorithm>
#include <climits>

#include "mapcore/api/script_context.h"

namespace mapcore {

namespace {

int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// How many throws Dice makes between looks at a stop request.
constexpr int64_t kThrowsPerStopCheck = 1 << 20;

int64_t dice(tavric::HostCall& call, RandomSource& random, int64_t count, int sides, int64_t modifier)
{
    int64_t sum = modifier;
    for (int64_t i = 0; i < count; ++i) {
        if (i % kThrowsPerStopCheck == kThrowsPerStopCheck - 1 && call.stopRequested()) break;
        sum += random.below(sides) + 1;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(sum));  // an Integer wraps
}

}  // namespace

void registerTileApi(tavric::Engine& engine, ScriptContext& context)
{
    ScriptContext* c = &context;
    AppState* app = &context.app;
    engine.registerFunction("function Tilecount: Integer", [app](tavric::HostCall& call) {
        call.setResult(static_cast<int64_t>(app->tileset().tileCount()));
    });
    engine.registerFunction("function TileSelect(s: String): Integer", [c](tavric::HostCall& call) {
        std::string caption = call.stringArg(0);
        call.setResult(c->host.selectTile(caption.empty() ? "Tile Selector" : caption).value_or(0));
    });
    engine.registerFunction("procedure TileDefaultTileset", [c, app](tavric::HostCall& call) {
        CommandPrompts prompts(c->prompts);
        app->loadTileset("", prompts);  // a missing file is not reported
        prompts.raiseIn(call);
    });
    engine.registerFunction("procedure TileCustomTileset(f: String)", [c, app](tavric::HostCall& call) {
        CommandPrompts prompts(c->prompts);
        bool loaded = app->loadTileset(call.stringArg(0), prompts);
        prompts.raiseIn(call);
        if (!loaded) report(*c, call, "Tileset (" + app->loadedTilesetName() + ") Not Found In Line ");
    });
    engine.registerFunction("function Random(Range: Integer): Integer", [app](tavric::HostCall& call) {
        call.setResult(app->random().below(clampToInt(call.intArg(0))));
    });
    engine.registerFunction("procedure Randomize", [app](tavric::HostCall&) { app->random().seedFromClock(); });
    engine.registerFunction("function Dice(count,sides,modifer: Integer): Integer", [app](tavric::HostCall& call) {
        call.setResult(dice(call, app->random(), call.intArg(0), clampToInt(call.intArg(1)), call.intArg(2)));
    });
}

}  // namespace mapcore
