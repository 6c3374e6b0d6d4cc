#pragma once
// The two objects every applet finds: `Self`, the script window (class TForm), and
// `Application`, the program (class TApplication).

#include <memory>
#include <string>

#include "mapcore/api/script_host.h"
#include "tavric/engine.h"

namespace mapcore {

class ScriptObjects {
public:
    explicit ScriptObjects(ScriptHost& host);
    ~ScriptObjects();
    ScriptObjects(const ScriptObjects&) = delete;
    ScriptObjects& operator=(const ScriptObjects&) = delete;

    // Registers the classes TForm and TApplication and the variables Self and Application.
    void registerWith(tavric::Engine& engine);

private:
    struct Form;
    struct Application;
    // Gives up the program's reference; the object goes when no applet value holds it.
    struct Release {
        void operator()(tavric::HostObject* object) const;
    };
    void registerFormClass(tavric::Engine& engine);
    void registerApplicationClass(tavric::Engine& engine);

    ScriptHost& host_;
    std::unique_ptr<Form, Release> form_;
    std::unique_ptr<Application, Release> application_;
};

}  // namespace mapcore
