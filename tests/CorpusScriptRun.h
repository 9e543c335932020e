#pragma once

// One corpus program run with Object Details and the IDC script with its description blocks
// (--idc 2), its script dated with a fixed day so that runs compare.

#include <chrono>
#include <string>

#include "platform/Calendar.h"
#include "platform/TargetImage.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/WindowModel.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"

class CorpusScriptRun {
public:
    explicit CorpusScriptRun(const std::string& exePath) {
        ctx_.Dates = &day_;
        loaded_ = ctx_.Image.Load(exePath) == redere6::TargetImage::LoadResult::Loaded;
        if (!loaded_) return;
        ctx_.Paths.AppFolder = "/app";
        ctx_.Paths.TargetPath = exePath;
        ctx_.Paths.TargetFileTitle = exePath.substr(exePath.find_last_of('/') + 1);
        redere6::RunExtraction(ctx_);
    }
    CorpusScriptRun(const CorpusScriptRun&) = delete;
    CorpusScriptRun& operator=(const CorpusScriptRun&) = delete;

    bool Loaded() const { return loaded_; }
    const redere6::RunContext& Context() const { return ctx_; }
    // The run's output file of the target's base name with this extension (".idc", ".txt").
    const std::string& Output(const std::string& extension) const {
        return files_.Files().at(ctx_.Paths.OutputFolder() + ctx_.Paths.TargetBaseName + extension);
    }

private:
    static redere6::WindowModel WindowWithScript() {
        redere6::WindowModel window = redere6::NewWindowModel();
        window.Options.ObjectDetailsOption = 1;
        window.Options.IDCOption = 2;
        return window;
    }

    redere6::FixedCalendar day_{std::chrono::year{2026} / 12 / 15};
    redere6::MemoryFileStore files_;
    redere6::WindowModel window_ = WindowWithScript();
    redere6::RunContext ctx_{window_, window_.Options, files_};
    bool loaded_ = false;
};
