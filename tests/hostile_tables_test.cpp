// Targets whose tables would make a run read, keep or write far more than the file justifies:
// what the run reads, keeps and writes stays within bounds that grow with the file's size, and
// the report says what was left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "pcode/ImportSlotNames.h"
#include "pcode/RuntimeExports.h"
#include "target/model/Cursor.h"
#include "target/model/TargetFile.h"
#include "tests/PassBench.h"
#include "tests/TextLines.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;

namespace {

// A kept name costs its text, its terminator and six bytes of table.
constexpr std::size_t kLongName = 255;
constexpr std::size_t kLongNameCost = kLongName + 1 + 6;

std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::size_t NamedImports(const std::vector<ImportedFunction>& functions) {
    return static_cast<std::size_t>(
        std::count_if(functions.begin(), functions.end(), [](const ImportedFunction& f) { return !f.name.empty(); }));
}

// 20,000 lookup entries in a file of about 93 kB all name one 255-character import: before, each
// entry kept its own copy (6 MB here; 4 GB for a 30 MB file of 8,000,000 such entries). Now the
// text is kept once, and only as many entries as the file could hold such names for (file length
// / 262) keep it.
TEST(HostileTables, ImportsNamingOneLongNameKeepItOnceAndNoMoreThanTheFileHolds) {
    constexpr std::size_t kImports = 20000;
    testrun::PassBench bench(ImportsNamingOneName(kImports, kLongName));
    ASSERT_EQ(bench.RunStatus, 0);
    const std::size_t kept = bench.Target().bytes.size() / kLongNameCost;
    ASSERT_LT(kept, kImports);
    // Once the allowance is spent, the run-time library's function names are left out too; its
    // library name has an allowance of its own and still names the run time.
    const std::size_t leftOut = kImports - kept + NamedImports(DefaultRuntimeImports());
    const auto report = TextLines(bench.File("target.txt"));
    EXPECT_EQ(CountOf(report, std::to_string(leftOut) + " import names left out: more than the file can justify"), 1u);
    EXPECT_EQ(bench.ctx.Model.Pe.Names.Count(), 1u) << "one text, however many entries name it";
    EXPECT_EQ(bench.ctx.Model.Pe.Signatures.RuntimeDllName, "MSVBVM60.DLL");
}

// 20,000 export name pointers in a file of about 93 kB all lead to one 255-character name: before,
// the Externals Pool listed it 20,000 times (2.4 GB of memory for an 8 MB file of 2,000,000 such
// pointers). Now only as many as the file could hold such names for (file length / 262).
TEST(HostileTables, ExportsNamingOneLongNameAreListedNoMoreThanTheFileHolds) {
    constexpr std::size_t kExports = 20000;
    testrun::PassBench bench(ExportsNamingOneName(kExports, kLongName));
    ASSERT_EQ(bench.RunStatus, 0);
    const std::size_t kept = bench.Target().bytes.size() / kLongNameCost;
    ASSERT_LT(kept, kExports);
    EXPECT_EQ(CountOf(bench.Window().ExternalsPool.Lines(), std::string(kLongName, 'x')), kept);
    const auto report = TextLines(bench.File("target.txt"));
    const auto line =
        std::find(report.begin(), report.end(),
                  std::to_string(kExports - kept) + " export names left out: more than the file can justify");
    ASSERT_NE(line, report.end());
    EXPECT_EQ(*(line + 1), "--------------END EXTERNAL LIBRARY LIST-------------");
    EXPECT_EQ(bench.ctx.Model.Pe.Names.Count(), 1 + NamedImports(DefaultRuntimeImports()))
        << "the export's text once, beside the run-time imports";
}

TEST(HostileTables, WellFormedTablesLeaveNothingOut) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.exports = {"DllCanUnloadNow", "DllGetClassObject"};
    testrun::PassBench bench(BuildTarget(spec));
    ASSERT_EQ(bench.RunStatus, 0);
    EXPECT_EQ(bench.ctx.Model.Pe.ImportNamesLeftOut, 0u);
    EXPECT_EQ(bench.ctx.Model.Pe.ExportNamesLeftOut, 0u);
    EXPECT_EQ(bench.File("target.txt").find("left out"), std::string::npos);
    EXPECT_EQ(bench.ctx.Model.Pe.Exports.Exports[0].Name, "DllCanUnloadNow");
}

// A module of a 65,001-byte procedure and 6 more whose descriptors each claim 65,534 bytes over
// it, in a file of about 75 kB. Before, every claim was walked: 580 such claims made a 94 kB
// target write a 1.3 GB report. The walks of a run now stay within twice the file's length; each
// procedure beyond that gets one line where its instructions would be.
TEST(HostileTables, OverlappingProceduresAreWalkedNoFurtherThanTwiceTheFile) {
    const BuiltTarget target = OverlappingProcedures(13000, 6, 65534);
    testrun::PassBench bench(target, {.ObjectDetailsOption = 1});
    ASSERT_EQ(bench.RunStatus, 0);

    // The sample's procedures are walked in full before the module's; then the rule is replayed.
    auto lengths = [&](std::size_t object) {
        std::vector<std::uint64_t> list;
        for (std::uint32_t descriptor : target.layout.objects.at(object).procedureDescriptors)
            list.push_back(target.Word(descriptor + 8));
        return list;
    };
    const std::uint64_t budget = 2 * target.bytes.size();
    std::uint64_t walked = 0;
    for (std::size_t object = 0; object + 1 < target.layout.objects.size(); ++object)
        for (std::uint64_t length : lengths(object)) walked += length;
    std::size_t skipped = 0;
    for (std::uint64_t length : lengths(target.layout.objects.size() - 1)) {
        if (walked + length <= budget)
            walked += length;
        else
            ++skipped;
    }
    ASSERT_GE(skipped, 4u);
    EXPECT_EQ(bench.ctx.CodeBytesWalked, walked);
    const auto report = TextLines(bench.File("target.txt"));
    EXPECT_EQ(CountOf(report, "Procedure not walked: procedures claim more code than the target holds"), skipped);
    EXPECT_EQ(CountOf(TextLines(bench.File("modOverlap.bas")), "End Sub"), 7u) << "every procedure keeps its stub";
}

std::size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

// 300 more descriptors share one module's ObjectInfo, whose method table lists 580 procedures and
// whose constant pool holds 200 entries that all lead to one Declare, in a file of about 53 kB.
// Before, every copy listed them all: 174,580 procedure headers and 60,200 Declare lines (65,535
// copies in a 3 MB file make 38 million headers). Now the entries one run lists of each kind stay
// within the file's length / 4, and each object cut short says so in one line and keeps its
// closing lines.
TEST(HostileTables, ObjectsSharingOneObjectInfoListNoMoreEntriesThanTheFileHolds) {
    constexpr std::size_t kCopies = 300, kMethods = 580, kPool = 200;
    const BuiltTarget target = ObjectsSharingOneObjectInfo(kCopies, kMethods, kPool);
    testrun::PassBench bench(target);
    ASSERT_EQ(bench.RunStatus, 0);
    const std::size_t allowance = target.bytes.size() / 4;
    ASSERT_LT(allowance, kCopies * kMethods);
    ASSERT_LT(allowance, kCopies * kPool);

    // What the sample's own objects list comes first.
    testrun::PassBench sample(BuildTarget(MakeSampleTargetSpec()));
    const std::size_t sampleMethods = sample.ctx.ProcedureEntries.Taken(), samplePool = sample.ctx.PoolEntries.Taken();

    const auto report = TextLines(bench.File("target.txt"));
    EXPECT_EQ(bench.ctx.ProcedureEntries.Taken(), allowance);
    const std::size_t sampleHeaders = CountStartingWith(TextLines(sample.File("target.txt")), "Proc Proc_h");
    EXPECT_EQ(CountStartingWith(report, "Proc Proc_h"), sampleHeaders + allowance - sampleMethods);
    EXPECT_EQ(CountOf(report, "Methods not listed: method tables claim more entries than the target holds"),
              kCopies + 1 - (allowance - sampleMethods) / kMethods)
        << "one line for each object cut short";
    EXPECT_EQ(CountOf(report, "---End modShared contained procedures---"), kCopies + 1);

    EXPECT_EQ(bench.ctx.PoolEntries.Taken(), allowance);
    EXPECT_LE(CountStartingWith(report, "Declare Sub Sleep"), allowance);
    EXPECT_EQ(CountOf(report, "Declares not recovered: constant pools claim more entries than the target holds"),
              kCopies + 1 - (allowance - samplePool) / kPool);
    EXPECT_EQ(CountOf(report, "----------End MODULE---------"), kCopies + 1 + 1)
        << "the sample's module and every copy";

    // The project file names every copy, each by a name of its own, the last read first.
    const auto project = TextLines(bench.File("target.vbp"));
    EXPECT_EQ(CountStartingWith(project, "Module=modShared"), kCopies + 1);
    ASSERT_GT(project.size(), 3u);
    const std::string last = "modShared_" + std::to_string(kCopies + 1);
    EXPECT_EQ(project[2], "Module=" + last + "; " + last + ".bas");
}

// As a class, the 300 copies share its method name table too: before, each copy kept a slot and a
// name for each of the 580 entries (174,000 slots; 38 million from 3 MB). Now the names read
// across a run stay within the file's length / 4, and so do the slots kept.
TEST(HostileTables, ClassesSharingOneNameTableKeepNoMoreNamesThanTheFileHolds) {
    const BuiltTarget target = ObjectsSharingOneObjectInfo(300, 580, 1, testsupport::objecttype::Class);
    testrun::PassBench bench(target);
    ASSERT_EQ(bench.RunStatus, 0);
    const std::size_t allowance = target.bytes.size() / 4;
    EXPECT_EQ(bench.ctx.MethodNameEntries.Taken(), allowance);
    std::size_t slots = 0, named = 0;
    for (const auto& record : bench.ctx.Model.ObjectRecords) {
        slots += record.Procedures.empty() ? 0 : record.Procedures.size() - 1;
        named += static_cast<std::size_t>(std::count_if(record.Procedures.begin(), record.Procedures.end(),
                                                        [](const auto& slot) { return slot.Name == "Shared"; }));
    }
    EXPECT_LE(slots, 2 * allowance) << "a slot per name read and per method listed, at most";
    EXPECT_LE(named, allowance);
    const auto report = TextLines(bench.File("target.txt"));
    EXPECT_EQ(CountOf(report, "---End modShared contained procedures---"), 301u);
}

// 2,000 Declare entries lead to one routine record whose library name is 60,000 letters long.
// Before, each entry's names were read to their terminator (60 kB each; 32,767 entries read about
// 2 GB); now each is read no further than the name cap (256 bytes), and cut there.
TEST(HostileTables, DeclareNamesAreReadNoFurtherThanTheNameCap) {
    const std::string declare = "Declare " + std::string(redere6::Cursor::kMaxNameLength, 'L') + ":Sleep";
    {
        testrun::PassBench bench(DeclaresNamingOneLongName(2000, 60000, true));
        ASSERT_EQ(bench.RunStatus, 0);
        EXPECT_EQ(CountOf(bench.Window().ExternalsPool.Lines(), declare), 2000u);
    }
    // A name that runs to the end of the file was read to it, and the run failed on the overrun:
    // now the read stops at the cap, well before the end.
    testrun::PassBench bench(DeclaresNamingOneLongName(10, 60000, false));
    ASSERT_EQ(bench.RunStatus, 0);
    EXPECT_EQ(CountOf(bench.Window().ExternalsPool.Lines(), declare), 10u);
}

// 20,000 run-time imports: each call named a routine by searching them all (instructions ×
// imports). The import walk now indexes them once, and every call is named from the index alone.
TEST(HostileTables, RuntimeImportsAreNamedFromAnIndexBuiltOnce) {
    TargetSpec spec = MakeSampleTargetSpec();
    for (int i = 0; i < 20000; ++i)
        spec.runtimeImports.push_back(ImportedFunction::ByName("rtcCall" + std::to_string(i)));
    spec.runtimeImports.push_back(ImportedFunction::ByOrdinal(631));
    testrun::PassBench bench(BuildTarget(spec));
    ASSERT_EQ(bench.RunStatus, 0);
    ASSERT_EQ(bench.ctx.Model.Pe.Imports.size(), 1u);
    const std::vector<redere6::ImportedFunction> imports = bench.ctx.Model.Pe.Imports.front().Functions;
    ASSERT_EQ(imports.size(), spec.runtimeImports.size());
    bench.ctx.Model.Pe.Imports.clear();
    const std::uint32_t imageBase = bench.ctx.Model.Pe.Optional.ImageBase;
    for (const redere6::ImportedFunction& function : imports) {
        const std::string expected(function.Name.empty() ? redere6::RuntimeExportName(function.Ordinal)
                                                         : function.Name);
        ASSERT_EQ(redere6::ImportSlotName(bench.ctx.Pcode, imageBase + function.SlotRva), expected) << function.SlotRva;
    }
}

// The sample lists every entry of its tables, and no line speaks of entries left out.
TEST(HostileTables, WellFormedObjectsListEveryEntry) {
    testrun::PassBench bench(BuildTarget(MakeSampleTargetSpec()));
    ASSERT_EQ(bench.RunStatus, 0);
    const std::string report = bench.File("target.txt");
    EXPECT_EQ(report.find("not listed"), std::string::npos);
    EXPECT_EQ(report.find("not recovered"), std::string::npos);
    EXPECT_GT(bench.ctx.ProcedureEntries.Taken(), 0u);
}

}  // namespace
