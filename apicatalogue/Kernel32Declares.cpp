// Generated: the kernel32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" (Destination As Any, Source As Any, ByVal Length "
     "As Long)",
     "RtlMoveMemory"},
};
}  // namespace

std::span<const DeclareEntry> Kernel32Declares() { return kEntries; }

}  // namespace redere6
