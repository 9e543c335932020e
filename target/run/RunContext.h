#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apicatalogue/ApiCatalogue.h"
#include "describers/Description.h"
#include "formdata/ExternalControls.h"
#include "formdata/FormState.h"
#include "pcode/PcodeState.h"
#include "pcode/ValueCallIndex.h"
#include "platform/LibraryPrograms.h"
#include "target/model/ProcedurePassState.h"
#include "target/model/TargetContext.h"
#include "target/output/LibraryBounds.h"
#include "target/output/OutputContext.h"
#include "target/run/ControlContainers.h"
#include "vocabulary/LibraryEventFiles.h"

namespace redere6 {

// The walk names shared by the passes; cleared before each object.
struct WalkNames {
    std::string CurrentControlKind, CurrentEventName, ProcedureOwnerName, CurrentProcedureName;
    std::string CurrentFormKindName, CurrentObjectName;
    // The class key of the form kind whose object is walked (vocabulary/EventListers' kind text);
    // empty for a module or class.
    std::string_view WalkedFormClass;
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
struct RunContext : TargetContext, OutputContext {
    RunContext(RunOutputs& outputs, const RunOptions& options, FileStore& files, RunYield* yield = nullptr)
        : RunState(options), TargetContext(options), OutputContext(outputs, options, files), YieldHook(yield) {}

    RunYield* YieldHook;
    const std::atomic<bool>* AbortRequested = nullptr;
    // Where declared routines find their Declare statements.
    const ApiCatalogue* Catalogue = &DefaultCatalogue();

    WalkNames Walk;
    FormState Form;
    ExternalLibraryState ExtLibrary;
    ControlContainers Containers;
    // The run's Library folder; the front end gives the real one.
    LibraryPrograms* Library = &NoLibraryPrograms();
    // The bounds of the run's library exchanges and what they have taken.
    LibraryBudget LibraryWork;
    // The failure of the system at the Library folder that ended the run with the file error (its
    // opening or listing, an exchange's folder, the target's copy or the program's start).
    std::optional<StoreFailure> LibrarySystemFailure;
    // The event files of the Library folder, read as the handlers of library controls ask for them.
    std::optional<LibraryEventFiles> LibraryEvents;
    PcodeState Pcode;
    // The description each instruction of a procedure walk is formed in: one for the run, so that
    // its texts' storage serves every procedure.
    Description FormedDescription;

    std::uint64_t ErrorFilePosition = 0;
    bool TargetOpen = false;
    // The error block's message, set when the run ended with an error.
    std::string ErrorText;

    std::uint32_t PropertyOffset = 0;
    double LastReadValue = 0;

    // The object being walked.
    std::uint32_t ObjectInfoOffset = 0;
    std::uint32_t DataPoolAddress = 0;
    // Code starts of the event handlers walked for the current object.
    std::vector<std::uint64_t> EventCodeList;
    ProcedurePassState Procedures;
    // P-code bytes the procedure walks of this run have taken, and the procedures walked
    // (ProcedureEmitter).
    std::uint64_t CodeBytesWalked = 0;
    std::uint64_t ProceduresWalked = 0;
    // The module procedures called for a value, indexed before the first procedure's kind is
    // decided, and the bytes the return-value signals may still decode.
    std::optional<ValueCallIndex> ValueCalls;
    std::uint64_t SignalBytesLeft = 0;
    bool HandlersCutNoted = false;

    // Lets the window catch up; an Abort pressed meanwhile becomes the run status 492.
    void Yield();
};

}  // namespace redere6
