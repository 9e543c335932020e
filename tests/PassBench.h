#pragma once

// A whole run over a synthetic target whose context stays open afterwards, so that a procedure
// pass, the emitter or the event walk can be called once more on its own, into emptied lists.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/RunObserver.h"
#include "shell/model/WindowModel.h"
#include "target/read/ObjectTable.h"
#include "target/run/ProcedurePasses.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"
#include "tests/support/TargetBuilder.h"

namespace testrun {

class PassBench {
public:
    explicit PassBench(testsupport::BuiltTarget built, const redere6::RunOptions& options = {})
        : built_(std::move(built)) {
        window_.Options = options;
        ctx.Image = redere6::TargetImage(built_.bytes);
        ctx.Paths.TargetFileTitle = "target.exe";
        ctx.Paths.TargetPath = "target.exe";
        redere6::RunExtraction(ctx);
        RunStatus = ctx.ErrorStatus;
    }

    const testsupport::BuiltTarget& Target() const { return built_; }

    // Changes the target's bytes; what the run read from them stays.
    void Patch(const std::function<void(testsupport::BuiltTarget&)>& patch) {
        patch(built_);
        ctx.Image = redere6::TargetImage(built_.bytes);
        ctx.Target.Attach(&ctx.Image);
    }

    // Makes the object (by its index in the description) the one being listed, as the driver
    // does before its pass, and empties the lists and the walk state.
    void Select(std::size_t object) {
        const std::string name = ctx.Model.ObjectRecords.at(object).Name;
        ctx.ObjectInfoOffset = built_.layout.objects.at(object).objectInfo;
        ctx.Form.CurrentFormName = name;
        ctx.Procedures = redere6::ProcedurePassState{};
        ctx.Procedures.CurrentObjectIndex = redere6::ObjectIndexByName(ctx.Model, name, ctx.ObjectInfoOffset);
        ctx.EventCodeList.clear();
        ctx.ErrorStatus = 0;
        window_.ObjectDetails.Clear();
        window_.CompositeFiles.emplace_back();
        window_.CompositeIndex = static_cast<int>(window_.CompositeFiles.size() - 1);
    }

    // The index among the run's modules and classes, as the module and class passes take it.
    std::size_t ModuleIndex(const std::string& name) const {
        const auto& modules = ctx.Model.Modules;
        return static_cast<std::size_t>(
            std::find_if(modules.begin(), modules.end(), [&](const auto& module) { return module.Name == name; }) -
            modules.begin());
    }

    const std::vector<std::string>& Details() const { return window_.ObjectDetails.Lines(); }
    const redere6::WindowModel& Window() const { return window_; }
    // A file the run wrote into its output folder; empty when there is none.
    std::string File(const std::string& name) const {
        const auto found = files_.Files().find(ctx.Paths.OutputFolder() + name);
        return found == files_.Files().end() ? std::string() : found->second;
    }
    const std::vector<std::string>& Source() { return window_.CurrentSourceList().Lines.Lines(); }

    int RunStatus = 0;

private:
    testsupport::BuiltTarget built_;
    redere6::MemoryFileStore files_;
    redere6::SilentBeeper beeper_;
    redere6::RunObserver observer_;
    redere6::WindowModel window_ = redere6::NewWindowModel();

public:
    redere6::RunContext ctx{window_, window_.Options, files_};
};

}  // namespace testrun
