#pragma once
// What the window shows of the tileset document. The document calls these after its
// commands; every call is optional.

#include <cstddef>

namespace tilesetdoc {

class TilesetView {
public:
    virtual ~TilesetView() = default;
    // Caption, grid layout and a repaint of every cell: the tile list or the file name changed.
    virtual void refresh() {}
    // The progress bar of long commands: shown with the range 0..last, moved, hidden.
    virtual void progressStart(std::size_t last) {}
    virtual void progressStep(std::size_t position) {}
    virtual void progressEnd() {}
};

// Shows the progress bar for the life of a command, and hides it however the command ends.
class ProgressShown {
public:
    ProgressShown(TilesetView& view, std::size_t last) : view_(view) { view_.progressStart(last); }
    ~ProgressShown() { view_.progressEnd(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    TilesetView& view_;
};

}  // namespace tilesetdoc
