#pragma once
// The application-wide state of vellmap: one object, owned by the application, that lives
// from start to exit. The shell's windows hold a reference to it.

#include "mapcore/app/map_document.h"
#include "mapcore/app/program_folder.h"
#include "mapcore/app/prompts.h"
#include "mapcore/view/grid_selection.h"

namespace mapcore {

class AppState {
public:
    explicit AppState(ProgramFolder folder) : folder_(std::move(folder)) {}

    const ProgramFolder& folder() const { return folder_; }
    MapDocument& document() { return document_; }
    const MapDocument& document() const { return document_; }
    GridSelection& selection() { return selection_; }

    // Runs the start-up sequence once, on the main window's first activation.
    // Returns false when it has already run.
    bool startUp(Prompts& prompts);

private:
    ProgramFolder folder_;
    MapDocument document_;
    GridSelection selection_;
    bool firstActivation_ = true;
};

}  // namespace mapcore
