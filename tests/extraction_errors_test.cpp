// Each numbered refusal of the road, produced by a synthetic target built to trigger it.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/store/MemoryFileStore.h"
#include "target/model/ErrorMessages.h"
#include "tests/ExtractionRun.h"
#include "tests/StoreFailures.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using testrun::Extract;

namespace {

struct ErrorCase {
    const char* Name;
    int Status;
    std::function<std::vector<std::uint8_t>()> Target;
    const char* FileTitle = "target.exe";
};

TargetSpec Sample() { return MakeSampleTargetSpec(); }

std::vector<std::uint8_t> Built(const TargetSpec& spec) { return BuildTarget(spec).bytes; }

template <typename Change>
std::vector<std::uint8_t> WithSpec(Change change) {
    TargetSpec spec = Sample();
    change(spec);
    return Built(spec);
}

template <typename Patch>
std::vector<std::uint8_t> Patched(Patch patch, TargetSpec spec = Sample()) {
    BuiltTarget built = BuildTarget(spec);
    patch(built);
    return built.bytes;
}

TargetSpec TwoSections() {
    TargetSpec spec = Sample();
    spec.overrides.numberOfSections = 2;
    return spec;
}

// An address past the end of the file, as an RVA that no section holds.
std::uint32_t FileEnd(const BuiltTarget& b) { return static_cast<std::uint32_t>(b.bytes.size()) + 16; }

TargetSpec StartingWithForm() {
    TargetSpec spec = Sample();
    spec.startup = StartupSpec::Form("frmMain");
    return spec;
}

// A program packed by UPX: its sections are UPX's, its entry starts the unpacker (pushad) and its
// import descriptors name no lookup table, only address tables.
TargetSpec PackedByUpx(TargetSpec spec = Sample()) {
    spec.codeSectionName = "UPX0";
    spec.dataSectionName = "UPX1";
    spec.importLookupTables = false;
    spec.overrides.entryPushOpcode = 0x60;
    return spec;
}

const std::vector<ErrorCase>& Cases() {
    static const std::vector<ErrorCase> cases = {
        {"no MZ", 201, [] { return WithSpec([](TargetSpec& s) { s.overrides.dosMagic = 0x4D5B; }); }},
        {"empty file", 201, [] { return std::vector<std::uint8_t>{}; }},
        {"e_lfanew below 64", 202, [] { return WithSpec([](TargetSpec& s) { s.overrides.lfanewField = 63; }); }},
        {"e_lfanew above 4096", 202, [] { return WithSpec([](TargetSpec& s) { s.overrides.lfanewField = 4097; }); }},
        {"no PE signature", 203, [] { return WithSpec([](TargetSpec& s) { s.overrides.peSignature = 0x4551; }); }},
        {"entry without push", 204, [] { return WithSpec([](TargetSpec& s) { s.overrides.entryPushOpcode = 0x90; }); }},
        {"entry without call", 204, [] { return WithSpec([](TargetSpec& s) { s.overrides.entryCallOpcode = 0xE9; }); }},
        {"unknown file ending", 204, [] { return Built(Sample()); }, "target.bin"},
        {"DLL with its stub", 204,
         [] {
             return WithSpec([](TargetSpec& s) {
                 s.entry = EntryKind::Dll;
                 s.exports = {"DllCanUnloadNow", "DllGetClassObject"};
             });
         },
         "target.dll"},
        {"no VB5! header", 205, [] { return WithSpec([](TargetSpec& s) { s.overrides.vbSignature = "VB6!"; }); }},
        {"VB5 run time", 206, [] { return WithSpec([](TargetSpec& s) { s.runtimeDllName = "MSVBVM50.DLL"; }); }},
        {"run time in lower case", 206,
         [] { return WithSpec([](TargetSpec& s) { s.runtimeDllName = "msvbvm60.dll"; }); }},
        {"object array outside the file", 207,
         [] { return Patched([](BuiltTarget& b) { b.PatchDword(b.layout.objectTable + 48, 0x7FFF0000); }); }},
        {"Sub Main outside the image", 208,
         [] { return WithSpec([](TargetSpec& s) { s.overrides.subMainAddress = 0x7FFF0000; }); }},
        {"unknown version key", 210,
         [] { return WithSpec([](TargetSpec& s) {
                  s.version->precedingStrings = {{"PrivateBuild", "x"}};
              }); }},
        {"ProjectInfo version", 234,
         [] { return WithSpec([](TargetSpec& s) { s.overrides.projectInfoVersion = 499; }); }},
        {"EXE stub in a DLL", 236, [] { return Built(Sample()); }, "target.dll"},
        {"two sections", 278, [] { return WithSpec([](TargetSpec& s) { s.overrides.numberOfSections = 2; }); }},
        {"ninety-seven sections", 278,
         [] { return WithSpec([](TargetSpec& s) { s.overrides.numberOfSections = 97; }); }},
        {"exports outside the file", 280,
         [] {
             return WithSpec([](TargetSpec& s) {
                 s.exports = {"DllCanUnloadNow"};
                 s.overrides.exportDirectoryRva = 0x7FFF0000;
             });
         }},
        {"imports outside the file", 282,
         [] { return WithSpec([](TargetSpec& s) { s.overrides.importDirectoryRva = 0x7FFF0000; }); }},
        // Read as 409 descriptors that share one table: 838,000 lookups, then 206. The tables together
        // hold no more entries than the file has room for (length / 4), and this claims more.
        {"2,048 import dwords that all point at themselves", 282, [] { return SelfPointingImportBlock(2048).bytes; }},
        // A failing section table is reported after the import walk, which replaces it with its own code.
        {"two sections, then an import name outside the file", 282,
         [] {
             return Patched([](BuiltTarget& b) { b.PatchDword(b.layout.importDirectory + 12, FileEnd(b)); },
                            TwoSections());
         }},
        {"two sections, then an import hint outside the file", 282,
         [] {
             return Patched([](BuiltTarget& b) { b.PatchDword(b.layout.runtimeImportLookup, FileEnd(b)); },
                            TwoSections());
         }},
        {"two sections, then an import table outside the file", 206,
         [] {
             return Patched([](BuiltTarget& b) { b.PatchDword(b.layout.importDirectory, FileEnd(b)); }, TwoSections());
         }},
        {"external count too large", 282,
         [] { return WithSpec([](TargetSpec& s) { s.overrides.externalCount = 40000; }); }},
        {"581 methods", 283, [] { return WithSpec([](TargetSpec& s) { s.objects[3].descriptorMethodCount = 581; }); }},
        {"unknown object type", 287, [] { return WithSpec([](TargetSpec& s) { s.objects[1].typeFlags = 0x12345; }); }},
        {"unknown object type with its ObjectInfo outside the file", 287,
         [] {
             TargetSpec spec = Sample();
             spec.objects[1].typeFlags = 0x12345;
             return Patched([](BuiltTarget& b) { b.PatchDword(b.layout.objects[1].descriptor, 0x7FFF0000); }, spec);
         }},
        {"ObjectInfo outside the file", 207,
         [] { return Patched([](BuiltTarget& b) { b.PatchDword(b.layout.objects[1].descriptor, 0x7FFF0000); }); }},
        {"start-up form without its second word", 288,
         [] {
             return Patched([](BuiltTarget& b) { b.PatchWord(b.layout.formData[0] + 2, 0x32); }, StartingWithForm());
         }},
        {"801 GUI-table entries", 291,
         [] {
             return WithSpec([](TargetSpec& s) {
                 for (int i = 0; i < 799; ++i) s.guiForms.push_back({.name = "f" + std::to_string(i)});
             });
         }},
        {"unknown form kind", 133, [] { return WithSpec([](TargetSpec& s) { s.guiForms[0].kind = 99; }); }},
    };
    return cases;
}

TEST(ExtractionErrors, EachRefusalHasItsNumber) {
    for (const ErrorCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        const auto result = Extract(c.Target(), c.FileTitle);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Window.Error.Caption, "Error #" + std::to_string(c.Status));
        EXPECT_FALSE(result.Files.count("target.vbp")) << "no project file after an error";
        EXPECT_EQ(result.Window.Summary.ErrorMessage.find("shorter than its headers"), std::string::npos)
            << "no file of these is cut";
        const std::vector<std::pair<int, int>> errorTune{{400, 300}, {200, 300}};
        EXPECT_EQ(result.Tones, errorTune);
    }
}

TEST(ExtractionErrors, Vb5RunTimeSaysSo) {
    const auto result = Extract(WithSpec([](TargetSpec& s) { s.runtimeDllName = "MSVBVM50.DLL"; }));
    EXPECT_EQ(result.Window.Error.Text,
              "Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)\r\n\r\n"
              "Data currently displayed in \"...Details\" window will not be saved.");
}

// A refusal whose first line alone would mislead says why in its second line: a packed program
// is no program without the VB6 run time, and a VB6 program named .bin is refused by its name.
TEST(ExtractionErrors, ARefusalSaysWhenThePackingOrTheNameIsTheReason) {
    const std::string packed = "(The program is packed with UPX: unpack it first, as upx -d does)";
    const std::string named = "(REDERE6 analyzes a program only when its name ends in .exe)";
    const ErrorCase cases[] = {
        {"packed by UPX", 206, [] { return Built(PackedByUpx()); }},
        {"packed, its lookup tables kept", 204,
         [] {
             TargetSpec spec = PackedByUpx();
             spec.importLookupTables = true;
             return Built(spec);
         }},
        {"packed and named .bin", 206, [] { return Built(PackedByUpx()); }, "target.bin"},
        {"named .bin", 204, [] { return Built(Sample()); }, "target.bin"},
        {"named without an ending", 204, [] { return Built(Sample()); }, "target"},
    };
    const std::string messages[] = {
        "Not proper VB interpreter.\r\n" + packed, "Not a VB6 executable file.\r\n" + packed,
        "Not proper VB interpreter.\r\n" + packed, "Not a VB6 executable file.\r\n" + named,
        "Not a VB6 executable file.\r\n" + named,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        const auto result = Extract(cases[i].Target(), cases[i].FileTitle);
        EXPECT_EQ(result.Status, cases[i].Status);
        EXPECT_EQ(result.Window.Error.Text,
                  messages[i] + "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.");
    }
    const ErrorCase plain[] = {
        {"entry without push", 204, [] { return WithSpec([](TargetSpec& s) { s.overrides.entryPushOpcode = 0x90; }); }},
        {"a DLL named .dll", 204,
         [] {
             return WithSpec([](TargetSpec& s) {
                 s.entry = EntryKind::Dll;
                 s.exports = {"DllCanUnloadNow", "DllGetClassObject"};
             });
         },
         "target.dll"},
        {"no run time, named .bin", 206,
         [] { return WithSpec([](TargetSpec& s) { s.runtimeDllName = "KERNEL32.DLL"; }); }, "target.bin"},
    };
    for (const ErrorCase& c : plain) {
        SCOPED_TRACE(c.Name);
        const auto result = Extract(c.Target(), c.FileTitle);
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Window.Summary.ErrorMessage.find("\r\n"), std::string::npos)
            << "neither packed nor refused by its name: " << result.Window.Summary.ErrorMessage;
    }
}

// A program cut short (a copy or download broken off) is not called obfuscated: its error ends with
// its length and the length its headers give, in the Error dialog and in the message the command
// line prints. No whole file gets the line (EachRefusalHasItsNumber).
TEST(ExtractionErrors, ACutFileSaysItIsShorterThanItsHeadersSay) {
    const std::vector<std::uint8_t> whole = Built(Sample());
    // The imports' tables (10 to 50 percent) and the version resource (78).
    for (const std::size_t percent : {10u, 25u, 40u, 50u, 78u}) {
        const std::size_t length = whole.size() * percent / 100;
        SCOPED_TRACE(length);
        const auto result = Extract({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        ASSERT_NE(result.Status, 0);
        const std::string line = "(The file is shorter than its headers say: " + std::to_string(length) + " of " +
                                 std::to_string(whole.size()) + " bytes; was it cut while copied or downloaded?)";
        const std::string& message = result.Window.Summary.ErrorMessage;
        EXPECT_TRUE(message.ends_with("\r\n" + line)) << message;
        EXPECT_EQ(message.find("Possible Obfuscation."), std::string::npos) << message;
        EXPECT_NE(result.Window.Error.Text.find(line), std::string::npos);
    }
    EXPECT_EQ(Extract(whole).Status, 0);
}

// A file that ends inside its section table or before it holds no whole measure of itself: it is
// told the least its headers call for, never a size guessed from the image or from an entry read in
// part, which would change with the cut (and may exceed the whole file).
TEST(ExtractionErrors, AFileCutInsideItsHeadersIsToldTheLeastTheyCallFor) {
    const std::vector<std::uint8_t> whole = Built(Sample());
    const std::size_t tableStart = 0xB0 + 4 + 20 + 224;
    const std::size_t sections = std::size_t{whole[0xB6]} | std::size_t{whole[0xB7]} << 8;
    const std::size_t tableEnd = tableStart + 40 * sections;
    ASSERT_GT(sections, 2u);
    const std::string before = "(The file is shorter than its headers say: ";
    const std::string after = " bytes; was it cut while copied or downloaded?)";
    // In the optional header past its SizeOfImage, in the first entry, after whole entries, one
    // byte before the table's end.
    for (const std::size_t length :
         {std::size_t{0x110}, tableStart + 8, tableStart + 40, tableStart + 40 + 20, tableStart + 80, tableEnd - 1}) {
        SCOPED_TRACE(length);
        const auto result = Extract({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        ASSERT_NE(result.Status, 0);
        const std::string& message = result.Window.Summary.ErrorMessage;
        const std::string said = before + std::to_string(length) + " of at least ";
        const std::size_t at = message.rfind(said);
        ASSERT_NE(at, std::string::npos) << message;
        ASSERT_TRUE(message.ends_with(after)) << message;
        const std::string figure = message.substr(at + said.size(), message.size() - after.size() - at - said.size());
        const std::uint64_t least = std::stoull(figure);
        EXPECT_GE(least, tableEnd) << message;
        EXPECT_LE(least, whole.size()) << message;
        EXPECT_EQ(message.find("Possible Obfuscation."), std::string::npos) << message;
        EXPECT_NE(result.Window.Error.Text.find(message), std::string::npos);
    }
    // Before any entry is held whole, the table's end is all the headers call for.
    const auto first = Extract({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(tableStart + 8)});
    EXPECT_TRUE(
        first.Window.Summary.ErrorMessage.ends_with("\r\n" + redere6::CutFileLine(tableStart + 8, tableEnd, true)))
        << first.Window.Summary.ErrorMessage;
    // Cut right at the table's end, the file holds every entry whole: their sections give its length.
    const auto atTableEnd = Extract({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(tableEnd)});
    ASSERT_NE(atTableEnd.Status, 0);
    const std::string& message = atTableEnd.Window.Summary.ErrorMessage;
    EXPECT_TRUE(message.ends_with("\r\n" + redere6::CutFileLine(tableEnd, whole.size()))) << message;
    EXPECT_EQ(message.find("Possible Obfuscation."), std::string::npos) << message;
    EXPECT_NE(atTableEnd.Window.Error.Text.find(message), std::string::npos);
}

// A 64-bit program is read by its own header's layout: refused as no VB6 program, with the reason
// in the Error dialog, and called cut only when it is (its sections, 16 bytes further than a
// 32-bit program's, give its length; a 32-bit reading would take it for some 2 GB).
TEST(ExtractionErrors, ASixtyFourBitProgramIsRefusedAndCalledCutOnlyWhenItIs) {
    const std::vector<std::uint8_t> whole = WithSpec([](TargetSpec& s) { s.sixtyFourBit = true; });
    const std::size_t sectionTable = 0xB0 + 4 + 20 + 240;
    const std::size_t tableEnd = sectionTable + 40 * (std::size_t{whole[0xB6]} | std::size_t{whole[0xB7]} << 8);
    const std::string refusal =
        "Not proper VB interpreter.\r\n(The program is built for 64-bit Windows: VB6 builds 32-bit programs only)";
    const std::pair<std::size_t, std::string> cases[] = {
        {whole.size(), refusal},
        {whole.size() / 2, refusal + "\r\n" + redere6::CutFileLine(whole.size() / 2, whole.size())},
        {sectionTable + 8, refusal + "\r\n" + redere6::CutFileLine(sectionTable + 8, tableEnd, true)},
    };
    for (const auto& [length, message] : cases) {
        SCOPED_TRACE(length);
        const auto result = Extract({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_EQ(result.Status, 206);
        EXPECT_EQ(result.Window.Error.Text,
                  message + "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.");
    }
}

TEST(ExtractionErrors, ReportThatCannotBeCreatedIs290) {
    const auto result = Extract(Built(Sample()), "target.exe", [](redere6::Session&, redere6::MemoryFileStore& files) {
        files.Refuse("/app/Extract/target/target.txt");
    });
    EXPECT_EQ(result.Status, 290);
    EXPECT_TRUE(result.Files.empty());
}

// The last file of a run that cannot be written still costs the run its publishing: no file of it
// reaches the output folder, and the run ends 290 naming the file and the reason.
TEST(ExtractionErrors, ProjectFileThatCannotBeWrittenIs290AndNothingIsPublished) {
    const auto result = Extract(Built(Sample()), "target.exe", [](redere6::Session&, redere6::MemoryFileStore& files) {
        files.Refuse("/app/Extract/target/target.vbp");
    });
    EXPECT_EQ(result.Status, 290);
    EXPECT_TRUE(result.Files.empty());
    const redere6::StoreFailure failure = redere6::SystemFailure("write", "/app/Extract/target/target.vbp", EACCES);
    EXPECT_EQ(result.Window.Summary.OutputFailure, failure);
    EXPECT_NE(result.Window.Error.Text.find("annot write /app/Extract/target/target.vbp: Permission denied"),
              std::string::npos)
        << result.Window.Error.Text;
}

TEST(ExtractionErrors, AbortEndsTheRunWith492) {
    redere6::Session* running = nullptr;
    testrun::HookedObserver observer;
    observer.OnEachYield = [&] {
        if (running) running->RequestAbort();
    };
    const auto result = Extract(
        Built(Sample()), "target.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { running = &session; }, &observer);
    EXPECT_EQ(result.Status, 492);
    EXPECT_EQ(result.Window.Error.Caption, "Error #492");
    EXPECT_EQ(observer.ErrorShown, 1);
    EXPECT_FALSE(result.Window.AbortEnabled);
    EXPECT_TRUE(result.Window.MenusEnabled);
}

TEST(ExtractionErrors, ErrorBlockGoesIntoTheCurrentSourceList) {
    const auto result = Extract(WithSpec([](TargetSpec& s) { s.objects[1].typeFlags = 0x12345; }));
    const auto& lines = result.Window.CompositeFiles[0].Lines.Lines();
    ASSERT_GE(lines.size(), 5u);
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{" ", ">>BEGIN ERROR DATA<<", "Unknown Module Type", ">>END ERROR DATA<<",
                                              " "}));
}

}  // namespace
