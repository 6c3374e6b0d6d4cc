// The applet's levels and layers: LevelIndex, LevelCount, LevelSet, LevelID, LevelClr,
// LevelAdd, LevelInsert, LevelDelete, LevelRandom, LayerIndex, LayerSet, LayerHide,
// LayerShow and LayerVisible.

#include "mapcore/api/script_context.h"
#include "mapcore/document/level_commands.h"

namespace mapcore {

namespace {

// Gives applets access to the levels of the map document and to the layers of a level. Callbacks
// that take a level or layer number check it first and report an error instead of touching the
// document when it is out of range. Work that concerns whole levels goes to the level commands or
// the application; the rest is done directly on the document or the tool settings. The callbacks
// hold pointers to the context and its document, so both must outlive them.
bool isLevel(const MapDocument& doc, int64_t z) { return z >= 0 && z < static_cast<int64_t>(doc.levels().size()); }
// Covers real layers only; LayerSet has its own check because it accepts one value more.
bool isLayer(int64_t l) { return l >= 0 && l < kLayerCount; }

// Field selectors of LevelClr: tile index, rotation, effect, all three.
void clearField(TMap& level, int64_t datatype)
{
    // An unknown selector leaves the level as it is, without an error for the applet.
    if (datatype < 0 || datatype > 3) return;
    auto grid = level.grid();
    // The outer loop steps from cell to cell, the inner one over the layer slots at the start of a
    // cell. Values that a cell holds after its slots are not touched.
    for (std::size_t cell = 0; cell < grid.size(); cell += kCellLength)
        for (std::size_t slot = cell; slot < cell + kLayerCount * kSlotLength; slot += kSlotLength) {
            // The tile index takes the first two values of a slot, so both must be cleared
            // together; rotation and effect take one each.
            if (datatype == 0 || datatype == 3) grid[slot] = grid[slot + 1] = 0;
            if (datatype == 1 || datatype == 3) grid[slot + 2] = 0;
            if (datatype == 2 || datatype == 3) grid[slot + 3] = 0;
        }
}

}  // namespace

void registerLevelApi(tavric::Engine& engine, ScriptContext& context)
{
    ScriptContext* c = &context;
    MapDocument* doc = &context.app.document();
    engine.registerFunction("function LevelIndex: Integer",
                            [doc](tavric::HostCall& call) { call.setResult(doc->currentLevel()); });
    engine.registerFunction("function LevelCount: Integer", [doc](tavric::HostCall& call) {
        call.setResult(static_cast<int64_t>(doc->levels().size()));
    });
    engine.registerFunction("procedure LevelSet(z: Integer)", [c, doc](tavric::HostCall& call) {
        // The number stays 64 bits wide until it has been checked. Narrowed first, 4294967296
        // would turn into 0 and pass as the first level.
        int64_t z = call.intArg(0);
        if (!isLevel(*doc, z)) return report(*c, call, kIndexOutOfRange);
        doc->setCurrentLevel(static_cast<int>(z));
        // Comes after the change, so that the view finds the new current level when it is told.
        doc->view().levelListChanged();  // the selector follows; the map is not repainted
    });
    engine.registerFunction("function LevelID(z: Integer): Integer", [c, doc](tavric::HostCall& call) {
        int64_t z = call.intArg(0);
        if (!isLevel(*doc, z)) {
            report(*c, call, kInvalidLevelIndex);
            // A function has to hand something back even after an error, and 0 stands in for the
            // ID here.
            return call.setResult(0);
        }
        call.setResult(static_cast<int64_t>(doc->levels()[static_cast<std::size_t>(z)].levelId()));
    });
    engine.registerFunction("procedure LevelClr(z,datatype: Integer)", [c, doc](tavric::HostCall& call) {
        int64_t z = call.intArg(0);
        if (!isLevel(*doc, z)) return report(*c, call, kIndexOutOfRange);
        clearField(doc->levels()[static_cast<std::size_t>(z)], call.intArg(1));
    });
    engine.registerFunction("procedure LevelAdd", [doc](tavric::HostCall&) { addLevel(*doc); });
    engine.registerFunction("procedure LevelInsert", [doc](tavric::HostCall&) { insertLevel(*doc); });
    engine.registerFunction("procedure LevelDelete",
                            [c, doc](tavric::HostCall&) { deleteLevel(*doc, false, c->prompts); });
    engine.registerFunction("procedure LevelRandom", [c](tavric::HostCall&) { c->app.generateRandomMap(); });
}

void registerLayerApi(tavric::Engine& engine, ScriptContext& context)
{
    ScriptContext* c = &context;
    MapDocument* doc = &context.app.document();
    // The result can equal kLayerCount, which is not a layer: an applet that passes it on to
    // LayerHide or LayerShow gets an index error.
    engine.registerFunction("function LayerIndex: Integer",
                            [c](tavric::HostCall& call) { call.setResult(c->app.tools().layerChoice); });
    engine.registerFunction("procedure LayerSet(l: Integer)", [c](tavric::HostCall& call) {
        int64_t l = call.intArg(0);
        // The upper limit itself is allowed here, so 0 to 8 pass, whereas the other layer routines
        // stop at 7.
        if (l < 0 || l > kLayerCount) return report(*c, call, kIndexOutOfRange);  // 8 is Auto Layering
        c->app.tools().layerChoice = static_cast<int>(l);
        c->host.layerChoiceChanged();
    });
    // Builds the callbacks for hiding and showing from one body. The inner lambda must copy
    // visible, since it is called long after the parameter is gone.
    auto setVisible = [c, doc](bool visible) {
        return [c, doc, visible](tavric::HostCall& call) {
            int64_t l = call.intArg(0);
            if (!isLayer(l)) return report(*c, call, kIndexOutOfRange);
            // The level is looked up at each call, so the change applies to the one the document
            // gives at that moment, not at registration.
            doc->level().setLayerVisible(static_cast<int>(l), visible);
        };
    };
    engine.registerFunction("procedure LayerHide(l: Integer)", setVisible(false));
    engine.registerFunction("procedure LayerShow(l: Integer)", setVisible(true));
    engine.registerFunction("function LayerVisible(l: Integer): Boolean", [c, doc](tavric::HostCall& call) {
        int64_t l = call.intArg(0);
        if (!isLayer(l)) {
            // The error is reported and the applet still receives False, the same answer as for a
            // hidden layer.
            report(*c, call, kIndexOutOfRange);
            return call.setResult(false);
        }
        call.setResult(doc->level().layerVisible(static_cast<int>(l)));
    });
}

}  // namespace mapcore
