#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "target/model/ProjectModel.h"
#include "target/run/RunContext.h"

namespace redere6 {

// The procedure passes: every method of an object walked as a procedure (P-code targets).
// Each reads the current object's ObjectInfo at ctx.ObjectInfoOffset.
void ListFormProcedures(RunContext& ctx);
void ListModuleProcedures(RunContext& ctx, std::size_t moduleIndex);
void ListClassProcedures(RunContext& ctx, std::size_t moduleIndex);
// Finds a class's Class_Initialize, Class_Terminate and Class_GetDataMember procedures.
void FindClassEvents(RunContext& ctx);

}  // namespace redere6
