// The lookup over the full catalogues: every routine is found by its own export name, of two entries for
// one export only the one named as it (else the earlier) answers, and the libraries' awkward cases answer
// as decided.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apicatalogue/ApiCatalogue.h"
#include "platform/AsciiCase.h"
#include "tests/DeclareCatalogueFacts.h"

using namespace declareparts;
using namespace std::string_view_literals;

namespace {

std::string Lookup(std::string_view library, std::string_view routine) {
    return redere6::DefaultCatalogue().LookupApiDeclare(std::string(library), std::string(routine));
}

std::string Where(const NamedCatalogue& catalogue, std::size_t index) {
    return std::string(catalogue.Library) + " " + std::to_string(index);
}

TEST(DeclareCatalogueLookup, EveryEntryIsFoundByItsOwnKey) {
    std::vector<std::string> failures;
    for (const NamedCatalogue& catalogue : kAllCatalogues) {
        const Entries entries = catalogue.Table();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string answer = Lookup(catalogue.Library, entries[i].Key);
            const auto answered = IndexOfStatement(entries, answer);
            if (!answered || !redere6::EqualIgnoringAsciiCase(entries[*answered].Key, entries[i].Key))
                failures.push_back(Where(catalogue, i) + " (" + std::string(entries[i].Key) + ") -> " + answer);
        }
    }
    EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST(DeclareCatalogueLookup, OfTwoEntriesForOneExportOnlyTheOneNamedAsItElseTheEarlierAnswers) {
    std::vector<std::string> silent;
    for (const NamedCatalogue& catalogue : kAllCatalogues) {
        const Entries entries = catalogue.Table();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (IndexOfStatement(entries, Lookup(catalogue.Library, entries[i].Key)) != i)
                silent.push_back(Where(catalogue, i));
    }
    std::vector<std::string> known;
    for (const RepeatedKey& repeat : kRepeatedKeys) {
        const Entries entries = repeat.Catalogue.Table();
        const auto namedAsExport = [&](std::size_t i) {
            return redere6::EqualIgnoringAsciiCase(NameOf(entries[i].Statement), entries[i].Key);
        };
        const bool laterAnswers = namedAsExport(repeat.Later) && !namedAsExport(repeat.Earlier);
        known.push_back(Where(repeat.Catalogue, laterAnswers ? repeat.Earlier : repeat.Later));
    }
    std::ranges::sort(silent);
    std::ranges::sort(known);
    EXPECT_EQ(silent, known);
}

TEST(DeclareCatalogueLookup, EveryEntryIsFoundFromTheLibraryItsLibTextNames) {
    std::vector<std::string> failures;
    for (const NamedCatalogue& catalogue : kAllCatalogues) {
        const Entries entries = catalogue.Table();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string answer = Lookup(LibTextOf(entries[i].Statement), entries[i].Key);
            if (!redere6::EqualIgnoringAsciiCase(KeyOf(answer), entries[i].Key))
                failures.push_back(Where(catalogue, i) + " (" + std::string(entries[i].Key) + ") -> " + answer);
        }
    }
    EXPECT_EQ(failures, std::vector<std::string>{});
}

struct LookupCase {
    std::string_view Library;
    std::string_view Export;
    // The entry that answers, or, when Table is empty, the comment line.
    EntriesOf Table;
    std::size_t Index;
    std::string_view CommentLine;
};

LookupCase Answers(std::string_view library, std::string_view routine, const NamedCatalogue& catalogue,
                   std::size_t index) {
    return {library, routine, catalogue.Table, index, {}};
}

LookupCase Comments(std::string_view library, std::string_view routine, std::string_view line) {
    return {library, routine, nullptr, 0, line};
}

const std::vector<LookupCase>& LookupCases() {
    static const std::vector<LookupCase> cases = {
        // Choosing the catalogue: case of the library name, extensions, blanks, unknown libraries.
        Answers("KERNEL32.DLL", "Beep", kKernel32, 215),
        Answers("WINMM.DLL", "midiOutGetNumDevs", kWinmm, 138),
        Answers("WINSPOOL.DRV", "GetPrinterA", kWinspool, 56),
        Comments("winspool", "OpenPrinterA", "'Declare winspool:OpenPrinterA"),
        Comments("imagehlp.dll", "MakeSureDirectoryPathExists", "'Declare imagehlp.dll:MakeSureDirectoryPathExists"),
        Comments("kernel32 ", "Beep", "'Declare kernel32 :Beep"),
        Comments("", "Beep", "'Declare :Beep"),
        Comments("", "", "'Declare :"),
        // An empty export name names no routine (the substring rule would have answered entry 0).
        Comments("kernel32", "", "'Declare kernel32:"),
        // The comment is one line: CR and LF are spelled out, NUL is dropped.
        Comments("ker\r\nnel32", "Be\0ep"sv, "'Declare ker<CR><LF>nel32:Beep"),

        // kernel32
        // The exact match answers entry 243 where the substring rule gave 170 (MapViewOfFileEx).
        Answers("kernel32", "MapViewOfFile", kKernel32, 243),
        // The exact match answers entry 116 where the substring rule gave 115 (BeginUpdateResource).
        Answers("kernel32", "UpdateResourceA", kKernel32, 116),
        // Entry 1 (GetCurrentTime) exports GetTickCount too; entry 231 is named as the export.
        Answers("kernel32", "GetTickCount", kKernel32, 231),
        Answers("KERNEL32", "gettickcount", kKernel32, 231),
        Answers("kernel32", "RtlMoveMemory", kKernel32, 0),
        Answers("kernel32", "Long", kKernel32, 0),
        Answers("kernel32.dll", "GetUserNameA", kKernel32, 289),
        Answers("KERNEL32", "SetLastErrorEx", kKernel32, 103),
        Answers("kernel32", "GetCurrentProcess", kKernel32, 96),
        Answers("kernel32", "GetComputerNameW", kKernel32, 414),
        Answers("kernel32", "GetComputerNameA", kKernel32, 287),

        // user32
        // Of the entries exporting GetWindow, 262 (GetNextWindow, Alias "GetWindow") comes first and 265 is
        // named as the export; the substring rule gave 51 (GetWindowPlacement).
        Answers("user32", "GetWindow", kUser32, 265),
        // The exact match answers entries 213 and 216 where the substring rule gave 212 (SetCursorPos) and
        // 214 (GetCursorPos).
        Answers("user32", "SetCursor", kUser32, 213),
        Answers("user32", "GetCursor", kUser32, 216),
        Answers("user32", "EnumWindows", kUser32, 358),
        Answers("user32", "ChildWindowFromPoint", kUser32, 230),
        Answers("user32", "CheckDlgButtonA", kUser32, 67),
        Answers("user32", "checkdlgbuttona", kUser32, 67),
        Answers("USER32", "CHECKDLGBUTTONA", kUser32, 67),

        // gdi32
        // The exact match answers entries 50 and 143 where the substring rule gave 47 (ExtFloodFill) and 87
        // (GetStretchBltMode).
        Answers("gdi32", "FloodFill", kGdi32, 50),
        Answers("gdi32", "StretchBlt", kGdi32, 143),
        Answers("gdi32", "EndDoc", kGdi32, 185),
        Answers("gdi32.dll", "GetProcAddress", kGdi32, 154),
        // Found among the gdi32 entries, whose Lib text names kernel32.
        Answers("kernel32", "GetProcAddress", kGdi32, 154),
        Answers("Kernel32.dll", "GetProcAddress", kGdi32, 154),
        Answers("gdi32", "DeviceCapabilitiesA", kGdi32, 39),
        Answers("gdi32", "GetCharacterPlacementA", kGdi32, 242),
        Answers("gdi32", "GetTextCharacterExtra", kGdi32, 90),

        // winmm
        // The exact match answers entry 31 where the substring rule gave 30 (sndPlaySound).
        Answers("winmm.dll", "PlaySoundA", kWinmm, 31),
        Answers("winmm", "joyGetNumDevs", kWinmm, 108),
        Answers("winmm", "joyGetNumDev", kWinmm, 108),
        Answers("winmm.dll", "mmioInstallIOProc", kWinmm, 139),
        Comments("winmm", "PlaySoundW", "'Declare winmm:PlaySoundW"),

        // advapi32
        // The exact match answers entry 35 where the substring rule gave 33 (AllocateAndInitializeSid).
        Answers("advapi32", "InitializeSid", kAdvapi32, 35),
        Answers("advapi32.dll", "OpenProcessToken", kAdvapi32, 17),
        Answers("advapi32", "ObjectOpenAuditAlarmA", kAdvapi32, 25),
        Answers("advapi32.dll", "RegQueryValueExA", kAdvapi32, 93),
        // Found among the kernel32 entries, whose Lib text names advapi32.dll.
        Answers("advapi32.dll", "LookupAccountSidA", kKernel32, 281),
        Answers("advapi32.dll", "LookupPrivilegeValueA", kKernel32, 283),
        Answers("ADVAPI32", "LookupPrivilegeValueA", kKernel32, 283),

        // winspool.drv
        // The exact match answers entries 52 and 57 where the substring rule gave 12 (DeletePrinterDriver) and
        // 3 (ResetPrinter, Alias "ResetPrinterA").
        Answers("winspool.drv", "DeletePrinter", kWinspool, 52),
        Answers("winspool.drv", "SetPrinterA", kWinspool, 57),

        // The smaller libraries.
        Answers("shell32.dll", "SHFileOperationA", kShell32, 14),
        Comments("shell32.dll", "ExtractAssociatedIconA", "'Declare shell32.dll:ExtractAssociatedIconA"),
        Answers("shell32", "CommandLineToArgvW", kShell32, 20),
        Answers("imm32", "ImmGetGuideLineA", kImm32, 16),
        Answers("mpr", "WNetOpenEnumA", kMpr, 5),
        Answers("netapi32.dll", "NetUserAdd", kNetapi32, 5),
        Answers("lz32", "LZDone", kLz32, 9),
        Answers("comdlg32.dll", "FindTextA", kComdlg32, 4),
        // The exact match answers entry 3, which ends after the word Alias, where the substring rule gave 2
        // (GetFileVersionInfoSize).
        Answers("version", "GetFileVersionInfo", kVersion, 3),
        Comments("version.dll", "GetFileVersionInfoA", "'Declare version.dll:GetFileVersionInfoA"),
        Comments("version", "GetFileVersionInfoA", "'Declare version:GetFileVersionInfoA"),
        Comments("version", "VerQueryValueA", "'Declare version:VerQueryValueA"),
    };
    return cases;
}

TEST(DeclareCatalogueLookup, AwkwardCasesOfEachLibrary) {
    for (const LookupCase& one : LookupCases()) {
        SCOPED_TRACE(std::string(one.Library) + ":" + std::string(one.Export));
        const std::string answer = Lookup(one.Library, one.Export);
        if (!one.Table) {
            EXPECT_EQ(answer, one.CommentLine);
            continue;
        }
        const Entries entries = one.Table();
        ASSERT_LT(one.Index, entries.size());
        EXPECT_EQ(answer, entries[one.Index].Statement);
    }
}

}  // namespace
