#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/LibraryPrograms.h"

namespace redere6 {

struct LibrarySettings {
    std::string Folder;  // the Library folder, without a trailing separator
    // From a program's start to its answer.
    std::chrono::milliseconds Deadline{60'000};
    // Where the private exchange folders are made; empty: TMPDIR, else /tmp.
    std::string TempRoot;
    // Once the exchange is over: how long the program's process group may take to end by itself,
    // then after SIGTERM, before SIGKILL ends it.
    std::chrono::milliseconds ExitGrace{1000};
    std::chrono::milliseconds TermGrace{1000};
};

// The Library folder as this system's library programs use it: regular files directly inside,
// listed once, here; each program started in its own process group with a private exchange folder.
std::unique_ptr<LibraryPrograms> OpenLibraryFolder(const LibrarySettings& settings);

}  // namespace redere6
