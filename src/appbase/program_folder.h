#pragma once
// The program folder: the folder of the executable, holding the data folders.

#include <filesystem>

namespace appbase {

class ProgramFolder {
public:
    explicit ProgramFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder of the running executable (Linux: /proc/self/exe).
    static ProgramFolder ofExecutable(const char* argv0);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path files() const { return root_ / "Files"; }
    std::filesystem::path maplets() const { return root_ / "Maplets"; }
    std::filesystem::path defaultMapletSet() const { return maplets() / "default.set"; }
    std::filesystem::path scripts() const { return root_ / "Scripts"; }
    std::filesystem::path tilesets() const { return root_ / "Tilesets"; }
    std::filesystem::path tiles() const { return root_ / "Tiles"; }
    std::filesystem::path helpFile() const { return root_ / "vellmap.chm"; }
    std::filesystem::path whatsNewPage() const { return root_ / "whatsnew.htm"; }

private:
    std::filesystem::path root_;
};

}  // namespace appbase
