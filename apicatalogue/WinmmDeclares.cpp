// Generated: the winmm Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function mixerGetNumDevs Lib \"winmm.dll\" Alias \"mixerGetNumDevs\" () As Long", "mixerGetNumDevs"},
};
}  // namespace

std::span<const DeclareEntry> WinmmDeclares() { return kEntries; }

}  // namespace redere6
