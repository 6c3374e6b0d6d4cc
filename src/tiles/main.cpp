// tiles: the tileset editor.

#include <QApplication>
#include <iostream>
#include <string_view>

#include "appbase/program_folder.h"
#include "appbase/version.h"
#include "qtshared/program_icon.h"
#include "tileset_editor.h"

// Answers --version or starts the editor window and runs the Qt event loop, whose result is the
// exit code. The version check comes before QApplication is built, so it needs no display.
// mainWindow is declared after application and is therefore destroyed before it.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version") {
            std::cout << "tiles " << appbase::kVersion << "\n";
            return 0;
        }
    const auto programFolder = appbase::ProgramFolder::ofExecutable(argv[0]).root();

    QApplication application(argc, argv);
    QApplication::setApplicationName("Vellmark Pro Tileset Editor");
    QApplication::setOrganizationName("Vellmark");
    QApplication::setApplicationVersion(appbase::kVersion);
    QApplication::setWindowIcon(programIcon());

    TTilesetEditor mainWindow(programFolder);
    mainWindow.show();
    return application.exec();
}
