#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apicatalogue/ApiCatalogue.h"
#include "formdata/FormState.h"
#include "pcode/PcodeState.h"
#include "platform/FileStore.h"
#include "platform/TargetImage.h"
#include "sourcefiles/SafeFileNames.h"
#include "target/model/EntryAllowance.h"
#include "target/model/ProcedurePassState.h"
#include "target/model/ProjectModel.h"
#include "target/model/RunOptions.h"
#include "target/model/TargetReader.h"
#include "target/output/RunOutputs.h"

namespace redere6 {

// Where a run finds its target and writes its output.
struct RunPaths {
    std::string AppFolder;        // without a trailing separator
    std::string TargetPath;
    std::string TargetFileTitle;
    std::string TargetBaseName;   // names the output folder and files

    std::string ExtractFolder() const { return AppFolder + "/Extract/"; }
    std::string OutputFolder() const { return ExtractFolder() + TargetBaseName + "/"; }
};

// The walk names shared by the passes; cleared before each object.
struct WalkNames {
    std::string CurrentControlKind, CurrentEventName, ProcedureOwnerName, CurrentProcedureName;
    std::string CurrentFormKindName, CurrentObjectName;
    std::uint32_t CurrentEventCodeOffset = 0, CurrentProcedureCodeOffset = 0;
};

// What the front end does while a run goes on: it is told at every yield.
class RunYield {
public:
    virtual ~RunYield() = default;
    virtual void OnYield() = 0;
};

// Everything one extraction reads and writes. A new context per run: nothing of an earlier
// target steers the next.
struct RunContext {
    RunContext(RunOutputs& outputs, const RunOptions& options, FileStore& files, RunYield* yield = nullptr)
        : Out(outputs), Settings(options), Files(files), YieldHook(yield) {}

    RunOutputs& Out;
    const RunOptions& Settings;
    FileStore& Files;
    RunYield* YieldHook;
    const std::atomic<bool>* AbortRequested = nullptr;
    // Where declared routines find their Declare statements.
    const ApiCatalogue* Catalogue = &DefaultCatalogue();

    RunPaths Paths;
    TargetImage Image;
    TargetReader Reader;
    ProjectModel Model;
    SafeFileNames FileNames;
    WalkNames Walk;
    FormState Form;
    PcodeState Pcode;

    int ErrorStatus = 0;
    std::uint64_t ErrorFilePosition = 0;
    bool TargetOpen = false;
    // The error block's message, set when the run ended with an error.
    std::string ErrorText;

    std::unique_ptr<TextFile> Report;
    std::unique_ptr<TextFile> Script;

    bool FormProperty63Seen = false;
    std::uint32_t PropertyOffset = 0;
    double LastReadValue = 0;

    // The object being walked.
    std::uint32_t ObjectInfoOffset = 0;
    std::uint32_t DataPoolAddress = 0;
    // Code starts of the event handlers walked for the current object.
    std::vector<std::uint64_t> EventCodeList;
    ProcedurePassState Procedures;
    // P-code bytes the procedure walks of this run have taken (ProcedureEmitter).
    std::uint64_t CodeBytesWalked = 0;
    // Table entries this run has listed: method-table entries and event handlers (ProcedurePasses,
    // ProcedureEmitter), constant-pool entries scanned for Declares (DeclaredRoutines), method
    // names (ObjectTable).
    EntryAllowance ProcedureEntries, PoolEntries, MethodNameEntries;
    bool HandlersCutNoted = false;

    const RunOptions& Options() const { return Settings; }
    bool PseudoCode() const { return Model.Map.CodeType == "Pseudo Code"; }

    // Lets the window catch up; an Abort pressed meanwhile becomes the run status 492.
    void Yield();
};

}  // namespace redere6
