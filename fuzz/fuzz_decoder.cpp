// Random bytes as one procedure through the P-code decoder and the describer frame: no input may
// crash, read outside the buffer or keep the walk from ending.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "target/run/ProcedureEmitter.h"
#include "target/run/RunContext.h"
#include "tests/UnclaimedMemoryFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the options and whether the procedure claims more bytes than the file holds.
    const std::uint8_t choice = data[0];
    redere6::WindowModel window;
    window.Options.ObjectDetailsOption = choice & 3;
    window.Options.CompositeOption = (choice & 4) ? 4 : 0;
    window.Options.IDCOption = (choice >> 3) & 3;
    redere6::MemoryFileStore files;
    testsupport::UnclaimedMemoryFolder folder;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::RunContext ctx(window, window.Options, files);
    ctx.Image = redere6::TargetImage(std::vector<std::uint8_t>(data + 1, data + size));
    ctx.Target.Attach(&ctx.Image);
    ctx.Report = files.Open({folder, "report.txt"}, redere6::WriteAt::Create);
    ctx.Model.ImageBase = 0x400000;

    const auto length = static_cast<std::uint32_t>(size - 1) + ((choice & 0x80) ? 0x10000u : 0u);
    redere6::RunProcedureWalk(ctx, 0, length);
    if (ctx.ErrorStatus != 0) __builtin_trap();
    return 0;
}
