// The scratch folder, PNG writer, scripted prompts and recording view shared by the tileset
// editor tests.

#include "tile_test_support.h"

#include <atomic>
#include <unistd.h>

namespace tiletest {

// Gives each test a folder of its own and answers the editor's dialogs from queues. Each prompt
// method first records its call and then takes the front answer through next, which falls back to
// cancel when the queue is empty. The folder name joins the process ID and a counter, so test
// processes running side by side, and folders within one process, stay apart.
ScratchFolder::ScratchFolder()
{
    static std::atomic<int> serial{0};
    path_ = fs::temp_directory_path() /
            ("vellmark_tiles_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    // Process IDs get reused, so a folder left by an earlier run may have this name and is cleared
    // first.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path writePng(const fs::path& file, const tilelib::PngImage& image)
{
    image.saveFile(file);
    return file;
}

namespace {
template <typename T>
T next(std::deque<T>& answers, T cancel)
{
    if (answers.empty()) return cancel;
    // The answer is moved out before pop_front destroys its slot.
    T a = std::move(answers.front());
    answers.pop_front();
    return a;
}
}  // namespace

appbase::Answer ScriptedPrompts::ask(std::string_view text, appbase::Buttons)
{
    questions.emplace_back(text);
    return next(answers, appbase::Answer::No);
}

std::optional<fs::path> ScriptedPrompts::openFile(const tilesetdoc::FileDialogSpec&)
{
    ++openDialogs;
    return next(fileAnswers, std::optional<fs::path>{});
}

std::optional<fs::path> ScriptedPrompts::saveFile(const tilesetdoc::FileDialogSpec& spec)
{
    saveDialogs.push_back(spec);
    // Open and save dialogs share this queue, so answers must be queued in the order the dialogs
    // appear.
    return next(fileAnswers, std::optional<fs::path>{});
}

std::vector<fs::path> ScriptedPrompts::openFiles(const tilesetdoc::FileDialogSpec&)
{
    ++filesDialogs;
    return next(filesAnswers, std::vector<fs::path>{});
}

std::optional<fs::path> ScriptedPrompts::chooseFolder(std::string_view title, const fs::path&)
{
    folderTitles.emplace_back(title);
    return next(folderAnswers, std::optional<fs::path>{});
}

}  // namespace tiletest
