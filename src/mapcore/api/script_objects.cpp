// `Self` and `Application` for applets: the classes TForm and TApplication over the script window
// and the program.

#include "script_objects.h"

#include <filesystem>
#include <system_error>

namespace mapcore {

// Backs the applet's Self and Application with two counted host objects that ScriptObjects creates
// once and offers again at each binding. Property and method calls go from the engine to the Form
// or Application behind the call, and from there to the host or its script window. The window is
// asked of the host at every call and not stored, so the host may answer with another one later.
struct ScriptObjects::Form : tavric::HostObject {
    ScriptHost* host = nullptr;
    ScriptWindow& window() const { return host->scriptWindow(); }
};

struct ScriptObjects::Application : tavric::HostObject {
    ScriptHost* host = nullptr;
    std::string title = "Vellmark";
};

namespace {

// The objects live as long as the program; an applet that frees one only marks it, so the
// next run finds it usable again.
template <class T> T* rebind(T* object)
{
    object->freed = false;
    return object;
}

std::string executablePath()
{
    std::error_code ec;
    // The error code form does not throw; if the link cannot be read, the applet gets an empty
    // string.
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

}  // namespace

void ScriptObjects::Release::operator()(tavric::HostObject* object) const
{
    // With a count of 2 the object survives at 1, and whoever holds the last reference has to
    // delete it.
    if (--object->rc == 0) delete object;
}

ScriptObjects::ScriptObjects(ScriptHost& host) : host_(host), form_(new Form), application_(new Application)
{
    // Both host pointers start as null and are followed unchecked, so they are set before any
    // registration.
    form_->host = &host_;
    application_->host = &host_;
}

// Defined here because Release takes a HostObject pointer, and the conversion to it needs the
// complete Form and Application.
ScriptObjects::~ScriptObjects() = default;

void ScriptObjects::registerWith(tavric::Engine& engine)
{
    registerFormClass(engine);
    registerApplicationClass(engine);
    // The callbacks capture this, so the object must stay alive while the engine can bind its
    // variables.
    engine.registerObjectVariable("Self", "TForm", [this] { return rebind(form_.get()); });
    engine.registerObjectVariable("Application", "TApplication", [this] { return rebind(application_.get()); });
}

void ScriptObjects::registerFormClass(tavric::Engine& engine)
{
    using tavric::HostCall;
    auto& form = engine.registerClass("TForm");
    auto window = [](HostCall& c) -> ScriptWindow& { return c.self<Form>()->window(); };
    form.property("property Caption: string", [window](HostCall& c) { c.setResult(window(c).caption()); },
                  [window](HostCall& c) { window(c).setCaption(c.stringArg(1)); });
    using Bounds = ScriptWindow::Bounds;
    // The reference to form serves only during registration; the stored accessors copy just window
    // and field.
    auto bound = [&form, window](const char* declaration, int Bounds::*field) {
        form.property(
            declaration, [window, field](HostCall& c) { c.setResult(window(c).bounds().*field); },
            [window, field](HostCall& c) {
                // Bounds are set as a whole, so the other three edges are read first and written
                // back: Width 800 on 0, 0, 624, 444 gives 0, 0, 800, 444.
                Bounds b = window(c).bounds();
                b.*field = static_cast<int>(c.intArg(1));
                window(c).setBounds(b);
            });
    };
    bound("property Left: Integer", &Bounds::left);
    bound("property Top: Integer", &Bounds::top);
    bound("property Width: Integer", &Bounds::width);
    bound("property Height: Integer", &Bounds::height);
    form.property("property Visible: Boolean", [window](HostCall& c) { c.setResult(window(c).visible()); },
                  [window](HostCall& c) { window(c).setVisible(c.boolArg(1)); });
    form.method("procedure Show", [window](HostCall& c) { window(c).setVisible(true); });
    form.method("procedure Hide", [window](HostCall& c) { window(c).setVisible(false); });
    // Closing only hides the window, so Self stays usable and Show brings it back.
    form.method("procedure Close", [window](HostCall& c) { window(c).setVisible(false); });
}

void ScriptObjects::registerApplicationClass(tavric::Engine& engine)
{
    using tavric::HostCall;
    auto& application = engine.registerClass("TApplication");
    application.property("property Title: string", [](HostCall& c) { c.setResult(c.self<Application>()->title); },
                         [](HostCall& c) { c.self<Application>()->title = c.stringArg(1); });
    application.property("property ExeName: string", [](HostCall& c) { c.setResult(executablePath()); });
    application.method("procedure ProcessMessages", [](HostCall& c) { c.self<Application>()->host->processEvents(); });
}

}  // namespace mapcore
