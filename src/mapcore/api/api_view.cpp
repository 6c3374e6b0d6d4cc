// The applet's map view and selection: ViewRefresh, ViewZoomMin, ViewZoomMax and the four
// selection edges, 1-based as the applet counts cells.

#include "mapcore/api/script_context.h"

namespace mapcore {

namespace {
// Passes an applet's repaint and zoom requests to the host and the document's view, and reads the
// selection's edges for it. Everything is looked up through pointers when the applet calls, so a
// selection changed during the run is seen at once.
constexpr int kSmallestCell = 8;
constexpr int kLargestCell = 192;
}  // namespace

void registerViewApi(tavric::Engine& engine, ScriptContext& context)
{
    ScriptContext* c = &context;
    MapDocument* doc = &context.app.document();
    engine.registerFunction("procedure ViewRefresh", [c](tavric::HostCall&) { c->host.repaintMapNow(); });
    // Builds one handler for each zoom limit. The handler copies the size, because it outlives
    // this call's parameter.
    auto zoomTo = [doc](int size) {
        return [doc, size](tavric::HostCall&) {
            // The size is set before the view is told, so a view that asks the document finds the
            // new one.
            doc->setCellSize(size);
            doc->view().cellSizeChanged();
            doc->view().mapChanged();
        };
    };
    engine.registerFunction("procedure ViewZoomMin", zoomTo(kSmallestCell));
    engine.registerFunction("procedure ViewZoomMax", zoomTo(kLargestCell));
    GridSelection* selection = &context.app.selection();
    engine.registerFunction("function SelectionLeft: Integer",
                            [selection](tavric::HostCall& call) { call.setResult(selection->left + 1); });
    engine.registerFunction("function SelectionTop: Integer",
                            [selection](tavric::HostCall& call) { call.setResult(selection->top + 1); });
    engine.registerFunction("function SelectionRight: Integer",
                            [selection](tavric::HostCall& call) { call.setResult(selection->right + 1); });
    engine.registerFunction("function SelectionBottom: Integer",
                            [selection](tavric::HostCall& call) { call.setResult(selection->bottom + 1); });
}

}  // namespace mapcore
