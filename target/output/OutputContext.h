#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Calendar.h"
#include "platform/store/FileStore.h"
#include "sourcefiles/CompanionFiles.h"
#include "sourcefiles/PropertyLines.h"
#include "sourcefiles/SafeFileNames.h"
#include "target/model/TargetContext.h"
#include "target/output/BudgetedFileStore.h"
#include "target/output/OutputBudget.h"
#include "target/output/RunOutputs.h"

namespace redere6 {

// Where a run finds its target and writes its output.
struct RunPaths {
    std::string AppFolder;  // without a trailing separator, but the root's own
    std::string TargetPath;
    std::string TargetFileTitle;
    std::string TargetBaseName;  // names the output files
    std::string FolderName;      // names the output folder, once it is held; TargetBaseName until then

    std::string ExtractFolder() const { return AppFolder + (AppFolder.ends_with('/') ? "" : "/") + "Extract/"; }
    std::string OutputFolder() const {
        return ExtractFolder() + (FolderName.empty() ? TargetBaseName : FolderName) + "/";
    }
};

// Where one run writes: the lists it shows, its output folder and the files open in it. What the
// run holds in its lists and companion files and writes through Files counts against its Budget
// for as long as the context lasts.
struct OutputContext : virtual RunState {
    OutputContext(RunOutputs& outputs, const RunOptions& options, FileStore& files)
        : RunState(options), Out(outputs), Files(budgetedFiles_), budgetedFiles_(files, Budget) {
        Out.Meter(&Budget);
        Companions.Meter(&Budget);
    }
    ~OutputContext() { Out.Meter(nullptr); }
    OutputContext(const OutputContext&) = delete;
    OutputContext& operator=(const OutputContext&) = delete;

    OutputBudget Budget;
    // The figures the budget starts from, by the target's length.
    OutputBounds Bounds;
    RunOutputs& Out;
    FileStore& Files;
    RunPaths Paths;
    SafeFileNames FileNames;
    PropertyLineRecords PropertyLines;
    CompanionFiles Companions;
    // The output folder, held for this run alone from before its first file until the run's end,
    // when it is published or let go; declared before the files, so that they are closed before.
    std::unique_ptr<FolderHold> OutputFolderHold;
    // Why the output folder was not the run's when no system error says it: another run holds it,
    // or it was refused for safety. Empty otherwise.
    std::string FolderRefusal;
    // Whether the output folder held what an earlier run published when the run claimed it (a run let
    // go unpublished leaves that output as it was); none before the claim.
    std::optional<bool> HeldEarlierOutput;
    // What the run says of the output of another target of the same file name that the output folder
    // held when claimed, which its publishing replaces; empty when none.
    std::string ReplacedOutput;
    std::unique_ptr<TextFile> Report;
    std::unique_ptr<TextFile> Script;
    // While lines are still to go in at the heads of the form-kind lists (their Object= and
    // ControlContainer lines, after the first pass), no list is written out early.
    bool ListHeadsWait = false;
    // The day the script's header names.
    const Calendar* Dates = &SystemCalendar();

    // The files the run has made in its output folder.
    std::size_t FilesWritten() const { return budgetedFiles_.FilesWritten(); }

private:
    BudgetedFileStore budgetedFiles_;
};

}  // namespace redere6
