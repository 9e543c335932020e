#pragma once

#include "target/RunContext.h"

// The per-object work of the two passes that the form, vocabulary and procedure readers do.
// The driver calls each at its place on the road; each reports failures through ErrorStatus.
namespace redere6 {

// Pass #1, per form: the control blocks behind the form's own properties.
void WalkControlTree(RunContext& ctx);
// Pass #1 (P-code), per form-kind object: Declare lines, event handlers, the form's procedures.
// The Declare statements of the stubs among the first method + event count pool entries.
void RecoverDeclares(RunContext& ctx, std::uint32_t objectInfoOffset);
void WalkEventSinks(RunContext& ctx);
void ListFormProcedures(RunContext& ctx);
// After Pass #1: the external components and their Object= lines.
void ReadComponents(RunContext& ctx);
void WriteObjectLines(RunContext& ctx);
// Pass #2, per standard or class module. The Declare statements among the constant-count pool
// entries.
void RecoverModuleDeclares(RunContext& ctx, std::uint32_t objectInfoOffset);
void ListModuleProcedures(RunContext& ctx);
void ReadClassEvents(RunContext& ctx);
void ListClassProcedures(RunContext& ctx);

}  // namespace redere6
