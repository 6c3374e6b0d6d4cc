#pragma once
// Shared pieces of the tileset editor tests: a scratch folder, PNG files written into it,
// prompts answered from a script, and a view that records what it was told.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tilelib/png_image.h"
#include "tilesetdoc/editor_prompts.h"
#include "tilesetdoc/tileset_view.h"

namespace tiletest {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Writes `image` as a PNG file and returns its path.
fs::path writePng(const fs::path& file, const tilelib::PngImage& image);

class ScriptedPrompts : public tilesetdoc::EditorPrompts {
public:
    // Answers, used in order; an empty queue answers "Cancel".
    std::deque<std::optional<fs::path>> fileAnswers;
    std::deque<std::vector<fs::path>> filesAnswers;
    std::deque<std::optional<fs::path>> folderAnswers;

    // What was asked or shown.
    std::vector<std::string> errors;
    std::vector<std::string> informations;
    std::vector<tilesetdoc::FileDialogSpec> saveDialogs;
    int openDialogs = 0;
    int filesDialogs = 0;
    std::vector<std::string> folderTitles;

    // Answers to questions, used in order; an empty queue answers "No".
    std::deque<appbase::Answer> answers;
    std::vector<std::string> questions;

    appbase::Answer ask(std::string_view text, appbase::Buttons) override;
    std::optional<fs::path> openFile(const tilesetdoc::FileDialogSpec&) override;
    std::optional<fs::path> saveFile(const tilesetdoc::FileDialogSpec& spec) override;
    void showError(std::string_view text) override { errors.emplace_back(text); }
    std::vector<fs::path> openFiles(const tilesetdoc::FileDialogSpec&) override;
    std::optional<fs::path> chooseFolder(std::string_view title, const fs::path&) override;
    void inform(std::string_view text) override { informations.emplace_back(text); }
};

struct RecordingView : tilesetdoc::TilesetView {
    int refreshes = 0;
    std::vector<std::string> progress;  // "start N", "step N", "end"
    void refresh() override { ++refreshes; }
    void progressStart(std::size_t last) override { progress.push_back("start " + std::to_string(last)); }
    void progressStep(std::size_t i) override { progress.push_back("step " + std::to_string(i)); }
    void progressEnd() override { progress.push_back("end"); }
};

}  // namespace tiletest
