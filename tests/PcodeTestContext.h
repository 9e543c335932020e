#pragma once

// A run context over bytes in memory, for the decoder and describer tests.

#include <cstdint>
#include <string>
#include <vector>

#include "describers/Description.h"
#include "idc/ScriptWriter.h"
#include "pcode/PcodeContext.h"
#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "target/output/ObjectDetailsSink.h"
#include "target/output/SourceDatumSink.h"
#include "target/run/ProcedureEmitter.h"
#include "target/run/RunContext.h"
#include "tests/UnclaimedMemoryFolder.h"

namespace pcodetest {

struct PcodeRun {
    redere6::WindowModel window;
    redere6::MemoryFileStore files;
    // Where the report is written.
    testsupport::UnclaimedMemoryFolder folder;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::RunContext ctx{window, window.Options, files};

    explicit PcodeRun(std::vector<std::uint8_t> bytes = {}, int objectDetailsOption = 2, int compositeOption = 0) {
        Load(std::move(bytes));
        window.Options.ObjectDetailsOption = objectDetailsOption;
        window.Options.CompositeOption = compositeOption;
        ctx.Report = files.Open({folder, "report.txt"}, redere6::WriteAt::Create);
    }

    void Load(std::vector<std::uint8_t> bytes) {
        ctx.Image = redere6::TargetImage(std::move(bytes));
        ctx.Target.Attach(&ctx.Image);
    }

    // What the operand services read, as a walk of the run sees it.
    redere6::PcodeContext Pcode() {
        return {ctx.Target.View(), ctx.Model, ctx.Pcode, redere6::FileOffset(ctx.ObjectInfoOffset),
                ctx.Walk.WalkedFormClass};
    }

    // A description handed to the sinks of the run's walks.
    void Deliver(const redere6::Description& description) {
        redere6::ObjectDetailsSink(ctx).Take(description);
        redere6::ScriptWriter(ctx).Take(description);
        redere6::SourceDatumSink(ctx).Take(description);
    }

    void Walk(std::uint32_t codeOffset, std::uint32_t length) { redere6::RunProcedureWalk(ctx, codeOffset, length); }

    const std::vector<std::string>& Details() const { return window.ObjectDetails.Lines(); }
    const std::vector<std::string>& SourceLines() { return window.CurrentSourceList().Lines.Lines(); }
    const std::string& Report() { return folder.Files().at("report.txt"); }
};

}  // namespace pcodetest
