// The applet's map cells and map document: Map, MapSet, MapName, MapPath, MapOpen,
// MapSave and MapNew.

#include "mapcore/api/script_context.h"

namespace mapcore {

namespace {

// Lets an applet read and change single slots of the document, ask for its name and folder, and
// open, save or start maps. Map and MapSet turn the applet's 1-based cell into a SlotRef through
// slotAt and touch a level only when that succeeds. A bad index goes to the messages list and the
// applet carries on, whereas an error from a map command is kept by CommandPrompts and raised in
// the applet afterwards. The registered functions hold pointers to the context and its document,
// so both must outlive the engine's use of them.
enum Field : int64_t { kTileIndexField = 0, kRotationField = 1, kEffectField = 2 };

// One slot of one level, as an applet names it: x and y 1..72, level z, layer 0..7.
struct SlotRef {
    // Points into the document's level list, so a SlotRef is good for one call only and must not
    // be kept while levels may be added or removed.
    TMap* level = nullptr;
    int x = 0;  // 0-based grid column and row
    int y = 0;
    int layer = 0;
};

std::optional<SlotRef> slotAt(MapDocument& doc, const tavric::HostCall& call)
{
    int64_t x = call.intArg(0), y = call.intArg(1), z = call.intArg(2), layer = call.intArg(3);
    // Ranges are checked on the 64-bit arguments, before the casts below could cut a huge value
    // down to a valid one. Cell 1,72 becomes column 0, row 71.
    if (x < 1 || x > kMapSize || y < 1 || y > kMapSize || layer < 0 || layer >= kLayerCount) return std::nullopt;
    if (z < 0 || z >= static_cast<int64_t>(doc.levels().size())) return std::nullopt;
    return SlotRef{&doc.levels()[static_cast<std::size_t>(z)], static_cast<int>(x - 1), static_cast<int>(y - 1),
                   static_cast<int>(layer)};
}

// Writes one field; false when the call is to be reported.
bool writeField(const SlotRef& s, int64_t datatype, int64_t value, int tileCount)
{
    switch (datatype) {
    case kTileIndexField:
        // The limit is the loaded tileset's size: with 100 tiles, 99 is stored and 100 is
        // reported.
        if (value < 0 || value >= tileCount) return false;
        s.level->setTileIndex(s.x, s.y, s.layer, static_cast<std::uint16_t>(value));
        return true;
    case kRotationField:
        if (value >= 0 && value <= 360) s.level->setTileRotation(s.x, s.y, s.layer, storedRotation(static_cast<int>(value)));
        return true;  // other angles are ignored without a report
    case kEffectField:
        // The cast would turn 256 into 0, so larger values are dropped, again without a report.
        if (value >= 0 && value <= 255) s.level->setTileEffect(s.x, s.y, s.layer, static_cast<std::uint8_t>(value));
        return true;
    default:
        return false;
    }
}

// Where the folder part of a path ends: after its last / or \.
std::size_t folderEnd(const std::string& path)
{
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Cuts at the first dot, so "maps/cave.v2.map" gives "cave"; a name without a dot gives an empty
// string.
std::string mapName(const std::string& path)
{
    std::string file = baseFileName(path);
    auto dot = file.find('.');
    return dot == std::string::npos ? std::string() : file.substr(0, dot);
}

}  // namespace

void registerMapApi(tavric::Engine& engine, ScriptContext& context)
{
    ScriptContext* c = &context;
    MapDocument* doc = &context.app.document();
    engine.registerFunction("function Map(const x,y,z,layer,datatype: Integer): Integer", [c, doc](tavric::HostCall& call) {
        auto slot = slotAt(*doc, call);
        int64_t datatype = call.intArg(4);
        if (!slot || datatype < kTileIndexField || datatype > kEffectField) {
            report(*c, call, kIndexOutOfRange);
            return call.setResult(0);
        }
        const TMap& level = *slot->level;
        // Rotation is stored in steps of two degrees, so a stored 45 reads as 90 and an odd angle
        // never comes back.
        int64_t value = datatype == kTileIndexField ? level.tileIndex(slot->x, slot->y, slot->layer)
                        : datatype == kRotationField ? level.tileRotation(slot->x, slot->y, slot->layer) * 2
                                                     : level.tileEffect(slot->x, slot->y, slot->layer);
        call.setResult(value);
    });
    engine.registerFunction("Procedure MapSet(const x,y,z,layer,datatype,datavalue: Integer)",
                            [c, doc](tavric::HostCall& call) {
        auto slot = slotAt(*doc, call);
        if (!slot) return report(*c, call, kIndexOutOfRange);
        // Asked at each call, because an applet can change the tileset in the middle of a run.
        int tileCount = static_cast<int>(c->app.tileset().tileCount());
        if (!writeField(*slot, call.intArg(4), call.intArg(5), tileCount)) report(*c, call, kIndexOutOfRange);
        c->host.cellChanged(slot->x, slot->y);  // whichever level it was: the view shows the current one
    });
    engine.registerFunction("function MapName: String",
                            [doc](tavric::HostCall& call) { call.setResult(mapName(doc->fileName().string())); });
    engine.registerFunction("function MapPath: String", [doc](tavric::HostCall& call) {
        std::string path = doc->fileName().string();
        call.setResult(path.substr(0, folderEnd(path)));
    });
    engine.registerFunction("procedure MapOpen(f: String)", [c, doc](tavric::HostCall& call) {
        // A new object for each call starts without an error, so an earlier command's failure
        // cannot be raised again.
        CommandPrompts prompts(c->prompts);
        doc->openMap(call.stringArg(0), prompts);
        prompts.raiseIn(call);
    });
    engine.registerFunction("procedure MapSave(f: String)", [c, doc](tavric::HostCall& call) {
        CommandPrompts prompts(c->prompts);
        doc->saveMap(call.stringArg(0), prompts);
        prompts.raiseIn(call);
    });
    engine.registerFunction("procedure MapNew", [c, doc](tavric::HostCall& call) {
        CommandPrompts prompts(c->prompts);
        doc->newMap(prompts);
        prompts.raiseIn(call);
    });
}

}  // namespace mapcore
