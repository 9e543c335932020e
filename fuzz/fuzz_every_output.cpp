// A whole extraction over bytes in memory with every output on (Object Details 3, Composite 4, the
// described script, offsets, Verbose): no input may crash, hang or read outside the buffer, and what
// the run writes stays within its bound, 512 bytes per byte of input plus 64 MiB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "target/output/OutputBudget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using redere6::OutputBudget;
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::Session session(files, beeper);
    session.StartUp("/app");
    session.Window().Options = {
        .ObjectDetailsOption = 3, .CompositeOption = 4, .IDCOption = 2, .ShowOffsets = true, .Verbose = true};
    session.ExtractBytes(std::vector<std::uint8_t>(data, data + size), "target.exe", observer);
    std::uint64_t written = 0;
    for (const auto& [path, bytes] : files.Files()) written += bytes.size();
    if (written > OutputBudget::kWrittenPerTargetByte * size + OutputBudget::kWrittenBase) std::abort();
    return 0;
}
