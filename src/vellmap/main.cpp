// vellmap: the map editor.

#include <QApplication>
#include <iostream>

#include "appbase/version.h"
#include "command_line.h"
#include "main_window.h"
#include "mapcore/app/app_state.h"
#include "qtshared/program_icon.h"

// Reads the command line before anything else is built, so a status returned there ends the
// program without a window. The window is declared last and thus destroyed first, while the state
// its destructor uses still exists.
int main(int argc, char** argv)
{
    StartOptions options;
    if (auto status = readCommandLine(argc, argv, options, std::cout)) return *status;

    // The application-wide state exists before any window and outlives them all.
    mapcore::AppState app(appbase::ProgramFolder::ofExecutable(argv[0]));

    QApplication application(argc, argv);
    QApplication::setApplicationName("Vellmark");
    QApplication::setOrganizationName("Vellmark");
    QApplication::setApplicationVersion(appbase::kVersion);
    QApplication::setWindowIcon(programIcon());

    Twinviewform mainWindow(app);
    // Has to be set before exec(), as start-up runs from the event loop.
    mainWindow.setShowWhatsNewAtStart(options.showWhatsNew);
    mainWindow.show();
    return application.exec();
}
