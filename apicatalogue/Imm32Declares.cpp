// Generated: the imm32 Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function ImmInstallIME Lib \"imm32.dll\" Alias \"ImmInstallIMEA\" (ByVal lpszIMEFileName As String, "
     "ByVal lpszLayoutText As String) As Long",
     "ImmInstallIMEA"},
};
}  // namespace

std::span<const DeclareEntry> Imm32Declares() { return kEntries; }

}  // namespace redere6
