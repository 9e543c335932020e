// The catalogued Declare statements that must stand byte for byte: the rows that show each catalogue's
// irregularities, and the odd spellings and blanks that nobody may tidy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "tests/DeclareStatementParts.h"

using namespace declareparts;
using namespace redere6;

namespace {

// One pinned catalogue row: the accessor that yields the catalogue, the entry's zero-based
// position in it, and the exact text that entry must hold.
struct ExactRow {
    // This is called rather than stored as entries, so each test rebuilds the catalogue through
    // it, as row.Table() does below.
    EntriesOf Table;
    // The position is checked against the catalogue's size before indexing, so a position past the
    // end fails instead of reading beyond the entries.
    std::size_t Index;
    // Raw string literals with the ~ delimiter keep the quotes, doubled blanks and trailing blanks
    // exactly. For example, Advapi32 row 93 keeps the blank after "By Value.".
    std::string_view Statement;
};

// The first entry of every catalogue and each entry that departs from the regular form, as raw strings.
const ExactRow kExactRows[] = {
    {Advapi32Declares, 0,
     R"~(Declare Function ClearEventLog Lib "advapi32.dll" Alias "ClearEventLogA" (ByVal hEventLog As Long, ByVal lpBackupFileName As String) As Long)~"},
    {Advapi32Declares, 25,
     R"~(Declare Function ObjectOpenAuditAlarm Lib "kernel32" Alias "ObjectOpenAuditAlarmA" (ByVal SubsystemName As String, HandleId As Any, ByVal ObjectTypeName As String, ByVal ObjectName As String, pSecurityDescriptor As SECURITY_DESCRIPTOR, ByVal ClientToken As Long, ByVal DesiredAccess As Long, ByVal GrantedAccess As Long, Privileges As PRIVILEGE_SET, ByVal ObjectCreation As Long, ByVal AccessGranted As Long, ByVal GenerateOnClose As Long) As Long)~"},
    {Advapi32Declares, 93,
     R"~(Declare Function RegQueryValueEx Lib "advapi32.dll" Alias "RegQueryValueExA" (ByVal hKey As Long, ByVal lpValueName As String, ByVal lpReserved As Long, lpType As Long, lpData As Any, lpcbData As Long) As Long         ' Note that if you declare the lpData parameter as String, you must pass it By Value. )~"},
    {Advapi32Declares, 99,
     R"~(Declare Function RegSetValueEx Lib "advapi32.dll" Alias "RegSetValueExA" (ByVal hKey As Long, ByVal lpValueName As String, ByVal Reserved As Long, ByVal dwType As Long, lpData As Any, ByVal cbData As Long) As Long         ' Note that if you declare the lpData parameter as String, you must pass it By Value.)~"},
    {Advapi32Declares, 127,
     R"~(Declare Function SetServiceBits Lib "advapi32" Alias "SetServiceBits" (ByVal hServiceStatus As Long, ByVal dwServiceBits As Long, ByVal bSetBitsOn As Boolean, ByVal bUpdateImmediately As Boolean) As Long)~"},
    {Advapi32Declares, 128,
     R"~(Declare Function IsTextUnicode Lib "advapi32" Alias "IsTextUnicode" (lpBuffer As Any, ByVal cb As Long, lpi As Long) As Long)~"},
    {Advapi32Declares, 129,
     R"~(Declare Function NotifyChangeEventLog Lib "advapi32" Alias "NotifyChangeEventLog" (ByVal hEventLog As Long, ByVal hEvent As Long) As Long)~"},
    {Advapi32Declares, 130,
     R"~(Declare Function SetThreadToken Lib "advapi32" Alias "SetThreadToken" (Thread As Long, ByVal Token As Long) As Long)~"},
    {Advapi32Declares, 132,
     R"~(Declare Function GetUserNameW Lib "advapi32.dll" (lpBuffer As Byte, nSize As Long) As Long)~"},
    {Advapi32Declares, 133,
     R"~(Declare Function OpenProcessToken Lib "advapi32.dll" (ByVal ProcessHandle As Long, ByVal DesiredAccess As Long, TokenHandle As Long) As Long)~"},
    {Advapi32Declares, 134,
     R"~(Declare Function GetTokenInformation Lib "advapi32.dll" (ByVal TokenHandle As Long, ByVal TokenInformationClass As Long, TokenInformation As Any, ByVal TokenInformationLength As Long, ReturnLength As Long) As Long)~"},
    {Advapi32Declares, 135,
     R"~(Declare Function LookupAccountSid Lib "advapi32.dll" Alias "LookupAccountSidW" (ByVal lpSystemName As Any, Sid As Any, Name As Any, cbName As Long, ReferencedDomainName As Any, cbReferencedDomainName As Long, peUse As Integer) As Long)~"},
    {Comdlg32Declares, 0,
     R"~(Declare Function GetOpenFileName Lib "comdlg32.dll" Alias "GetOpenFileNameA" (pOpenfilename As OPENFILENAME) As Long)~"},
    {Comdlg32Declares, 4,
     R"~(Declare Function FindText Lib "comdlg32.dll" Alias "FindTextA" (pFindreplace As FINDREPLACE) As Long)~"},
    {Gdi32Declares, 0,
     R"~(Declare Function AddFontResource Lib "gdi32" Alias "AddFontResourceA" (ByVal lpFileName As String) As Long)~"},
    {Gdi32Declares, 39,
     R"~(Declare Function DeviceCapabilities Lib "winspool.drv" Alias "DeviceCapabilitiesA" (ByVal lpDeviceName As String, ByVal lpPort As String, ByVal iIndex As Long, ByVal lpOutput As String, lpDevMode As DEVMODE) As Long)~"},
    {Gdi32Declares, 47,
     R"~(Declare Function ExtFloodFill Lib "gdi32" Alias "ExtFloodFill" (ByVal hdc As Long, ByVal x As Long, ByVal y As Long, ByVal crColor As Long, ByVal wFillType As Long) As Long)~"},
    {Gdi32Declares, 90, R"~(Declare Function GetTextCharacterExtra Lib "gdi32" (ByVal hdc As Long) As Long)~"},
    {Gdi32Declares, 154,
     R"~(Declare Function GetProcAddress Lib "kernel32" Alias "GetProcAddress" (ByVal hModule As Long, ByVal lpProcName As String) As Long)~"},
    {Gdi32Declares, 185, R"~(Declare Function EndDoc Lib "gdi32" Alias "EndDoc" (ByVal hdc As Long) As Long)~"},
    {Gdi32Declares, 242, R"~(Declare Function GetCharacterPlacement Lib "gdi32" Alias "GetCharacterPlacementA" (ByVal hdc As Long, ByVal lpsz As String, ByVal n1 As Long, ByVal n2 As Long, lpGcpResults As GCP_RESULTS, ByVal dw As Long) As Long)~"},
    {Gdi32Declares, 259, R"~(Declare Function EndDoc Lib "gdi32" Alias "EndDoc" (ByVal hDC As Long) As Long)~"},
    {Imm32Declares, 0,
     R"~(Declare Function ImmInstallIME Lib "imm32.dll" Alias "ImmInstallIMEA" (ByVal lpszIMEFileName As String, ByVal lpszLayoutText As String) As Long)~"},
    {Imm32Declares, 16,
     R"~(Declare Function ImmGetGuideLine Lib "imm32.dll" Alias "ImmGetGuideLineA" (ByVal himc As Long, ByVal dwIndex As Long, ByVal lpStr As String, ByVal dwBufLen As Long) As Long)~"},
    {Imm32Declares, 37,
     R"~(Declare Function ImmGetRegisterWordStyle Lib "imm32.dll" Alias "ImmGetRegisterWordStyleA" (ByVal hkl As Long, ByVal nItem As Long, lpStyleBuf As STYLEBUF) As Long)~"},
    {Kernel32Declares, 0,
     R"~(Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (Destination As Any, Source As Any, ByVal Length As Long))~"},
    {Kernel32Declares, 1, R"~(Declare Function GetCurrentTime Lib "kernel32" Alias "GetTickCount" () As Long)~"},
    {Kernel32Declares, 103,
     R"~(Declare Sub SetLastErrorEx Lib "user32" Alias "SetLastErrorEx" (ByVal dwErrCode As Long, ByVal dwType As Long))~"},
    {Kernel32Declares, 105,
     R"~(Declare Sub SetDebugErrorLevel Lib "user32" Alias "SetDebugErrorLevel" (ByVal dwLevel As Long))~"},
    {Kernel32Declares, 215,
     R"~(Declare Function Beep Lib "kernel32" Alias "Beep" (ByVal dwFreq As Long, ByVal dwDuration As Long) As Long)~"},
    {Kernel32Declares, 249,
     R"~(Declare Function lopen Lib "kernel32" Alias "_lopen" (ByVal lpPathName As String, ByVal iReadWrite As Long) As Long)~"},
    {Kernel32Declares, 250,
     R"~(Declare Function lclose Lib "kernel32" Alias "_lclose" (ByVal hFile As Long) As Long)~"},
    {Kernel32Declares, 251,
     R"~(Declare Function lcreat Lib "kernel32" Alias "_lcreat" (ByVal lpPathName As String, ByVal iAttribute As Long) As Long)~"},
    {Kernel32Declares, 252,
     R"~(Declare Function llseek Lib "kernel32" Alias "_llseek" (ByVal hFile As Long, ByVal lOffset As Long, ByVal iOrigin As Long) As Long)~"},
    {Kernel32Declares, 253,
     R"~(Declare Function lread Lib "kernel32" Alias "_lread" (ByVal hFile As Long, lpBuffer As Any, ByVal wBytes As Long) As Long)~"},
    {Kernel32Declares, 254,
     R"~(Declare Function lwrite Lib "kernel32" Alias "_lwrite" (ByVal hFile As Long, ByVal lpBuffer As String, ByVal wBytes As Long) As Long)~"},
    {Kernel32Declares, 255,
     R"~(Declare Function hread Lib "kernel32" Alias "_hread" (ByVal hFile As Long, lpBuffer As Any, ByVal lBytes As Long) As Long)~"},
    {Kernel32Declares, 256,
     R"~(Declare Function hwrite Lib "kernel32" Alias "_hwrite" (ByVal hFile As Long, ByVal lpBuffer As String, ByVal lBytes As Long) As Long)~"},
    {Kernel32Declares, 281,
     R"~(Declare Function LookupAccountSid Lib "advapi32.dll" Alias "LookupAccountSidA" (ByVal lpSystemName As String, Sid As Any, ByVal name As String, cbName As Long, ByVal ReferencedDomainName As String, cbReferencedDomainName As Long, peUse As Integer) As Long)~"},
    {Kernel32Declares, 282,
     R"~(Declare Function LookupAccountName Lib "advapi32.dll" Alias "LookupAccountNameA" (ByVal lpSystemName As String, ByVal lpAccountName As String, Sid As Long, cbSid As Long, ByVal ReferencedDomainName As String, cbReferencedDomainName As Long, peUse As Integer) As Long)~"},
    {Kernel32Declares, 283,
     R"~(Declare Function LookupPrivilegeValue Lib "advapi32.dll" Alias "LookupPrivilegeValueA" (ByVal lpSystemName As String, ByVal lpName As String, lpLuid As LARGE_INTEGER) As Long)~"},
    {Kernel32Declares, 284,
     R"~(Declare Function LookupPrivilegeName Lib "advapi32.dll" Alias "LookupPrivilegeNameA" (ByVal lpSystemName As String, lpLuid As LARGE_INTEGER, ByVal lpName As String, cbName As Long) As Long)~"},
    {Kernel32Declares, 285,
     R"~(Declare Function LookupPrivilegeDisplayName Lib "advapi32.dll" Alias "LookupPrivilegeDisplayNameA" (ByVal lpSystemName As String, ByVal lpName As String, ByVal lpDisplayName As String, cbDisplayName As Long, lpLanguageID As Long) As Long)~"},
    {Kernel32Declares, 286,
     R"~(Declare Function AllocateLocallyUniqueId Lib "advapi32.dll" Alias "AllocateLocallyUniqueId" (Luid As LARGE_INTEGER) As Long)~"},
    {Kernel32Declares, 289,
     R"~(Declare Function GetUserName Lib "advapi32.dll" Alias "GetUserNameA" (ByVal lpBuffer As String, nSize As Long) As Long)~"},
    {Kernel32Declares, 311,
     R"~(Declare Function EnumTimeFormats Lib "KERNEL32" Alias "EnumTimeFormats" (ByVal lpTimeFmtEnumProc As Long, ByVal Locale As Long, ByVal dwFlags As Long) As Long)~"},
    {Kernel32Declares, 312,
     R"~(Declare Function EnumDateFormats Lib "KERNEL32" Alias "EnumDateFormats" (ByVal lpDateFmtEnumProc As Long, ByVal Locale As Long, ByVal dwFlags As Long) As Long)~"},
    {Kernel32Declares, 313,
     R"~(Declare Function IsValidLocale Lib "KERNEL32" Alias "IsValidLocale" (ByVal Locale As Long, ByVal dwFlags As Long) As Long)~"},
    {Kernel32Declares, 314,
     R"~(Declare Function ConvertDefaultLocale Lib "KERNEL32" Alias "ConvertDefaultLocale" (ByVal Locale As Long) As Long)~"},
    {Kernel32Declares, 315, R"~(Declare Function GetThreadLocale Lib "KERNEL32" Alias "GetThreadLocale" () As Long)~"},
    {Kernel32Declares, 316,
     R"~(Declare Function EnumSystemLocales Lib "KERNEL32" Alias "EnumSystemLocales" (ByVal lpLocaleEnumProc As Long, ByVal dwFlags As Long) As Long)~"},
    {Kernel32Declares, 317,
     R"~(Declare Function EnumSystemCodePages Lib "KERNEL32" Alias "EnumSystemCodePages" (ByVal lpCodePageEnumProc As Long, ByVal dwFlags As Long) As Long)~"},
    {Kernel32Declares, 392,
     R"~(Declare Sub ZeroMemory Lib "KERNEL32" Alias "RtlMoveMemory"  (dest As Any, ByVal numBytes As Long))~"},
    {Kernel32Declares, 413,
     R"~(Declare Function GetComputerName Lib "kernel32" Alias "GetComputerNameA" (ByVal lpBuffer As String, nSize As Long) As Long)~"},
    {Kernel32Declares, 414,
     R"~(Declare Function GetComputerNameW Lib "kernel32" (lpBuffer As Any, nSize As Long) As Long)~"},
    {Kernel32Declares, 415, R"~(Declare Function GetCurrentProcess Lib "kernel32" () As Long)~"},
    {Lz32Declares, 0,
     R"~(Declare Function LZCopy Lib "lz32.dll" Alias "LZCopy" (ByVal hfSource As Long, ByVal hfDest As Long) As Long)~"},
    {Lz32Declares, 7,
     R"~(Declare Function CopyLZFile Lib "lz32" Alias "CopyLZFile" (ByVal n1 As Long, ByVal n2 As Long) As Long)~"},
    {Lz32Declares, 8, R"~(Declare Function LZStart Lib "lz32" Alias "LZStart" () As Long)~"},
    {Lz32Declares, 9, R"~(Declare Sub LZDone Lib "lz32" Alias "LZDone" ())~"},
    {MprDeclares, 0,
     R"~(Declare Function WNetAddConnection Lib "mpr.dll" Alias "WNetAddConnectionA" (ByVal lpszNetPath As String, ByVal lpszPassword As String, ByVal lpszLocalName As String) As Long)~"},
    {MprDeclares, 15, R"~(Declare Function WNetCloseEnum Lib "mpr.dll" (ByVal hEnum As Long) As Long)~"},
    {MprDeclares, 16,
     R"~(Declare Function WNetGetUniversalName Lib "mpr" Alias "WNetGetUniversalNameA" (ByVal lpLocalPath As String, ByVal dwInfoLevel As Long, lpBuffer As Any, lpBufferSize As Long) As Long)~"},
    {Netapi32Declares, 0, R"~(Declare Function Netbios Lib "netapi32.dll" Alias "Netbios" (pncb As NCB) As Byte)~"},
    {Netapi32Declares, 1,
     R"~(Declare Function NetUserChangePassword Lib "Netapi32.dll" (Domain As Any, User As Any, OldPass As Byte, NewPass As Byte) As Long)~"},
    {Netapi32Declares, 2,
     R"~(Declare Function NetUserGetInfo Lib "Netapi32.dll" (lpServer As Any, UserName As Byte, ByVal Level As Long, lpBuffer As Long) As Long)~"},
    {Netapi32Declares, 3,
     R"~(Declare Function NetUserGetGroups Lib "Netapi32.dll" (lpServer As Any, UserName As Byte, ByVal Level As Long, lpBuffer As Long, ByVal PrefMaxLen As Long, lpEntriesRead As Long, lpTotalEntries As Long) As Long)~"},
    {Netapi32Declares, 4,
     R"~(Declare Function NetUserGetLocalGroups Lib "Netapi32.dll" (lpServer As Any, UserName As Byte, ByVal Level As Long, ByVal Flags As Long, lpBuffer As Long, ByVal MaxLen As Long, lpEntriesRead As Long, lpTotalEntries As Long) As Long)~"},
    {Netapi32Declares, 5,
     R"~(Declare Function NetUserAdd Lib "netapi32" (lpServer As Any, ByVal Level As Long, lpUser As USER_INFO_3_API, lpError As Long) As Long)~"},
    {Netapi32Declares, 6,
     R"~(Declare Function NetWkstaGetInfo Lib "Netapi32.dll" (lpServer As Any, ByVal Level As Long, lpBuffer As Any) As Long)~"},
    {Netapi32Declares, 7,
     R"~(Declare Function NetWkstaUserGetInfo Lib "Netapi32.dll" (ByVal reserved As Any, ByVal Level As Long, lpBuffer As Any) As Long)~"},
    {Netapi32Declares, 8, R"~(Declare Function NetApiBufferFree Lib "Netapi32.dll" (ByVal lpBuffer As Long) As Long)~"},
    {Netapi32Declares, 9,
     R"~(Declare Function NetRemoteTOD Lib "Netapi32.dll" (yServer As Any, pBuffer As Long) As Long)~"},
    {Netapi32Declares, 10,
     R"~(Declare Function NetLocalGroupDelMembers Lib "netapi32.dll" (ByVal psServer As Long, ByVal psLocalGroup As Long, ByVal lLevel As Long, uMember As LOCALGROUP_MEMBERS_INFO_0, ByVal lMemberCount As Long) As Long)~"},
    {Netapi32Declares, 11,
     R"~(Declare Function NetLocalGroupGetMembers Lib "netapi32.dll" (ByVal psServer As Long, ByVal psLocalGroup As Long, ByVal lLevel As Long, pBuffer As Long, ByVal lMaxLength As Long, plEntriesRead As Long, plTotalEntries As Long, phResume As Long) As Long)~"},
    {Shell32Declares, 0,
     R"~(Declare Function DragQueryFile Lib "shell32.dll" Alias "DragQueryFileA" (ByVal HDROP As Long, ByVal UINT As Long, ByVal lpStr As String, ByVal ch As Long) As Long)~"},
    {Shell32Declares, 8,
     R"~(Declare Function ExtractAssociatedIcon Lib "shell32.dll" Alias "ExtractAssociateIconA" (ByVal hInst As Long, ByVal lpIconPath As String, lpiIcon As Long) As Long)~"},
    {Shell32Declares, 14,
     R"~(Declare Function SHFileOperation Lib "shell32.dll" Alias "SHFileOperationA" (lpFileOp As SHFILEOPSTRUCT) As Long)~"},
    {Shell32Declares, 17,
     R"~(Declare Function Shell_NotifyIcon Lib "shell32.dll" Alias "Shell_NotifyIconA" (ByVal dwMessage As Long, lpData As NOTIFYICONDATA) As Long)~"},
    {Shell32Declares, 20,
     R"~(Declare Function CommandLineToArgv Lib "shell32" Alias "CommandLineToArgvW" (ByVal lpCmdLine As String, pNumArgs As Integer) As Long)~"},
    {User32Declares, 0,
     R"~(Declare Function LoadKeyboardLayout Lib "user32" Alias "LoadKeyboardLayoutA" (ByVal pwszKLID As String, ByVal flags As Long) As Long)~"},
    {User32Declares, 32,
     R"~(Declare Sub PostQuitMessage Lib "user32" Alias "PostQuitMessage" (ByVal nExitCode As Long))~"},
    {User32Declares, 67,
     R"~(Declare Function CheckDlgButton Lib "user32" Alias "CheckDLGButtonA" (ByVal hDlg As Long, ByVal nIDButton As Long, ByVal wCheck As Long) As Long)~"},
    {User32Declares, 230,
     R"~(Declare Function ChildWindowFromPoint Lib "user32" Alias "ChildWindowFromPoint" (ByVal hWnd As Long, ByVal xPoint As Long, ByVal yPoint As Long) As Long)~"},
    {User32Declares, 262,
     R"~(Declare Function GetNextWindow Lib "user32" Alias "GetWindow" (ByVal hwnd As Long, ByVal wFlag As Long) As Long)~"},
    {User32Declares, 333,
     R"~(Declare Function ChildWindowFromPoint Lib "user32" Alias "ChildWindowFromPoint" (ByVal hWndParent As Long, ByVal pt As POINTAPI) As Long)~"},
    {User32Declares, 358,
     R"~(Declare Function EnumWindows Lib "user32" (ByVal lpEnumFunc As Long, ByVal lParam As Long) As Long)~"},
    {VersionDeclares, 0,
     R"~(Declare Function VerFindFile Lib "version.dll" Alias "VerFindFileA" (ByVal uFlags As Long, ByVal szFileName As String, ByVal szWinDir As String, ByVal szAppDir As String, ByVal szCurDir As String, lpuCurDirLen As Long, ByVal szDestDir As String, lpuDestDirLen As Long) As Long)~"},
    {VersionDeclares, 1,
     R"~(Declare Function VerInstallFile Lib "version.dll" Alias "VerInstallFileA" (ByVal uFlags As Long, ByVal szSrcFileName As String, ByVal szDestFileName As String, ByVal szSrcDir As String, ByVal szDestDir As String, ByVal szCurDir As String, ByVal szTmpFile As String, lpuTmpFileLen As Long) As Long)~"},
    {VersionDeclares, 3, R"~(Declare Function GetFileVersionInfo Lib "version.dll"  Alias )~"},
    {WinmmDeclares, 0, R"~(Declare Function mixerGetNumDevs Lib "winmm.dll" Alias "mixerGetNumDevs" () As Long)~"},
    {WinmmDeclares, 108, R"~(Declare Function joyGetNumDevs Lib "winmm.dll" Alias "joyGetNumDev" () As Long)~"},
    {WinmmDeclares, 136,
     R"~(Declare Function mciGetYieldProc Lib "winmm" Alias "mciGetYieldProc" (ByVal mciId As Long, pdwYieldData As Long) As Long)~"},
    {WinmmDeclares, 137,
     R"~(Declare Function mciSetYieldProc Lib "winmm" Alias "mciSetYieldProc" (ByVal mciId As Long, ByVal fpYieldProc As Long, ByVal dwYieldData As Long) As Long)~"},
    {WinmmDeclares, 138, R"~(Declare Function midiOutGetNumDevs Lib "winmm" Alias "midiOutGetNumDevs" () As Integer)~"},
    {WinmmDeclares, 139,
     R"~(Declare Function mmioInstallIOProcA Lib "winmm" Alias "mmioInstallIOProcA" (ByVal fccIOProc As String * 4, ByVal pIOProc As Long, ByVal dwFlags As Long) As Long)~"},
    {WinspoolDeclares, 0,
     R"~(Declare Function EnumPrinters Lib "winspool.drv" Alias "EnumPrintersA" (ByVal flags As Long, ByVal name As String, ByVal Level As Long, pPrinterEnum As Byte, ByVal cdBuf As Long, pcbNeeded As Long, pcReturned As Long) As Long)~"},
};

// For each pinned row, the test rebuilds its catalogue and requires entry Index to equal Statement
// character for character. A difference as small as hdc against hDC, as between Gdi32 rows 185 and
// 259, fails.
TEST(DeclareCatalogueRows, TellingRowsStandByteForByte) {
    for (const ExactRow& row : kExactRows) {
        // The catalogue is fetched afresh for every row, so a catalogue with many pinned rows is
        // built once per row.
        const Entries entries = row.Table();
        // The trace takes the function name from the expected text, not from the catalogue entry,
        // so a failure names the intended function even when the entry is wrong. For example, it
        // reads "GetCurrentTime at 1".
        SCOPED_TRACE(std::string(NameOf(row.Statement)) + " at " + std::to_string(row.Index));
        // An ASSERT stops the whole test at the first row whose index lies beyond its catalogue,
        // and the remaining rows go unchecked in that run.
        ASSERT_LT(row.Index, entries.size());
        // An EXPECT keeps the loop going, so every mismatching row is reported in a single run.
        EXPECT_EQ(entries[row.Index].Statement, row.Statement);
    }
}

// One pinned Alias: the catalogue, the entry's position, and the Alias text that entry must carry
// exactly as written.
struct OddAlias {
    EntriesOf Table;
    std::size_t Index;
    std::string_view Alias;
};

// Aliases as the catalogue has always held them: a wrong letter case, a missing letter.
const OddAlias kOddAliases[] = {
    {User32Declares, 67, "CheckDLGButtonA"},
    {Shell32Declares, 8, "ExtractAssociateIconA"},
    {WinmmDeclares, 108, "joyGetNumDev"},
};

// AliasOf reads the Alias from the stored statement and the comparison is exact. Tidying the
// letter case, as in CheckDlgButtonA for CheckDLGButtonA, or adding the missing letter fails the
// test.
TEST(DeclareCatalogueRows, OddAliasesAreKeptAsTheyStand) {
    for (const OddAlias& odd : kOddAliases) {
        const Entries entries = odd.Table();
        // The trace names the expected Alias, so a failure shows which of the three pinned
        // spellings changed.
        SCOPED_TRACE(std::string(odd.Alias));
        ASSERT_LT(odd.Index, entries.size());
        // AliasOf yields an optional-like result. Comparing it to the expected text also fails
        // when the statement carries no Alias at all.
        EXPECT_EQ(AliasOf(entries[odd.Index].Statement), odd.Alias);
    }
}

// The test walks every entry of every catalogue in kAllCatalogues and fails once for each Alias
// that contains a space.
TEST(DeclareCatalogueRows, NoAliasHoldsABlank) {
    // A recompiled program looks up the entry point named by the Alias, blanks and all.
    for (const NamedCatalogue& catalogue : kAllCatalogues) {
        const Entries entries = catalogue.Table();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // AliasOf is empty when a statement has no Alias, and the check below lets such
            // entries through. Only a present Alias is searched for a blank.
            const auto alias = AliasOf(entries[i].Statement);
            // The message carries the library name and the position within that catalogue, so each
            // offending entry is reported on its own line.
            EXPECT_TRUE(!alias || alias->find(' ') == std::string::npos) << catalogue.Library << " " << i;
        }
    }
}

// A fragment that must survive inside a statement. AtEnd true demands that the statement end with
// Piece; false demands only that Piece appear somewhere in it.
struct KeptPiece {
    EntriesOf Table;
    std::size_t Index;
    std::string_view Piece;
    bool AtEnd;
};

// The registry note carried after Advapi32 rows 93 and 99. The test checks it whole, because the
// kept pieces pin only its start and its end.
constexpr std::string_view kByValueNote =
    "' Note that if you declare the lpData parameter as String, you must pass it By Value.";

// Doubled blanks and the registry note that stay in the statements.
const KeptPiece kKeptPieces[] = {
    {Kernel32Declares, 392, "\"RtlMoveMemory\"  (dest", false}, {VersionDeclares, 3, "\"version.dll\"  Alias ", true},
    {Advapi32Declares, 93, " As Long         ' Note", false},   {Advapi32Declares, 93, "By Value. ", true},
    {Advapi32Declares, 99, " As Long         ' Note", false},   {Advapi32Declares, 99, "By Value.", true},
};

TEST(DeclareCatalogueRows, DoubledBlanksAndTheByValueNoteStay) {
    for (const KeptPiece& kept : kKeptPieces) {
        const Entries entries = kept.Table();
        SCOPED_TRACE(std::string(kept.Piece));
        ASSERT_LT(kept.Index, entries.size());
        const std::string_view statement = entries[kept.Index].Statement;
        // The choice matters for trailing blanks. Row 93 must end in "By Value. " with its blank,
        // row 99 in "By Value." without one, and Version row 3 in "Alias " after "version.dll" and
        // two blanks.
        EXPECT_TRUE(kept.AtEnd ? statement.ends_with(kept.Piece)
                               : statement.find(kept.Piece) != std::string_view::npos);
    }
    // The braced list holds unsigned ints that convert to size_t. Both rows are read by calling
    // Advapi32Declares directly rather than through a table.
    for (const std::size_t index : {93u, 99u}) {
        ASSERT_LT(index, Advapi32Declares().size());
        // This uses find rather than ends_with, because row 93 has a blank after the note and row
        // 99 has none.
        EXPECT_NE(Advapi32Declares()[index].Statement.find(kByValueNote), std::string_view::npos) << index;
    }
}

// FNV-1a over each entry's statement and Key, each followed by a line feed.
std::uint64_t Digest(Entries entries, std::span<const std::size_t> skipped) {
    // The start value and the multiplier are the 64-bit FNV offset basis and FNV prime. Each byte
    // is xored in before the multiply, which is the FNV-1a order.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    // Each char is cast to unsigned char first, so bytes above 0x7F mix in as 128 to 255 rather
    // than as negative values sign-extended to 64 bits.
    const auto add = [&](std::string_view text) {
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        // The line feed after every text separates the fields. Statement "ab" with Key "c"
        // therefore hashes differently from "a" with "bc", although both join to "abc".
        hash = (hash ^ '\n') * 0x100000001B3ull;
    };
    // Entries are hashed in catalogue order, statement then Key. Swapping two entries changes the
    // digest even though every text stays the same.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A skipped index contributes nothing: no statement, no Key and no line feeds. For kImm32,
        // entries 16 and 37 are passed over while every other entry is hashed.
        if (std::ranges::find(skipped, i) != skipped.end()) continue;
        add(entries[i].Statement);
        add(entries[i].Key);
    }
    // Unsigned arithmetic wraps modulo 2^64, so overflow in the multiply is defined and is part of
    // the result.
    return hash;
}

// Pairs a catalogue with the expected digest of all its entries except the listed ones.
struct CatalogueDigest {
    NamedCatalogue Catalogue;
    std::vector<std::size_t> Mended;  // entries whose Alias lost its blank, pinned among the telling rows
    // This is the expected Digest over the entries that are not in Mended. It changes if any of
    // their statements or Keys changes, or if their order changes.
    std::uint64_t Others;
};

// Taken before the blanks left the Aliases.
const CatalogueDigest kDigests[] = {
    {kAdvapi32, {}, 0x46F0C651F69AA4F0ull},      {kComdlg32, {4}, 0xB4BD5516BAD1CF1Dull},
    {kGdi32, {242}, 0xC6F914EDC312B2D0ull},      {kImm32, {16, 37}, 0x97ACA5F08BFC3A4Eull},
    {kKernel32, {}, 0x59E2111282EC4559ull},      {kLz32, {}, 0xD1AB35CD9A0A3A4Bull},
    {kMpr, {}, 0xED7AD39A538A10F3ull},           {kNetapi32, {}, 0x2F92123496EDA871ull},
    {kShell32, {14, 17}, 0xFE4B884EF217E2A5ull}, {kUser32, {}, 0x22AFA156E9A2EB41ull},
    {kVersion, {1}, 0xEEA9B2E707B433C8ull},      {kWinmm, {}, 0xD23791B464A06596ull},
    {kWinspool, {}, 0x6EB841771D789396ull},
};

// Every entry outside the Mended lists must hash to its recorded value. The mended entries
// (Comdlg32 4, Gdi32 242, Imm32 16 and 37, Shell32 14 and 17, Version 1) are each pinned by an
// exact row above instead.
TEST(DeclareCatalogueRows, EveryEntryButTheMendedAliasesIsAsItWas) {
    // Only the counts are compared. A catalogue left out of kDigests shows up here only if the two
    // sizes then differ.
    ASSERT_EQ(std::size(kDigests), std::size(kAllCatalogues));
    for (const CatalogueDigest& digest : kDigests) {
        SCOPED_TRACE(std::string(digest.Catalogue.Library));
        // Digest receives freshly built entries, and the Mended vector is passed through as a
        // span.
        EXPECT_EQ(Digest(digest.Catalogue.Table(), digest.Mended), digest.Others);
    }
}

}  // namespace
