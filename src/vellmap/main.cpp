// vellmap: the map editor.

#include <QApplication>

#include "main_window.h"
#include "mapcore/app/app_state.h"

int main(int argc, char** argv)
{
    // The application-wide state exists before any window and outlives them all.
    mapcore::AppState app(appbase::ProgramFolder::ofExecutable(argv[0]));

    QApplication application(argc, argv);
    QApplication::setApplicationName("Vellmark");
    QApplication::setOrganizationName("Vellmark");

    Twinviewform mainWindow(app);
    mainWindow.show();
    return application.exec();
}
