// Generated: the mpr Declare statements, in the order the lookup searches them. Do not edit by
// hand. Parameter lists the catalogue does not fix were derived from the prototypes of the
// MinGW-w64 Windows headers (public domain) by the usual VB6 conventions: strings ByVal As String,
// handles, numbers and callbacks ByVal As Long, pointers to numbers ByRef As Long, pointers to
// records ByRef As the record, untyped pointers As Any, a POINT passed by value as two Longs; the few
// routines those headers lack were written from Windows' published documentation.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {R"~(Declare Function WNetAddConnection Lib "mpr.dll" Alias "WNetAddConnectionA" (ByVal lpszNetPath As String, ByVal lpszPassword As String, ByVal lpszLocalName As String) As Long)~",
     "WNetAddConnectionA"},
    {R"~(Declare Function WNetAddConnection2 Lib "mpr.dll" Alias "WNetAddConnection2A" (lpNetResource As NETRESOURCE, ByVal lpPassword As String, ByVal lpUserName As String, ByVal dwFlags As Long) As Long)~",
     "WNetAddConnection2A"},
    {R"~(Declare Function WNetCancelConnection Lib "mpr.dll" Alias "WNetCancelConnectionA" (ByVal lpName As String, ByVal fForce As Long) As Long)~",
     "WNetCancelConnectionA"},
    {R"~(Declare Function WNetCancelConnection2 Lib "mpr.dll" Alias "WNetCancelConnection2A" (ByVal lpName As String, ByVal dwFlags As Long, ByVal fForce As Long) As Long)~",
     "WNetCancelConnection2A"},
    {R"~(Declare Function WNetGetConnection Lib "mpr.dll" Alias "WNetGetConnectionA" (ByVal lpLocalName As String, ByVal lpRemoteName As String, lpnLength As Long) As Long)~",
     "WNetGetConnectionA"},
    {R"~(Declare Function WNetOpenEnum Lib "mpr.dll" Alias "WNetOpenEnumA" (ByVal dwScope As Long, ByVal dwType As Long, ByVal dwUsage As Long, lpNetResource As NETRESOURCE, lphEnum As Long) As Long)~",
     "WNetOpenEnumA"},
    {R"~(Declare Function WNetEnumResource Lib "mpr.dll" Alias "WNetEnumResourceA" (ByVal hEnum As Long, lpcCount As Long, lpBuffer As Any, lpBufferSize As Long) As Long)~",
     "WNetEnumResourceA"},
    {R"~(Declare Function WNetCloseEnum Lib "mpr.dll" Alias "WNetCloseEnum" (ByVal hEnum As Long) As Long)~",
     "WNetCloseEnum"},
    {R"~(Declare Function WNetGetUser Lib "mpr.dll" Alias "WNetGetUserA" (ByVal lpName As String, ByVal lpUserName As String, lpnLength As Long) As Long)~",
     "WNetGetUserA"},
    {R"~(Declare Function WNetConnectionDialog Lib "mpr.dll" Alias "WNetConnectionDialog" (ByVal hwnd As Long, ByVal dwType As Long) As Long)~",
     "WNetConnectionDialog"},
    {R"~(Declare Function WNetDisconnectDialog Lib "mpr.dll" Alias "WNetDisconnectDialog" (ByVal hwnd As Long, ByVal dwType As Long) As Long)~",
     "WNetDisconnectDialog"},
    {R"~(Declare Function WNetGetLastError Lib "mpr.dll" Alias "WNetGetLastErrorA" (lpError As Long, ByVal lpErrorBuf As String, ByVal nErrorBufSize As Long, ByVal lpNameBuf As String, ByVal nNameBufSize As Long) As Long)~",
     "WNetGetLastErrorA"},
    {R"~(Declare Function WNetAddConnection2 Lib "mpr.dll" Alias "WNetAddConnection2A" (lpNetResource As NETRESOURCE, ByVal lpPassword As String, ByVal lpUserName As String, ByVal dwFlags As Long) As Long)~",
     "WNetAddConnection2A"},
    {R"~(Declare Function WNetOpenEnum Lib "mpr.dll" Alias "WNetOpenEnumA" (ByVal dwScope As Long, ByVal dwType As Long, ByVal dwUsage As Long, lpNetResource As NETRESOURCE, lphEnum As Long) As Long)~",
     "WNetOpenEnumA"},
    {R"~(Declare Function WNetEnumResource Lib "mpr.dll" Alias "WNetEnumResourceA" (ByVal hEnum As Long, lpcCount As Long, lpBuffer As Any, lpBufferSize As Long) As Long)~",
     "WNetEnumResourceA"},
    {R"~(Declare Function WNetCloseEnum Lib "mpr.dll" (ByVal hEnum As Long) As Long)~", "WNetCloseEnum"},
    {R"~(Declare Function WNetGetUniversalName Lib "mpr" Alias "WNetGetUniversalNameA" (ByVal lpLocalPath As String, ByVal dwInfoLevel As Long, lpBuffer As Any, lpBufferSize As Long) As Long)~",
     "WNetGetUniversalNameA"},
};
}  // namespace

std::span<const DeclareEntry> MprDeclares() { return kEntries; }

}  // namespace redere6
