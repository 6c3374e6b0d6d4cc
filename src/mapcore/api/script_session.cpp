// Compiling and running applets with the map API, as the messages list and the output pane show it.

#include "script_session.h"

namespace mapcore {

// Ties one engine to the map API and turns its results into console lines; compile comes first,
// then execute runs what it produced. The engine is declared after the context and objects its
// callbacks use, so it is destroyed before them.
ScriptSession::ScriptSession(AppState& app, appbase::Prompts& prompts, ScriptHost& host)
    : context_{app, prompts, host, console_, text_}, objects_(host)
{
    engine_.addStandardClasses();
    registerScriptApi(engine_, context_, objects_);
    engine_.setExternalApproval([&host](const std::vector<tavric::ExternalDeclaration>& routines) {
        return host.refuseExternalRoutines(routines);
    });
}

bool ScriptSession::compile(std::string_view source, const std::string& mainFileName)
{
    console_.clearMessages();
    // Kept even when compiling fails; execute names its history entry after it.
    appletName_ = mainFileName;
    bool ok = engine_.compile(source, mainFileName);
    for (const auto& message : engine_.messages()) console_.addMessage(message.fullText());
    if (ok) console_.addMessage(kCompilationSuccessful);
    return ok;
}

RunOutcome ScriptSession::execute()
{
    console_.clearOutput();
    bool ok = false;
    {
        // The group ends with this block, however the run went, before the outcome is looked at.
        ChangeGroup run(context_.app.document(), "Run Applet " + appletName_);
        ok = engine_.execute();
    }
    if (!ok) {
        console_.addMessage(engine_.runtimeError() ? engine_.runtimeError()->ideText() : "Runtime Error");
        return RunOutcome::RuntimeError;
    }
    if (engine_.wasStopped()) return RunOutcome::Stopped;
    console_.addMessage(kExecutionComplete);
    return RunOutcome::Completed;
}

}  // namespace mapcore
