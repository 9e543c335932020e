// Generated: the lz32 Declare statements, in the order the lookup searches them. Do not edit by
// hand. Parameter lists the catalogue does not fix were derived from the prototypes of the
// MinGW-w64 Windows headers (public domain) by the usual VB6 conventions: strings ByVal As String,
// handles, numbers and callbacks ByVal As Long, pointers to numbers ByRef As Long, pointers to
// records ByRef As the record, untyped pointers As Any, a POINT passed by value as two Longs; the few
// routines those headers lack were written from Windows' published documentation.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {R"~(Declare Function LZCopy Lib "lz32.dll" Alias "LZCopy" (ByVal hfSource As Long, ByVal hfDest As Long) As Long)~",
     "LZCopy"},
    {R"~(Declare Function LZInit Lib "lz32.dll" Alias "LZInit" (ByVal nParam1 As Long) As Long)~", "LZInit"},
    {R"~(Declare Function GetExpandedName Lib "lz32.dll" Alias "GetExpandedNameA" (ByVal lpszParam1 As String, ByVal lpszParam2 As String) As Long)~",
     "GetExpandedNameA"},
    {R"~(Declare Function LZOpenFile Lib "lz32.dll" Alias "LZOpenFileA" (ByVal lpszParam1 As String, pOfstruct As OFSTRUCT, ByVal wParam3 As Integer) As Long)~",
     "LZOpenFileA"},
    {R"~(Declare Function LZSeek Lib "lz32.dll" Alias "LZSeek" (ByVal nParam1 As Long, ByVal lParam2 As Long, ByVal nParam3 As Long) As Long)~",
     "LZSeek"},
    {R"~(Declare Function LZRead Lib "lz32.dll" Alias "LZRead" (ByVal nParam1 As Long, ByVal lpszParam2 As String, ByVal nParam3 As Long) As Long)~",
     "LZRead"},
    {R"~(Declare Sub LZClose Lib "lz32.dll" Alias "LZClose" (ByVal nParam1 As Long))~", "LZClose"},
    {R"~(Declare Function CopyLZFile Lib "lz32" Alias "CopyLZFile" (ByVal n1 As Long, ByVal n2 As Long) As Long)~",
     "CopyLZFile"},
    {R"~(Declare Function LZStart Lib "lz32" Alias "LZStart" () As Long)~", "LZStart"},
    {R"~(Declare Sub LZDone Lib "lz32" Alias "LZDone" ())~", "LZDone"},
};
}  // namespace

std::span<const DeclareEntry> Lz32Declares() { return kEntries; }

}  // namespace redere6
