#pragma once

#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/Session.h"

namespace redere6 {

// A started session that keeps its files in memory, as the benchmarks run it.
struct BenchSession {
    MemoryFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    Session session{files, beeper};

    BenchSession() { session.StartUp("/app"); }
};

}  // namespace redere6
