#pragma once

namespace redere6 {

// The options of the PCode Options dialog and the Options menu, all 0 at start-up, and the
// target's code page when the command line or REDERE6_CODEPAGE gives it.
struct RunOptions {
    int ObjectDetailsOption = 0;      // 0..3
    int CompositeOption = 0;          // 0..4
    int IDCOption = 0;                // 0..2
    bool ShowOffsets = false;         // "Display data &OFFSETS"
    bool Verbose = false;             // every property of each form and control listed; hidden in the window
    int CodePage = 0;                 // 0: chosen from the target
    int LibraryDeadlineSeconds = 60;  // how long a library program may take to answer
};

}  // namespace redere6
