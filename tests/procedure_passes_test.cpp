// The method loop of the form, module and class passes over synthetic targets: what it refuses,
// the entries it lists as Declare lines, and the class events it names.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "target/run/ProcedureEmitter.h"
#include "tests/PassBench.h"
#include "tests/WalkTargets.h"

using namespace testsupport;
using namespace walktargets;
using testrun::PassBench;

namespace {

// The three passes over the objects frmMain, modMain and clsMain (objects 0, 1 and 2).
struct PassCase {
    const char* Name;
    std::size_t Object;
    std::function<void(PassBench&)> List;
    // The form and class passes write their closing lines whatever the status; only the module
    // pass tests the status, after its method loop.
    bool Closes;
};

const std::vector<PassCase>& ThreePasses() {
    static const std::vector<PassCase> cases{
        {"form", 0, [](PassBench& b) { redere6::ListFormProcedures(b.ctx); }, true},
        {"module", 1, [](PassBench& b) { redere6::ListModuleProcedures(b.ctx, b.ModuleIndex("modMain")); }, false},
        {"class", 2,
         [](PassBench& b) {
             redere6::FindClassEvents(b.ctx);
             redere6::ListClassProcedures(b.ctx, b.ModuleIndex("clsMain"));
         },
         true},
    };
    return cases;
}

// A count of 581 must be refused with status 283 twice: by a whole extraction, and by each pass on
// its own when the count is patched in after a clean run.
TEST(ProcedureWalkPasses, MoreThan580MethodsIsError283BeforeTheMethodTable) {
    const TargetSpec spec =
        Project({Object("frmMain", objecttype::Form, {Unnamed()}), Object("modMain", objecttype::Module, {Unnamed()}),
                 Object("clsMain", objecttype::Class, {Unnamed()})});
    for (const PassCase& c : ThreePasses()) {
        SCOPED_TRACE(c.Name);
        // The count goes into a copy, so `spec` keeps one method per object and the bench built
        // from it runs to status 0.
        TargetSpec many = spec;
        many.objects[c.Object].objectInfoMethodCount = 581;
        // A whole run refuses it already at the Declare scan; the pass on its own refuses it too.
        EXPECT_EQ(testrun::Extract(many).Status, 283);

        // The bench is built from the unmodified spec so the run before the pass succeeds. Only
        // the pass under test meets the count.
        PassBench bench(BuildTarget(spec), kWalked);
        ASSERT_EQ(bench.RunStatus, 0);
        // `objectInfo + 32` is the same word that the 500-method case of
        // `CountsBeyondTheFileAreRefused` patches. Patching it after the run makes the pass, not
        // the run, read 581.
        bench.Patch([&](BuiltTarget& t) { t.PatchWord(t.layout.objects[c.Object].objectInfo + 32, 581); });
        bench.Select(c.Object);
        c.List(bench);
        EXPECT_EQ(bench.ctx.ErrorStatus, 283);
        const std::string& name = spec.objects[c.Object].name;
        // The form and class passes still write their single blank closing line. The module pass
        // writes none, because it tests the status only after its method loop.
        EXPECT_EQ(ProcedureLines(bench.Details(), name),
                  (c.Closes ? std::vector<std::string>{" "} : std::vector<std::string>{}));
        EXPECT_EQ(Has(bench.Details(), "---End " + name + " contained procedures---"), c.Closes);
        // No procedure header reached the source, so the refusal came before any entry of the
        // method table was read.
        EXPECT_TRUE(bench.Source().empty());
    }
}

// A status already set before the pass cuts each procedure's walk short. The pass still moves on
// to the second method and writes its header.
TEST(ProcedureWalkPasses, APendingStatusStopsEachWalkNotThePass) {
    const std::vector<std::uint8_t> code{kLitI2Byte, 0x01, kLitI2Byte, 0x02, kEndProc};
    const TargetSpec spec = Project({Object("frmMain", objecttype::Form, {Unnamed(code), Unnamed(code)}),
                                     Object("modMain", objecttype::Module, {Unnamed(code), Unnamed(code)}),
                                     Object("clsMain", objecttype::Class, {Unnamed(code), Unnamed(code)})});
    for (const PassCase& c : ThreePasses()) {
        SCOPED_TRACE(c.Name);
        PassBench bench(BuildTarget(spec), kWalked);
        ASSERT_EQ(bench.RunStatus, 0);
        bench.Select(c.Object);
        // 492 is also the status an aborted extraction ends with in
        // `AfterAnAbortEachMethodLeftGetsItsHeaderAndOneInstruction`.
        bench.ctx.ErrorStatus = 492;
        c.List(bench);
        EXPECT_EQ(bench.ctx.ErrorStatus, 492);
        const std::string& name = spec.objects[c.Object].name;
        // Module procedures carry no scope word; form and class procedures get "Private ".
        const std::string scope = c.Object == 1 ? "" : "Private ";
        const auto& t = bench.Target();
        std::vector<std::string> expected;
        // Each method gives a blank line, its header, the label line and one described
        // instruction. That instruction is the first LitI2Byte with operand 01; the second, with
        // 02, is never reached.
        for (std::size_t k = 0; k < 2; ++k) {
            expected.insert(expected.end(), {" ", scope + "Proc " + ProcName(t, c.Object, k) + "( )",
                                             "L00000000: ", "    'F4, LitI2_Byte, 01"});
        }
        if (c.Closes) expected.push_back(" ");
        EXPECT_EQ(ProcedureLines(bench.Details(), name), expected);
        EXPECT_EQ(Has(bench.Details(), "---End " + name + " contained procedures---"), c.Closes);
        // The source holds the two headers and no End lines, because the stopped walks write no
        // closing.
        EXPECT_EQ(bench.Source(), (std::vector<std::string>{scope + "Proc " + ProcName(t, c.Object, 0) + "( )",
                                                            scope + "Proc " + ProcName(t, c.Object, 1) + "( )"}));
    }
}

// Method-table entries that are not procedures of the object being listed appear as Declare lines
// in table order, not as procedures.
TEST(ProcedureWalkPasses, EntriesThatAreNoProcedureOfTheObjectAreDeclareLines) {
    BuiltTarget t = BuildTarget(Project({Object("modMain", objecttype::Module, std::vector<MethodSpec>(5, Unnamed())),
                                         Object("clsOther", objecttype::Class, {Unnamed()})}));
    const std::uint32_t table = t.layout.objects[0].methodTable;
    // `foreign` is the address of a real descriptor, but one belonging to clsOther, so it too must
    // become a Declare line for modMain.
    const std::uint32_t foreign = t.AddressOf(t.layout.objects[1].procedureDescriptors[0]);
    // These four values replace the first four of modMain's five table entries: zero, a small
    // number, another object's descriptor and an address near the top of the 32-bit range.
    const std::uint32_t entries[] = {0, 0x1234, foreign, 0xFFFFFFF0};
    // Entries are 4-byte dwords, so entry k sits at `table + 4 * k`.
    for (std::uint32_t k = 0; k < std::size(entries); ++k) t.PatchDword(table + 4 * k, entries[k]);
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0);

    // With headers only, the four Declare lines are followed by just the fifth, untouched entry's
    // header and its blank lines, with no walk lines.
    EXPECT_EQ(ProcedureLines(result.Window.ObjectDetails.Lines(), "modMain"),
              (std::vector<std::string>{"Declare(&h00000000)", "Declare(&h00001234)", DeclareLine(foreign),
                                        "Declare(&hFFFFFFF0)", " ", "Proc " + ProcName(t, 0, 4) + "( )", " "}));
    // modMain's source keeps only the one procedure that really belongs to it.
    EXPECT_EQ(result.Files.at("modMain.bas"),
              ModuleHead("modMain") + Procedure(" Sub " + ProcName(t, 0, 4) + "( )") + " \r\n");
    // clsOther still lists its own procedure normally, even though modMain's table pointed at its
    // descriptor.
    EXPECT_EQ(result.Files.at("clsOther.cls"),
              ClassHead("clsOther") + Procedure("Private Sub " + ProcName(t, 1, 0) + "( )") + " \r\n");
}

TEST(ProcedureWalkPasses, InconsistentDescriptorIsListedNotWalked) {
    BuiltTarget t = BuildTarget(Project({Object("modMain", objecttype::Module, {Unnamed(), Unnamed()})}));
    // Writing 0xFFFF into the word at descriptor + 8 is the spoil that
    // `EventHandlerWithABadDescriptorIsNotWalked` names "code longer than the descriptor's
    // offset".
    t.PatchWord(t.layout.objects[0].procedureDescriptors[0] + 8, 0xFFFF);
    PassBench bench(t, kWalked);
    ASSERT_EQ(bench.RunStatus, 0);
    const auto lines = ProcedureLines(bench.Details(), "modMain");
    ASSERT_GE(lines.size(), 4u);
    // The spoiled first procedure gets the inconsistent and not-analyzed lines in place of a
    // header and walk. The second procedure is still listed after a blank line.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{kInconsistent, kNotAnalyzed, " ", "Proc " + ProcName(t, 0, 1) + "( )"}));
    EXPECT_EQ(bench.ctx.Model.ObjectRecords[0].Procedures[1].CodeOffset, -1);
}

TEST(ProcedureWalkPasses, EventHandlerWithABadDescriptorIsNotWalked) {
    struct Case {
        const char* Name;
        std::function<void(BuiltTarget&)> Spoil;
    };
    const Case cases[] = {
        {"no descriptor", [](BuiltTarget& t) { t.PatchDword(t.layout.objects[0].eventStubs[0] + 10, 0); }},
        {"descriptor beyond the file",
         [](BuiltTarget& t) {
             // The address of the byte just past the file's end, so the descriptor would lie
             // outside the file.
             t.PatchDword(t.layout.objects[0].eventStubs[0] + 10,
                          t.AddressOf(static_cast<std::uint32_t>(t.bytes.size())));
         }},
        {"code longer than the descriptor's offset",
         [](BuiltTarget& t) { t.PatchWord(t.layout.objects[0].procedureDescriptors[0] + 8, 0xFFFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectSpec form = Object("frmMain", objecttype::Form, {Unnamed()});
        // A single event stub pointing at method 0 makes that method a handler.
        form.eventStubs = {0};
        PassBench bench(BuildTarget(Project({form})), {.ObjectDetailsOption = 1, .ShowOffsets = true});
        ASSERT_EQ(bench.RunStatus, 0);
        // The spoil is applied after the clean run, so only `ListEventProcedure` sees the bad
        // descriptor.
        bench.Patch(c.Spoil);
        bench.Select(0);
        redere6::ListEventProcedure(bench.ctx, bench.Target().layout.objects[0].eventStubs[0]);
        // Only the two refusal lines appear, with no offset line, even though offsets are shown.
        EXPECT_EQ(bench.Details(), (std::vector<std::string>{kInconsistent, kNotAnalyzed}));
        // The handler's code is not recorded, so a later form pass would not treat it as already
        // walked.
        EXPECT_TRUE(bench.ctx.EventCodeList.empty());
    }
}

TEST(ProcedureWalkPasses, ClassEventsAreNamedFromStubsOfTheClassItself) {
    enum Event { None, Initialize, Terminate, GetDataMember };
    struct Case {
        const char* Name;
        // Each entry names the method index a stub points at. `nullopt` leaves that slot empty.
        std::vector<std::optional<std::size_t>> Stubs;
        // `nullopt` writes no class event count; a value sets the count field to exactly that
        // number.
        std::optional<std::uint16_t> Count;
        bool TerminateNamesAModuleProcedure;
        // The event expected for each of the first three methods; `None` means the method keeps
        // its plain unnamed header.
        std::array<Event, 3> Named;
    };
    // A count of 2 stops naming at the second slot. With counts of 0, 7 or 0x4C, the events named
    // follow the stubs the class has. A stub pointing at modAfter's procedure names nothing for
    // its slot.
    const Case cases[] = {
        {"two stubs", {0, 1}, std::nullopt, false, {Initialize, Terminate, None}},
        {"three stubs", {0, 1, 2}, std::nullopt, false, {Initialize, Terminate, GetDataMember}},
        {"a count of 2 leaves the third slot", {0, 1, 2}, 2, false, {Initialize, Terminate, None}},
        {"the count elsewhere: three slots", {0, 1, 2}, 0, false, {Initialize, Terminate, GetDataMember}},
        {"the count elsewhere: an empty slot", {0, std::nullopt, 2}, 0x4C, false, {Initialize, None, GetDataMember}},
        {"the count elsewhere: what follows two slots", {0, 1}, 7, false, {Initialize, Terminate, None}},
        {"a stub naming another object's procedure", {0, 1, 2}, 3, true, {Initialize, None, GetDataMember}},
    };
    // The details window and the source spell GetDataMember differently, so each has its own table
    // indexed by `Event`.
    static const char* const kSlotNames[] = {"", "Class_Initialize", "Class_Terminate", "Class_GetDataMember"};
    static const char* const kSourceNames[] = {"", "Class_Initialize", "Class_Terminate", "GetDataMember"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectSpec data = Object("clsData", objecttype::Class, {Unnamed(), Unnamed(), Unnamed(), Public("Fetch")});
        data.eventStubs = c.Stubs;
        data.classEventCount = c.Count;
        // The module is listed after the class, while the class's events are still known.
        BuiltTarget t = BuildTarget(Project({data, Object("modAfter", objecttype::Module, {Unnamed()})}));
        // Only the Terminate stub is redirected. Its descriptor address becomes that of modAfter's
        // only procedure.
        if (c.TerminateNamesAModuleProcedure)
            t.PatchDword(t.layout.objects[0].eventStubs[1] + 10,
                         t.AddressOf(t.layout.objects[1].procedureDescriptors[0]));
        const auto result = Extracted(t, kHeadersOnly);
        ASSERT_EQ(result.Status, 0);
        // modAfter's procedure stays an unnamed Sub in every case, even when a class stub names
        // it.
        EXPECT_EQ(result.Files.at("modAfter.bas"),
                  ModuleHead("modAfter") + Procedure(" Sub " + ProcName(t, 1, 0) + "( )") + " \r\n");

        std::string source = ClassHead("clsData");
        std::vector<std::string> details{" "};
        // The expected lines are built slot by slot. An unnamed slot keeps "Private Sub name( )"
        // with its spaced parentheses, while a named event gets "()".
        for (std::size_t k = 0; k < 3; ++k) {
            const Event event = c.Named[k];
            source += Procedure(event == None ? "Private Sub " + ProcName(t, 0, k) + "( )"
                                              : std::string("Private Sub ") + kSourceNames[event] + "()");
            details.push_back(event == None ? "Private Proc " + ProcName(t, 0, k) + "( )"
                                            : std::string("Private ") + kSlotNames[event] + "()");
            details.push_back(" ");
        }
        // The fourth method, the public Fetch, is never taken as an event and always ends the
        // class.
        EXPECT_EQ(result.Files.at("clsData.cls"), source + Procedure("Public Sub Fetch()") + " \r\n");
        details.insert(details.end(), {"Public Proc Fetch( )", " "});
        EXPECT_EQ(ProcedureLines(result.Window.ObjectDetails.Lines(), "clsData"), details);
    }
}

TEST(ProcedureWalkPasses, CountsBeyondTheFileAreRefused) {
    struct Case {
        const char* Name;
        int Status;
        std::function<void(BuiltTarget&)> Spoil;
    };
    // Gives the address `back` bytes before the end of the file, so a table placed there has room
    // for only that many bytes.
    auto nearEnd = [](const BuiltTarget& t, std::uint32_t back) {
        return t.AddressOf(static_cast<std::uint32_t>(t.bytes.size()) - back);
    };
    const Case cases[] = {
        {"method table", 207,
         [&](BuiltTarget& t) {
             // 500 methods stays under the 581 limit, so status 283 is not reached. Yet 500
             // four-byte entries cannot fit in the 8 bytes left, which gives 207.
             t.PatchWord(t.layout.objects[0].objectInfo + 32, 500);
             t.PatchDword(t.layout.objects[0].objectInfo + 36, nearEnd(t, 8));
         }},
        {"constant pool", 207,
         [&](BuiltTarget& t) { t.PatchDword(t.layout.objects[0].objectInfo + 52, nearEnd(t, 4)); }},
        {"external table", 282, [&](BuiltTarget& t) { t.PatchDword(t.layout.projectInfo + 564, nearEnd(t, 8)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjectSpec module = Object("modMain", objecttype::Module, {Unnamed()});
        // Two declares give the project a non-empty external table for the third case to misplace.
        module.declares = {{"kernel32", "GetTickCount"}, {"kernel32", "Sleep"}};
        BuiltTarget t = BuildTarget(Project({module}));
        c.Spoil(t);
        const auto result = Extracted(t, kWalked);
        EXPECT_EQ(result.Status, c.Status);
        // In each case the refusal comes before modMain's procedure header is written.
        EXPECT_FALSE(Has(result.Window.ObjectDetails.Lines(), "Proc " + ProcName(t, 0, 0) + "( )"));
    }
}

}  // namespace
