// Generated: the shell32 Declare statements, in the order the lookup searches them. Do not edit by
// hand. Parameter lists the catalogue does not fix were derived from the prototypes of the
// MinGW-w64 Windows headers (public domain) by the usual VB6 conventions: strings ByVal As String,
// handles, numbers and callbacks ByVal As Long, pointers to numbers ByRef As Long, pointers to
// records ByRef As the record, untyped pointers As Any, a POINT passed by value as two Longs; the few
// routines those headers lack were written from Windows' published documentation.
#include "apicatalogue/DeclareCatalogue.h"

namespace redere6 {

namespace {
constexpr DeclareEntry kEntries[] = {
    {R"~(Declare Function DragQueryFile Lib "shell32.dll" Alias "DragQueryFileA" (ByVal HDROP As Long, ByVal UINT As Long, ByVal lpStr As String, ByVal ch As Long) As Long)~",
     "DragQueryFileA"},
    {R"~(Declare Function DragQueryPoint Lib "shell32.dll" Alias "DragQueryPoint" (ByVal hDrop As Long, ppt As POINTAPI) As Long)~",
     "DragQueryPoint"},
    {R"~(Declare Sub DragFinish Lib "shell32.dll" Alias "DragFinish" (ByVal hDrop As Long))~", "DragFinish"},
    {R"~(Declare Sub DragAcceptFiles Lib "shell32.dll" Alias "DragAcceptFiles" (ByVal hWnd As Long, ByVal fAccept As Long))~",
     "DragAcceptFiles"},
    {R"~(Declare Function ShellExecute Lib "shell32.dll" Alias "ShellExecuteA" (ByVal hwnd As Long, ByVal lpOperation As String, ByVal lpFile As String, ByVal lpParameters As String, ByVal lpDirectory As String, ByVal nShowCmd As Long) As Long)~",
     "ShellExecuteA"},
    {R"~(Declare Function FindExecutable Lib "shell32.dll" Alias "FindExecutableA" (ByVal lpFile As String, ByVal lpDirectory As String, ByVal lpResult As String) As Long)~",
     "FindExecutableA"},
    {R"~(Declare Function ShellAbout Lib "shell32.dll" Alias "ShellAboutA" (ByVal hWnd As Long, ByVal szApp As String, ByVal szOtherStuff As String, ByVal hIcon As Long) As Long)~",
     "ShellAboutA"},
    {R"~(Declare Function DuplicateIcon Lib "shell32.dll" Alias "DuplicateIcon" (ByVal hInst As Long, ByVal hIcon As Long) As Long)~",
     "DuplicateIcon"},
    {R"~(Declare Function ExtractAssociatedIcon Lib "shell32.dll" Alias "ExtractAssociateIconA" (ByVal hInst As Long, ByVal lpIconPath As String, lpiIcon As Long) As Long)~",
     "ExtractAssociateIconA"},
    {R"~(Declare Function ExtractIcon Lib "shell32.dll" Alias "ExtractIconA" (ByVal hInst As Long, ByVal pszExeFileName As String, ByVal nIconIndex As Long) As Long)~",
     "ExtractIconA"},
    {R"~(Declare Function SHAppBarMessage Lib "shell32.dll" Alias "SHAppBarMessage" (ByVal dwMessage As Long, pData As APPBARDATA) As Long)~",
     "SHAppBarMessage"},
    {R"~(Declare Function DoEnvironmentSubst Lib "shell32.dll" Alias "DoEnvironmentSubstA" (ByVal pszSrc As String, ByVal cchSrc As Long) As Long)~",
     "DoEnvironmentSubstA"},
    {R"~(Declare Function FindEnvironmentString Lib "shell32.dll" Alias "FindEnvironmentStringA" (ByVal szEnvVar As String) As String)~",
     "FindEnvironmentStringA"},
    {R"~(Declare Function ExtractIconEx Lib "shell32.dll" Alias "ExtractIconExA" (ByVal lpszFile As String, ByVal nIconIndex As Long, phiconLarge As Long, phiconSmall As Long, ByVal nIcons As Long) As Long)~",
     "ExtractIconExA"},
    {R"~(Declare Function SHFileOperation Lib "shell32.dll" Alias "SHFileOperationA" (lpFileOp As SHFILEOPSTRUCT) As Long)~",
     "SHFileOperationA"},
    {R"~(Declare Sub SHFreeNameMappings Lib "shell32.dll" Alias "SHFreeNameMappings" (ByVal hNameMappings As Long))~",
     "SHFreeNameMappings"},
    {R"~(Declare Sub WinExecError Lib "shell32.dll" Alias "WinExecErrorA" (ByVal hwnd As Long, ByVal nError As Long, ByVal lpstrFileName As String, ByVal lpstrTitle As String))~",
     "WinExecErrorA"},
    {R"~(Declare Function Shell_NotifyIcon Lib "shell32.dll" Alias "Shell_NotifyIconA" (ByVal dwMessage As Long, lpData As NOTIFYICONDATA) As Long)~",
     "Shell_NotifyIconA"},
    {R"~(Declare Function SHGetFileInfo Lib "shell32.dll" Alias "SHGetFileInfoA" (ByVal pszPath As String, ByVal dwFileAttributes As Long, psfi As SHFILEINFO, ByVal cbFileInfo As Long, ByVal uFlags As Long) As Long)~",
     "SHGetFileInfoA"},
    {R"~(Declare Function SHGetNewLinkInfo Lib "shell32.dll" Alias "SHGetNewLinkInfoA" (ByVal pszLinkTo As String, ByVal pszDir As String, ByVal pszName As String, pfMustCopy As Long, ByVal uFlags As Long) As Long)~",
     "SHGetNewLinkInfoA"},
    {R"~(Declare Function CommandLineToArgv Lib "shell32" Alias "CommandLineToArgvW" (ByVal lpCmdLine As String, pNumArgs As Integer) As Long)~",
     "CommandLineToArgvW"},
};
}  // namespace

std::span<const DeclareEntry> Shell32Declares() { return kEntries; }

}  // namespace redere6
