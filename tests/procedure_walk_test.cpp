// The walk of one procedure over synthetic targets: the header and closing lines each kind of
// procedure gets, the bytes after an exit, and how a walk ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/store/MemoryFileStore.h"
#include "target/run/ProcedureEmitter.h"
#include "tests/ExtractionRun.h"
#include "tests/PassBench.h"
#include "tests/WalkTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using namespace walktargets;
using testrun::PassBench;

namespace {

// Each kind of object and procedure gets its own header form in the source and in the details
// window. The startup Sub Main also shows in the summary panel.
TEST(ProcedureWalk, EachKindOfProcedureGetsItsHeader) {
    TargetSpec spec = Project({Object("modMain", objecttype::Module, {Unnamed(), Unnamed()}),
                               Object("frmMain", objecttype::Form, {Unnamed(), Public("Refresh"), Public("Show()")}),
                               Object("clsTally", objecttype::Class, {Public("Add"), Public("Total()"), Unnamed()})});
    // Method 0 of modMain becomes the startup procedure, so its header is "Sub Main()" rather than
    // a generated name.
    spec.startup = StartupSpec::SubMain("modMain", 0);
    const BuiltTarget t = BuildTarget(spec);
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0);

    // An unnamed module procedure has an empty scope, which leaves a leading space before "Sub".
    EXPECT_EQ(result.Files.at("modMain.bas"), ModuleHead("modMain") + Procedure("Sub Main()") +
                                                  Procedure(" Sub " + ProcName(t, 0, 1) + "( )") + " \r\n");
    // A form's head is followed by one extra blank line. Its unnamed procedure is " Sub" in the
    // source but "Private Proc" in the details.
    EXPECT_EQ(result.Files.at("frmMain.frm"),
              FormHead("frmMain") + " \r\n" + Procedure(" Sub " + ProcName(t, 1, 0) + "( )") +
                  Procedure("Public Sub Refresh()") + Procedure("Public Sub Show()") + " \r\n");
    EXPECT_EQ(result.Files.at("clsTally.cls"), ClassHead("clsTally") + Procedure("Public Sub Add()") +
                                                   Procedure("Public Sub Total()") +
                                                   Procedure("Private Sub " + ProcName(t, 2, 2) + "( )") + " \r\n");

    const auto& details = result.Window.ObjectDetails.Lines();
    EXPECT_EQ(ProcedureLines(details, "modMain"),
              (std::vector<std::string>{" ", "Sub Main()", " ", "Proc " + ProcName(t, 0, 1) + "( )", " "}));
    // A name given with "()" keeps it in the details and still gets " ( )" appended, giving
    // "Show()( )". The source shows a single "()".
    EXPECT_EQ(ProcedureLines(details, "frmMain"),
              (std::vector<std::string>{" ", "Private Proc " + ProcName(t, 1, 0) + "( )", " ", "Public Proc Refresh( )",
                                        " ", "Public Proc Show()( )", " "}));
    EXPECT_EQ(ProcedureLines(details, "clsTally"),
              (std::vector<std::string>{" ", "Public Proc Add( )", " ", "Public Proc Total()( )", " ",
                                        "Private Proc " + ProcName(t, 2, 2) + "( )", " "}));
    // The panel reports the startup procedure with its kind, name, file type and code start in
    // hex.
    EXPECT_EQ(result.Window.Panel.SUM, "(Sub) Main [BAS] Offset = &h" + HexOf(CodeStart(t, 0, 0)));
}

TEST(ProcedureWalk, ExitReturningAValueMakesAFunction) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Exit;
        bool Function;
    };
    // FD 95, FE 9E and FF 2F make the procedure a Function, even when the instruction is cut off
    // after its first two bytes. FD 96 and EndProc leave it a Sub.
    const Case cases[] = {
        {"FD 95", {0xFD, 0x95, 0x00, 0x00}, true},
        {"FE 9E", {0xFE, 0x9E, 0x00, 0x00, 0x00, 0x00}, true},
        {"FF 2F", {0xFF, 0x2F, 0x00, 0x00, 0x00, 0x00}, true},
        {"FD 96, no value", {0xFD, 0x96, 0x00, 0x00}, false},
        {"FD 95 cut off by the procedure's end", {0xFD, 0x95, 0x00}, true},
        {"FD 96 cut off by the procedure's end", {0xFD, 0x96}, false},
        {"EndProc", {kEndProc}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every body starts with one LitI2Byte instruction before the exit under test.
        std::vector<std::uint8_t> code{kLitI2Byte, 0x01};
        code.insert(code.end(), c.Exit.begin(), c.Exit.end());
        // Method 2 gets the same code but is made Class_Initialize by the stub on the next line.
        // That shows a class event stays a Sub whatever its exit.
        ObjectSpec calc = Object("clsCalc", objecttype::Class, {Public("Sum", code), Public("Plain"), Unnamed(code)});
        calc.eventStubs = {2};
        // modCalc's first method is Sub Main and its second is unnamed; both carry the exit under
        // test.
        TargetSpec spec = Project({calc, Object("modCalc", objecttype::Module, {Unnamed(code), Unnamed(code)})});
        spec.startup = StartupSpec::SubMain("modCalc", 0);
        const BuiltTarget t = BuildTarget(spec);
        const auto result = Extracted(t, kWalked);
        ASSERT_EQ(result.Status, 0);

        const std::string kind = c.Function ? "Function" : "Sub";
        // The function flag is the walk's own: the next procedure starts as a Sub again, and
        // Sub Main and the class events always end as Subs.
        EXPECT_EQ(result.Files.at("clsCalc.cls"),
                  ClassHead("clsCalc") + Procedure("Public " + kind + " Sum()", "End " + kind) +
                      Procedure("Public Sub Plain()") + Procedure("Private Sub Class_Initialize()") + " \r\n");
        EXPECT_EQ(result.Files.at("modCalc.bas"),
                  ModuleHead("modCalc") + Procedure("Sub Main()") +
                      Procedure(" " + kind + " " + ProcName(t, 1, 1) + "( )", "End " + kind) + " \r\n");
    }
}

// When the current form name matches no object, or the matching object's record has a type with no
// procedure kind, each procedure's header is written as "UNKNOWN TYPE".
TEST(ProcedureWalk, WithoutItsObjectTheHeaderIsUnknownType) {
    struct Case {
        const char* Name;
        std::string ListedAs;
        std::uint32_t RecordType;
    };
    const Case cases[] = {
        {"no object of the form's name", "frmGhost", objecttype::Form},
        {"an object of no procedure kind", "frmMain", objecttype::DataReport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PassBench bench(BuildTarget(Project({Object("clsFirst", objecttype::Class, {Unnamed(), Public("Go")}),
                                             Object("frmMain", objecttype::Form, {Unnamed(), Public("Show")})})));
        ASSERT_EQ(bench.RunStatus, 0);
        bench.Select(1);
        // Overriding the form name and the record's type flags after the run makes
        // `ListFormProcedures` take each failing branch.
        bench.ctx.Form.CurrentFormName = c.ListedAs;
        bench.ctx.Model.ObjectRecords[1].TypeFlags = c.RecordType;
        // A snapshot of clsFirst's slots, used to check that the pass writes nothing into another
        // object's records.
        const auto slotsBefore = bench.ctx.Model.ObjectRecords[0].Procedures;
        redere6::ListFormProcedures(bench.ctx);
        ASSERT_EQ(bench.ctx.ErrorStatus, 0);

        // The two "UNKNOWN TYPE" lines follow each other with no blank between them. Only a single
        // blank line comes before the End banner.
        EXPECT_EQ(bench.Details(),
                  (std::vector<std::string>{" ", kRule, " ", "---Begin " + c.ListedAs + " contained procedures---",
                                            "UNKNOWN TYPE", "UNKNOWN TYPE", " ",
                                            "---End " + c.ListedAs + " contained procedures---"}));
        // The source still gets an End Sub and a blank line for each of the two procedures, though
        // neither got a header.
        EXPECT_EQ(bench.Source(), (std::vector<std::string>{"End Sub", " ", "End Sub", " "}));
        const auto& slotsAfter = bench.ctx.Model.ObjectRecords[0].Procedures;
        ASSERT_EQ(slotsAfter.size(), slotsBefore.size()) << "another object's slots stay as they were";
        for (std::size_t k = 0; k < slotsAfter.size(); ++k) {
            EXPECT_EQ(slotsAfter[k].CodeOffset, slotsBefore[k].CodeOffset);
            EXPECT_EQ(slotsAfter[k].Name, slotsBefore[k].Name);
        }
    }
}

TEST(ProcedureWalk, OffsetLineFollowsEachHeader) {
    TargetSpec spec = Project({Object("modMain", objecttype::Module, {Unnamed(), Unnamed()})});
    spec.startup = StartupSpec::SubMain("modMain", 0);
    const BuiltTarget t = BuildTarget(spec);
    // Only ShowOffsets is set, and each header is followed directly by its offset line.
    const auto result = Extracted(t, {.ShowOffsets = true});
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(ProcedureLines(result.Window.ObjectDetails.Lines(), "modMain"),
              (std::vector<std::string>{" ", "Sub Main()", OffsetLine(CodeStart(t, 0, 0)), " ",
                                        "Proc " + ProcName(t, 0, 1) + "( )", OffsetLine(CodeStart(t, 0, 1)), " "}));
}

TEST(ProcedureWalk, BytesAfterAnExitAreDescribedOnlyWhenTheyBeginAnExit) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Code;
        std::uint32_t ClosingAt;                 // where the closing banner belongs, from the code start
        std::optional<std::size_t> SameLinesAs;  // a case whose walk gives the same lines
    };
    // Cases 1 to 3 show that a tail after an exit is described when it begins an exit. Cases 4 to
    // 6 give exactly the lines of case 0. In case 3 only the first trailing exit byte is
    // described. A four-byte tail, case 7, is walked like ordinary code.
    const Case cases[] = {
        /* 0 */ {"exit alone", {kExitProcHresult}, 0, std::nullopt},
        /* 1 */ {"one-byte exit after an exit", {kExitProcHresult, kEndProc}, 2, std::nullopt},
        /* 2 */ {"lead-byte exit after an exit", {kExitProcHresult, 0xFD, 0x95}, 2, std::nullopt},
        /* 3 */ {"the first of three exit bytes only", {kExitProcHresult, kEndProc, 0x15, 0x16}, 2, 1},
        /* 4 */ {"another instruction after an exit", {kExitProcHresult, 0x00}, 1, 0},
        /* 5 */ {"three bytes not beginning an exit", {kExitProcHresult, 0x00, 0x00, kEndProc}, 1, 0},
        /* 6 */ {"a lead byte not making an exit", {kExitProcHresult, 0xFD, 0x94}, 1, 0},
        /* 7 */ {"four bytes after an exit are walked", {kExitProcHresult, 0x00, 0x00, 0x00, 0x00}, 3, std::nullopt},
    };
    std::vector<MethodSpec> methods;
    // One module method per case, in case order, so case k is method k.
    for (const Case& c : cases) methods.push_back(Unnamed(c.Code));
    PassBench bench(BuildTarget(Project({Object("modTail", objecttype::Module, methods)})), kWalked);
    ASSERT_EQ(bench.RunStatus, 0);
    const BuiltTarget& t = bench.Target();

    // Each call selects the object again before walking. The header is expected at index 1 of the
    // details, so everything from index 2 on belongs to this one walk.
    auto walkLines = [&](std::size_t k) {
        bench.Select(0);
        redere6::EmitProcedure(bench.ctx, t.layout.objects[0].procedureDescriptors[k]);
        EXPECT_EQ(bench.Details().at(1), "Proc " + ProcName(t, 0, k) + "( )");
        return std::vector<std::string>(bench.Details().begin() + 2, bench.Details().end());
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.Name);
        const auto lines = walkLines(k);
        // After the walk, `OpcodeAddress` sits `ClosingAt` bytes past the code start, where the
        // closing banner belongs.
        EXPECT_EQ(bench.ctx.Pcode.OpcodeAddress, t.AddressOf(CodeStart(t, 0, k)) + c.ClosingAt);
        EXPECT_EQ(bench.Source().back(), " ");
        if (c.SameLinesAs) {
            // Walking the named case a second time and comparing lines checks that the two tails
            // are described identically.
            EXPECT_EQ(lines, walkLines(*c.SameLinesAs));
        }
    }
}

// A body of zero bytes gets its header and closing blank line with no walk lines. It still has an
// End Sub in the source.
TEST(ProcedureWalk, ProcedureOfLengthZeroHasHeaderAndClosingOnly) {
    const BuiltTarget t = BuildTarget(Project({Object("modMain", objecttype::Module, {Unnamed({}), Unnamed()})}));
    const auto result = Extracted(t, kWalked);
    ASSERT_EQ(result.Status, 0);
    const auto lines = ProcedureLines(result.Window.ObjectDetails.Lines(), "modMain");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(lines.begin(), lines.begin() + 4),
        (std::vector<std::string>{" ", "Proc " + ProcName(t, 0, 0) + "( )", " ", "Proc " + ProcName(t, 0, 1) + "( )"}));
    EXPECT_EQ(result.Files.at("modMain.bas"), ModuleHead("modMain") + Procedure(" Sub " + ProcName(t, 0, 0) + "( )") +
                                                  Procedure(" Sub " + ProcName(t, 0, 1) + "( )") + " \r\n");
}

TEST(ProcedureWalk, ARepeatedMethodEntryIsWrittenOncePerEntry) {
    BuiltTarget t = BuildTarget(Project(
        {Object("modMain", objecttype::Module, {Unnamed(), Unnamed({kLitI2Byte, 0x07, kEndProc}), Unnamed()})}));
    const std::uint32_t table = t.layout.objects[0].methodTable;
    // The third table entry (offset 8) is overwritten with the second's value (offset 4). Method 1
    // is then listed twice, and method 2 not at all.
    t.PatchDword(table + 8, t.Dword(table + 4));
    const auto result = Extracted(t, kWalked);
    ASSERT_EQ(result.Status, 0);
    const std::string second = " Sub " + ProcName(t, 0, 1) + "( )";
    EXPECT_EQ(result.Files.at("modMain.bas"), ModuleHead("modMain") + Procedure(" Sub " + ProcName(t, 0, 0) + "( )") +
                                                  Procedure(second) + Procedure(second) + " \r\n");
    const auto lines = ProcedureLines(result.Window.ObjectDetails.Lines(), "modMain");
    // The header and the instruction each appear twice, so the repeated entry is walked again
    // rather than skipped.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Proc " + ProcName(t, 0, 1) + "( )"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "    'F4, LitI2_Byte, 07"), 2) << "each entry is walked";
}

TEST(ProcedureWalk, EveryWalkEndsWithinItsProcedure) {
    // Every one-byte opcode in a row, every opcode of each lead byte with two operand bytes,
    // and instructions cut off by the procedure's end.
    std::vector<std::vector<std::uint8_t>> codes{{kLitI2Byte}, {0xFF}, {}};
    for (int b = 0; b < 256; ++b) codes.back().push_back(static_cast<std::uint8_t>(b));
    // For each lead byte from FB to FF, 256 four-byte instructions: the lead, each second byte,
    // then two zero operand bytes.
    for (const std::uint8_t lead : std::initializer_list<std::uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
        codes.emplace_back();
        for (int b = 0; b < 256; ++b)
            codes.back().insert(codes.back().end(), {lead, static_cast<std::uint8_t>(b), 0, 0});
    }
    std::vector<MethodSpec> methods;
    for (const auto& code : codes) methods.push_back(Unnamed(code));
    // Higher detail and composite options are used so that every opcode is described, not just
    // headed.
    PassBench bench(BuildTarget(Project({Object("modMain", objecttype::Module, methods)})),
                    {.ObjectDetailsOption = 3, .CompositeOption = 4});
    ASSERT_EQ(bench.RunStatus, 0);
    const BuiltTarget& t = bench.Target();
    for (std::size_t k = 0; k < codes.size(); ++k) {
        SCOPED_TRACE(k);
        bench.Select(0);
        const std::uint32_t descriptor = t.layout.objects[0].procedureDescriptors[k];
        redere6::EmitProcedure(bench.ctx, descriptor);
        EXPECT_EQ(bench.ctx.ErrorStatus, 0);
        // The walk must stop between the code start and the descriptor address. These bounds
        // reflect a procedure's code lying before its descriptor.
        EXPECT_GE(bench.ctx.Pcode.OpcodeAddress, t.AddressOf(CodeStart(t, 0, k)));
        EXPECT_LE(bench.ctx.Pcode.OpcodeAddress, t.AddressOf(descriptor));
        const auto& source = bench.Source();
        ASSERT_GE(source.size(), 2u);
        // `rfind` at position 0 is a prefix test. The line before the final blank must start with
        // "End ", so each walk wrote its closing.
        EXPECT_EQ(source[source.size() - 2].rfind("End ", 0), 0u);
    }
}

TEST(ProcedureWalk, EventHandlerThatIsAlsoAMethodIsWalkedOnce) {
    // Option 1 walks the handler with details; option 0 writes only its offset line.
    for (const int detailsOption : {1, 0}) {
        SCOPED_TRACE(detailsOption);
        ObjectSpec form =
            Object("frmMain", objecttype::Form, {Unnamed({kLitI2Byte, 0x01, kEndProc}), Public("Refresh")});
        form.eventStubs = {0};
        PassBench bench(BuildTarget(Project({form})), {.ObjectDetailsOption = detailsOption, .ShowOffsets = true});
        ASSERT_EQ(bench.RunStatus, 0);
        const BuiltTarget& t = bench.Target();
        bench.Select(0);

        redere6::ListEventProcedure(bench.ctx, t.layout.objects[0].eventStubs[0]);
        ASSERT_FALSE(bench.Details().empty());
        EXPECT_EQ(bench.Details().front(), OffsetLine(CodeStart(t, 0, 0)));
        if (detailsOption == 0) {
            EXPECT_EQ(bench.Details().size(), 1u) << "without details only the offset line";
        } else {
            EXPECT_GT(bench.Details().size(), 1u) << "with details the handler is walked";
        }
        // Whatever the option, the handler's code start is recorded once in `EventCodeList`.
        EXPECT_EQ(bench.ctx.EventCodeList, std::vector<std::uint64_t>{CodeStart(t, 0, 0)});

        const std::size_t before = bench.Details().size();
        // The form pass that follows skips method 0 entirely: no header, no offset line and no
        // source. Only Refresh is listed and written.
        redere6::ListFormProcedures(bench.ctx);
        const std::vector<std::string> pass(bench.Details().begin() + static_cast<long>(before), bench.Details().end());
        EXPECT_FALSE(Has(pass, "Private Proc " + ProcName(t, 0, 0) + "( )"));
        EXPECT_FALSE(Has(pass, OffsetLine(CodeStart(t, 0, 0))));
        EXPECT_TRUE(Has(pass, "Public Proc Refresh( )"));
        EXPECT_EQ(bench.Source(), (std::vector<std::string>{"Public Sub Refresh()", "End Sub", " "}));
    }
}

TEST(ProcedureWalk, HandlerSharedByAControlArrayIsWalkedOnce) {
    ObjectSpec form = Object("frmMain", objecttype::Form, {Unnamed({kLitI2Byte, 0x01, kEndProc})});
    form.eventStubs = {0};
    PassBench bench(BuildTarget(Project({form})), {.ObjectDetailsOption = 1, .ShowOffsets = true});
    ASSERT_EQ(bench.RunStatus, 0);
    const BuiltTarget& t = bench.Target();
    bench.Select(0);

    // Listing the same stub twice stands in for two members of a control array sharing one
    // handler.
    redere6::ListEventProcedure(bench.ctx, t.layout.objects[0].eventStubs[0]);
    const std::size_t firstWalk = bench.Details().size();
    redere6::ListEventProcedure(bench.ctx, t.layout.objects[0].eventStubs[0]);
    // The second listing finds the code start already in `EventCodeList`, so it writes only the
    // offset line and adds no duplicate entry.
    EXPECT_EQ(bench.Details().size(), firstWalk + 1) << "the second member gets its offset line only";
    EXPECT_EQ(bench.Details().back(), OffsetLine(CodeStart(t, 0, 0)));
    EXPECT_EQ(bench.ctx.EventCodeList, std::vector<std::uint64_t>{CodeStart(t, 0, 0)});
}

// Every member of a control array lists the handler from an event-table entry of its own: the
// handlers a run lists stay within the file's length / 4 entries, which crafted event tables
// shared by many controls would exceed; one line, once, says the rest were not listed.
TEST(ProcedureWalk, HandlersListedStayWithinWhatTheFileHolds) {
    ObjectSpec form = Object("frmMain", objecttype::Form, {Unnamed({kLitI2Byte, 0x01, kEndProc})});
    form.eventStubs = {0};
    PassBench bench(BuildTarget(Project({form})), {.ShowOffsets = true});
    ASSERT_EQ(bench.RunStatus, 0);
    const BuiltTarget& t = bench.Target();
    bench.Select(0);

    // The run allows at most the file's length / 4 handler entries, minus those already taken. For
    // a 4096-byte file with 10 taken, `left` is 1014. 1017 listings then give 1014 offset lines
    // and one notice line.
    const std::size_t left = t.bytes.size() / 4 - bench.ctx.ProcedureEntries.Taken();
    for (std::size_t i = 0; i < left + 3; ++i)
        redere6::ListEventProcedure(bench.ctx, t.layout.objects[0].eventStubs[0]);
    const auto& details = bench.Details();
    EXPECT_EQ(static_cast<std::size_t>(std::count(details.begin(), details.end(), OffsetLine(CodeStart(t, 0, 0)))),
              left);
    EXPECT_EQ(std::count(details.begin(), details.end(),
                         "Event handlers not listed: event tables claim more entries than the target holds"),
              1);
}

TEST(ProcedureWalk, AfterAnAbortEachMethodLeftGetsItsHeaderAndOneInstruction) {
    const BuiltTarget t = BuildTarget(
        Project({Object("modMain", objecttype::Module, {Unnamed(PcodeBody(3)), Unnamed(PcodeBody(3)), Unnamed()})}));
    const std::string first = "Proc " + ProcName(t, 0, 0) + "( )";
    // The session pointer is set inside the setup callback, so the observer can reach the running
    // session.
    redere6::Session* running = nullptr;
    testrun::HookedObserver observer;
    // At each yield, once the first procedure's header is in the details, an Abort is requested.
    // The run then ends with 492.
    observer.OnEachYield = [&] {
        if (running && Has(running->Window().ObjectDetails.Lines(), first)) running->RequestAbort();
    };
    const auto result = testrun::Extract(
        t.bytes, "target.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) {
            session.Window().Options = kWalked;
            running = &session;
        },
        &observer);
    EXPECT_EQ(result.Status, 492);
    const auto& details = result.Window.ObjectDetails.Lines();
    const auto lines = ProcedureLines(details, "modMain");
    const std::vector<std::string> headers{first, "Proc " + ProcName(t, 0, 1) + "( )",
                                           "Proc " + ProcName(t, 0, 2) + "( )"};
    for (std::size_t k = 0; k < headers.size(); ++k) {
        SCOPED_TRACE(k);
        const auto header = std::find(lines.begin(), lines.end(), headers[k]);
        ASSERT_NE(header, lines.end());
        // The first walk stopped after the instruction at whose yield the Abort came; each later
        // walk describes one instruction and stops at its first test.
        ASSERT_GE(lines.end() - header, 3);
        // Every one of the three headers, including the last method's, is followed by the label
        // line of the instruction it described.
        EXPECT_EQ(header[1], "L00000000: ");
        if (k > 0) {
            // After a later method's one instruction, the next line is the blank line before the
            // next header, or the end of the list.
            EXPECT_TRUE(header + 3 == lines.end() || header[3] == " ");
        }
    }
    EXPECT_FALSE(Has(details, "---End modMain contained procedures---")) << "the module pass tests after its loop";
    // The stopped procedures keep the headers written before their walks and get no closing.
    const auto& lists = result.Window.CompositeFiles;
    // The module's composite list is found by its "modMain.bas" tag.
    const auto module =
        std::find_if(lists.begin(), lists.end(), [](const auto& list) { return list.Tag == "modMain.bas"; });
    ASSERT_NE(module, lists.end());
    for (const std::string& header : headers) EXPECT_TRUE(Has(module->Lines.Lines(), header));
    // No End Sub appears anywhere in the module's source, so none of the stopped procedures got a
    // closing.
    EXPECT_FALSE(Has(module->Lines.Lines(), "End Sub"));
}

}  // namespace
