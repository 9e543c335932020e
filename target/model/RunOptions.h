#pragma once

#include <string>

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
    std::string CodePageIgnored;      // why a code page the window was given is not taken; told in Object Details
    int LibraryDeadlineSeconds = 60;  // how long a library program may take to answer
};

// True when an option shows P-code (Object Details, the source files or the script): each of them
// needs the instructions of every procedure described as it is walked.
inline bool ShowsPcode(const RunOptions& options) {
    return options.ObjectDetailsOption != 0 || options.CompositeOption != 0 || options.IDCOption != 0;
}

}  // namespace redere6
