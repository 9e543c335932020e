// Generated: the version Declare statements, in the order the lookup searches them. Do not edit by
// hand. Parameter lists the catalogue does not fix were derived from the prototypes of the
// MinGW-w64 Windows headers (public domain) by the usual VB6 conventions: strings ByVal As String,
// handles, numbers and callbacks ByVal As Long, pointers to numbers ByRef As Long, pointers to
// records ByRef As the record, untyped pointers As Any, a POINT passed by value as two Longs; the few
// routines those headers lack were written from Windows' published documentation.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {R"~(Declare Function VerFindFile Lib "version.dll" Alias "VerFindFileA" (ByVal uFlags As Long, ByVal szFileName As String, ByVal szWinDir As String, ByVal szAppDir As String, ByVal szCurDir As String, lpuCurDirLen As Long, ByVal szDestDir As String, lpuDestDirLen As Long) As Long)~",
     "VerFindFileA"},
    {R"~(Declare Function VerInstallFile Lib "version.dll" Alias "VerInstallFileA" (ByVal uFlags As Long, ByVal szSrcFileName As String, ByVal szDestFileName As String, ByVal szSrcDir As String, ByVal szDestDir As String, ByVal szCurDir As String, ByVal szTmpFile As String, lpuTmpFileLen As Long) As Long)~",
     "VerInstallFileA"},
    {R"~(Declare Function GetFileVersionInfoSize Lib "version.dll" Alias "GetFileVersionInfoSizeA" (ByVal lptstrFilename As String, lpdwHandle As Long) As Long)~",
     "GetFileVersionInfoSizeA"},
    {R"~(Declare Function GetFileVersionInfo Lib "version.dll"  Alias )~", "GetFileVersionInfo"},
    {R"~(Declare Function VerQueryValue Lib "version.dll" Alias "VerQueryValue" (pBlock As Any, ByVal lpSubBlock As String, lplpBuffer As Long, puLen As Long) As Long)~",
     "VerQueryValue"},
};
}  // namespace

std::span<const DeclareEntry> VersionDeclares() { return kEntries; }

}  // namespace redere6
