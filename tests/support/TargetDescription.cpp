#include "tests/support/TargetDescription.h"

namespace testsupport {

// What a small VB6 P-code program imports from its run time: engines and event-sink
// helpers by name, a few rtc routines by ordinal, and ThunRTMain, which the entry calls.
std::vector<ImportedFunction> DefaultRuntimeImports() {
    return {ImportedFunction::ByName("MethCallEngine"),
            ImportedFunction::ByOrdinal(593),
            ImportedFunction::ByOrdinal(594),
            ImportedFunction::ByOrdinal(595),
            ImportedFunction::ByName("EVENT_SINK_AddRef"),
            ImportedFunction::ByName("DllFunctionCall"),
            ImportedFunction::ByName("EVENT_SINK_Release"),
            ImportedFunction::ByName("EVENT_SINK_QueryInterface"),
            ImportedFunction::ByName("__vbaExceptHandler"),
            ImportedFunction::ByName("ProcCallEngine"),
            ImportedFunction::ByName("ThunRTMain")};
}

}  // namespace testsupport
