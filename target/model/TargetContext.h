#pragma once

#include "platform/TargetImage.h"
#include "target/model/EntryAllowance.h"
#include "target/model/ProjectModel.h"
#include "target/model/RunOptions.h"
#include "target/model/TargetFile.h"

namespace redere6 {

// What every floor of one run shares: the options it was started with and its status (0 while it
// goes on, else the numbered error it ends with).
struct RunState {
    explicit RunState(const RunOptions& options) : Settings(options) {}

    const RunOptions& Settings;
    int ErrorStatus = 0;

    const RunOptions& Options() const { return Settings; }
};

// The target of one run and what its readers learn of it.
struct TargetContext : virtual RunState {
    explicit TargetContext(const RunOptions& options) : RunState(options) {}

    TargetImage Image;
    TargetFile Target;
    ProjectModel Model;
    // Table entries this run has listed: method-table entries and event handlers, constant-pool
    // entries scanned for Declares, method names.
    EntryAllowance ProcedureEntries, PoolEntries, MethodNameEntries;

    bool PseudoCode() const { return Model.Map.Code == CodeKind::PseudoCode; }
};

}  // namespace redere6
