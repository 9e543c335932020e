// Generated: the version Declare statements, in lookup order.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {"Declare Function VerFindFile Lib \"version.dll\" Alias \"VerFindFileA\" (ByVal uFlags As Long, ByVal szFileName "
     "As String, ByVal szWinDir As String, ByVal szAppDir As String, ByVal szCurDir As String, lpuCurDirLen As Long, "
     "ByVal szDestDir As String, lpuDestDirLen As Long) As Long",
     "VerFindFileA"},
};
}  // namespace

std::span<const DeclareEntry> VersionDeclares() { return kEntries; }

}  // namespace redere6
