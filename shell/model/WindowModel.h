#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/model/RunSummary.h"
#include "target/model/RunOptions.h"
#include "target/output/RunOutputs.h"

namespace redere6 {

// What a modal dialog of a run shows.
struct DialogText {
    std::string Caption;
    std::string Text;
};

// The main window without its toolkit: the outputs of the last run and the state of its controls.
// Both front ends read it; the Qt window mirrors it.
struct WindowModel : RunOutputs {
    std::string Caption = "Koru VB6";

    bool ExtractEnabled = false;
    bool AbortEnabled = false;
    bool MenusEnabled = true;  // File, Options, Help, Scale
    bool DisplayCompositeFilesVisible = false;
    bool GraphicImageEnabled = true;
    bool Hourglass = false;
    bool ObjectDetailsVisible = true;
    bool GraphicViewVisible = false;

    // Image Pool (the run fills its list, boxes and maximum)
    int ImagePoolValue = 0;
    bool ImagePoolVisible = false;

    RunOptions Options;
    int HiddenModeFlag = 0;

    // The last Done and Error dialogs of a run.
    DialogText Done;
    DialogText Error;
    // The target's 1-based read position when the last error was reported (the Error dialog's hot spot).
    std::uint64_t ErrorFilePosition = 0;
    // How the last run ended, as data: the command line tells it in a line of its own.
    RunSummary Summary;
};

WindowModel NewWindowModel();

}  // namespace redere6
