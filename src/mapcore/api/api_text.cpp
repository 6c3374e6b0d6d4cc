// The applet's Text window: TextEdit, TextSetCaption, TextWriteln, TextOpen, TextSave,
// TextClr, TextShow and TextHide.

#include "mapcore/api/script_context.h"

namespace mapcore {

// Gives an applet the use of the context's single TextWindow, so lines and caption carry over from
// one call to the next until a call replaces them. A load or save that fails is reported in the
// messages list and does not end the applet.
void registerTextApi(tavric::Engine& engine, ScriptContext& context)
{
    ScriptContext* c = &context;
    engine.registerFunction("procedure TextEdit(s: String)", [c](tavric::HostCall& call) {
        std::string caption = call.stringArg(0);
        // Only TextEdit replaces an empty caption; TextSetCaption hands it on as it is.
        c->text.setCaption(caption.empty() ? "Text" : caption);
        // The caption has to be set before this, since the call returns only when the user has
        // closed the window.
        c->host.editText(c->text);
    });
    engine.registerFunction("procedure TextSetCaption(s: String)",
                            [c](tavric::HostCall& call) { c->text.setCaption(call.stringArg(0)); });
    engine.registerFunction("procedure TextWriteln(s: String)",
                            [c](tavric::HostCall& call) { c->text.addLine(call.stringArg(0)); });
    engine.registerFunction("procedure TextOpen(s: String)", [c](tavric::HostCall& call) {
        if (!c->text.open(call.stringArg(0))) report(*c, call, kFileNotFound);
    });
    engine.registerFunction("procedure TextSave(s: String)", [c](tavric::HostCall& call) {
        if (!c->text.save(call.stringArg(0))) report(*c, call, kErrorSavingFile);
    });
    engine.registerFunction("procedure TextClr", [c](tavric::HostCall&) { c->text.clear(); });
    engine.registerFunction("procedure TextShow", [c](tavric::HostCall&) { c->text.setVisible(true); });
    engine.registerFunction("procedure TextHide", [c](tavric::HostCall&) { c->text.setVisible(false); });
}

}  // namespace mapcore
