#pragma once

// A run context over bytes in memory, for the decoder and describer tests.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileStore.h"
#include "platform/Beeper.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "target/run/RunContext.h"

namespace pcodetest {

struct PcodeRun {
    redere6::WindowModel window;
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::RunContext ctx{window, window.Options, files};

    explicit PcodeRun(std::vector<std::uint8_t> bytes = {}, int objectDetailsOption = 2, int compositeOption = 0) {
        Load(std::move(bytes));
        window.Options.ObjectDetailsOption = objectDetailsOption;
        window.Options.CompositeOption = compositeOption;
        ctx.Report = files.Open("/report.txt", redere6::FileStore::Mode::Create);
    }

    void Load(std::vector<std::uint8_t> bytes) {
        ctx.Image = redere6::TargetImage(std::move(bytes));
        ctx.Reader.Attach(&ctx.Image);
    }

    const std::vector<std::string>& Details() const { return window.ObjectDetails.Lines(); }
    const std::vector<std::string>& SourceLines() { return window.CurrentSourceList().Lines.Lines(); }
    const std::string& Report() { return files.Files().at("/report.txt"); }
};

}  // namespace pcodetest
