// The applet's output pane and dialogs: Writeln, readln, Clr, ShowMessage, Confirm,
// InputBox and InputQuery.

#include "mapcore/api/script_context.h"

namespace mapcore {

// Connects the applet language's output and dialog routines to the console and the host window.
// Each declaration string fixes the argument positions that its callback reads by index. Texts go
// to the console, questions go to the host, and an input box that returns no value is handled
// differently by each routine that opens one.
void registerOutputApi(tavric::Engine& engine, ScriptContext& context)
{
    // The callbacks copy this pointer, so the context must outlive their use by the engine.
    ScriptContext* c = &context;
    engine.registerFunction("procedure Writeln(s: string)",
                            [c](tavric::HostCall& call) { c->console.addOutput(call.stringArg(0)); });
    engine.registerFunction("procedure readln(var s: string)", [c](tavric::HostCall& call) {
        // The variable is set in either case: without an entry it becomes empty and loses its old
        // value.
        call.setVar(0, c->host.inputBox("Script", "", "").value_or(""));
    });
    engine.registerFunction("procedure Clr", [c](tavric::HostCall&) { c->console.clearOutput(); });
    engine.registerFunction("procedure ShowMessage(s: String)",
                            [c](tavric::HostCall& call) { c->host.showMessage(call.stringArg(0)); });
    engine.registerFunction("function Confirm(c,t: String): Boolean", [c](tavric::HostCall& call) {
        call.setResult(c->host.confirm(call.stringArg(0), call.stringArg(1)));
    });
    engine.registerFunction("function InputBox(c,p,d: String): String", [c](tavric::HostCall& call) {
        // Kept because it serves twice, as the text offered in the box and as the result when
        // nothing is entered.
        std::string fallback = call.stringArg(2);
        call.setResult(c->host.inputBox(call.stringArg(0), call.stringArg(1), fallback).value_or(fallback));
    });
    engine.registerFunction("function InputQuery(c,p: String; Var v: String): Boolean", [c](tavric::HostCall& call) {
        auto entered = c->host.inputBox(call.stringArg(0), call.stringArg(1), call.stringArg(2));
        // Without an entry the applet's variable keeps its value and the result is False. An empty
        // text that was entered still counts as True.
        if (entered) call.setVar(2, *entered);
        call.setResult(entered.has_value());
    });
}

}  // namespace mapcore
