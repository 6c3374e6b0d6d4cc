// tiles: the tileset editor.

#include <QApplication>

#include "appbase/program_folder.h"
#include "tileset_editor.h"

int main(int argc, char** argv)
{
    const auto programFolder = appbase::ProgramFolder::ofExecutable(argv[0]).root();

    QApplication application(argc, argv);
    QApplication::setApplicationName("Vellmark Pro Tileset Editor");
    QApplication::setOrganizationName("Vellmark");

    TTilesetEditor mainWindow(programFolder);
    mainWindow.show();
    return application.exec();
}
