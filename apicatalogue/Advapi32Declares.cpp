// Generated: the advapi32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function ClearEventLog Lib \"advapi32.dll\" Alias \"ClearEventLogA\" (ByVal hEventLog As Long, ByVal "
     "lpBackupFileName As String) As Long",
     "ClearEventLogA"},
};
}  // namespace

std::span<const DeclareEntry> Advapi32Declares() { return kEntries; }

}  // namespace redere6
