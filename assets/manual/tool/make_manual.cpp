// make_manual: the build tool behind vellmap.chm.
//   make_manual art TILESET MAPLETS WORK        example maps, render list, effect pictures
//   make_manual assemble SOURCE TILESET PICTURES STAGE
//                                                the help compiler's folder, checked
// Exits 1 with one line per problem when the manual is not sound.

#include <fstream>
#include <iostream>
#include <string>

#include "manual_art.h"
#include "manual_pages.h"

int main(int argc, char** argv)
{
    try {
        std::string command = argc > 1 ? argv[1] : "";
        if (command == "art" && argc == 5) {
            auto tileset = tilelib::Tileset::load(argv[2]);
            std::filesystem::path work = argv[4];
            auto jobs = manual::writeExampleMaps(tileset, argv[3], work / "maps");
            manual::drawEffectPictures(tileset, work / "pictures");
            std::ofstream(work / "renders.txt") << manual::renderList(jobs);
            return 0;
        }
        if (command == "assemble" && argc == 6) {
            auto tileset = tilelib::Tileset::load(argv[3]);
            auto problems = manual::assembleManual(argv[2], tileset, argv[4], argv[5]);
            for (const auto& p : problems) std::cerr << "manual: " << p << "\n";
            return problems.empty() ? 0 : 1;
        }
        std::cerr << "usage: make_manual art TILESET MAPLETS WORK | assemble SOURCE TILESET PICTURES STAGE\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "make_manual: " << e.what() << "\n";
        return 1;
    }
}
