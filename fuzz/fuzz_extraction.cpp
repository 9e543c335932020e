// A whole extraction over bytes in memory: no input may crash, hang or read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::Session session(files, beeper);
    session.StartUp("/app");
    session.Window().Options.ObjectDetailsOption = 3;
    session.Window().Options.CompositeOption = 4;
    session.ExtractBytes(std::vector<std::uint8_t>(data, data + size), "target.exe", observer);
    return 0;
}
