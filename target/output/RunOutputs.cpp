/*
 * Provides three shared pieces of a run's output. One is the single wording of a library wait.
 * Another is the application-type name table, indexed by project type. The last two are steps over
 * the run's lists: hooking them to an output budget, and closing Object Details and both pools
 * with a blank line.
 */
#include "target/output/RunOutputs.h"

namespace redere6 {

// Seconds and Deadline print as plain integers: Program "A.qvk", Control "tab(2)", 12 and 60 give
// "Waiting for A.qvk (tab(2)): 12 of 60 s".
std::string LibraryWaitText(const LibraryWait& wait) {
    return "Waiting for " + wait.Program + " (" + wait.Control + "): " + std::to_string(wait.Seconds) + " of " +
           std::to_string(wait.Deadline) + " s";
}

// The function-local static is built on the first call and returned by reference; the empty entry
// keeps each later name at its project type's index.
const std::array<std::string, 14>& AppTypeNames() {
    static const std::array<std::string, 14> names{"Unknown Application Type",
                                                   "Standard EXE",
                                                   "ActiveX EXE",
                                                   "ActiveX DLL",
                                                   "ActiveX Control",
                                                   "VB Application Wizard",
                                                   "VB Wizard Manager",
                                                   "Data Project",
                                                   "",
                                                   "IIS Application",
                                                   "ActiveX Document Dll",
                                                   "Activex Document EXE",
                                                   "DHTML Application",
                                                   "VB Enterprise Edition Controls"};
    return names;
}

// Each list, including every composite file's lines, gets the same budget, null or not; only a
// non-null budget is pointed at Object Details.
void RunOutputs::Meter(OutputBudget* budget) {
    for (OutputList* list : {&ObjectDetails, &ImageNames, &CompositeFileList}) list->Meter(budget);
    for (SourceList& file : CompositeFiles) file.Lines.Meter(budget);
    if (budget) budget->NoticeTo(&ObjectDetails);
}

// The pools take the line through AddUnsorted, so it is added at the end rather than placed among
// the names.
void EndPoolsWithBlankLine(RunOutputs& outputs) {
    outputs.ObjectDetails.Add(" ");
    outputs.ObjectDetails.SelectLast();
    for (SortedOutputList* pool : {&outputs.ObjectPool, &outputs.ExternalsPool}) {
        pool->AddUnsorted(" ");
        pool->SelectLast();
    }
}

}  // namespace redere6
