// The Declare statements recovered from the constant pools of forms and modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "apicatalogue/ApiCatalogue.h"
#include "target/read/DeclaredRoutines.h"
#include "tests/PassBench.h"
#include "tests/WalkTargets.h"

using namespace testsupport;
using namespace walktargets;
using testrun::PassBench;

namespace {

// The line the catalogue gives a declared routine: its Declare statement or the comment line.
std::string Answer(const std::string& library, const std::string& routine) {
    // Returns the catalogue's Declare statement when it has one, and otherwise the "'Declare
    // library:routine" comment line, so the expected text below follows whatever the default
    // catalogue holds.
    return redere6::DefaultCatalogue().LookupApiDeclare(library, routine);
}

// Reads the Declare stub at an image address through the bench's target view and image base; an
// empty optional means the bytes there are not taken for a stub.
std::optional<redere6::DeclaredRoutine> Stub(const PassBench& bench, std::uint32_t address) {
    return redere6::DeclareStubAt(bench.ctx.Target.View(), bench.ctx.Model.ImageBase, redere6::ImageAddress(address));
}

TEST(ProcedureWalkDeclares, StubIsKnownByItsFiveTestedBytes) {
    ObjectSpec module = Object("modMain", objecttype::Module, {Unnamed()});
    // The second Declare has no routine name, and the reader reports it as "(unknown)".
    module.declares = {{"kernel32", "GetTickCount"}, {"user32", std::nullopt}};
    PassBench bench(BuildTarget(Project({module})));
    ASSERT_EQ(bench.RunStatus, 0);
    // The layout gives the stub as an offset into the built bytes; AddressOf turns it into the
    // image address the reader takes.
    const std::uint32_t stub = bench.Target().layout.objects[0].declareStubs[0];
    const std::uint32_t address = bench.Target().AddressOf(stub);

    const auto found = Stub(bench, address);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Library, "kernel32");
    EXPECT_EQ(found->Routine, "GetTickCount");
    const auto unnamed = Stub(bench, bench.Target().AddressOf(bench.Target().layout.objects[0].declareStubs[1]));
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->Routine, "(unknown)");

    // XOR with 0x5A changes the byte, and a second flip restores it, so each pass of the loop
    // below leaves the stub intact for the next.
    const auto flip = [&](std::uint32_t at) {
        bench.Patch(
            [&](BuiltTarget& t) { t.PatchByte(stub + at, static_cast<std::uint8_t>(t.Byte(stub + at) ^ 0x5A)); });
    };
    // Of the first twelve bytes, only offsets 0, 5, 7, 9 and 11 decide recognition: spoiling any
    // of them loses the stub, while spoiling any other still finds it.
    for (std::uint32_t at = 0; at < 12; ++at) {
        SCOPED_TRACE(at);
        const bool tested = at == 0 || at == 5 || at == 7 || at == 9 || at == 11;
        flip(at);
        EXPECT_EQ(Stub(bench, address).has_value(), !tested);
        flip(at);
    }
    // One past the last built byte; together with address 0, the image start and the largest
    // address, none of these may read as a stub.
    const std::uint32_t end = bench.Target().AddressOf(static_cast<std::uint32_t>(bench.Target().bytes.size()));
    for (const std::uint32_t outside : {0u, bench.Target().imageBase, end, 0xFFFFFFFFu})
        EXPECT_FALSE(Stub(bench, outside)) << std::hex << outside;
}

TEST(ProcedureWalkDeclares, EachObjectScansItsConstantCount) {
    // A form's Declare stubs may lie past its method + event count: its constant count bounds the scan,
    // as a module's does.
    ObjectSpec form = Object("frmApi", objecttype::Form, {Unnamed()});
    // One method and one event count two, yet three stubs follow; the third, LineTo, still appears
    // because the scan runs over the constant count.
    form.eventCount = 1;
    form.declares = {{"user32", "SendMessageA"}, {"kernel32", std::nullopt}, {"gdi32", "LineTo"}};
    ObjectSpec module = Object("modApi", objecttype::Module, {Unnamed()});
    module.declares = {{"kernel32", "GetTickCount"}, {"advapi32", std::nullopt}, {"user32", "MessageBeep"}};
    // The two extra entries plus three stubs make five pool entries, but a count of four stops the
    // scan before the last stub, so MessageBeep never appears in modApi.bas below.
    module.extraPoolEntries = {0x10, 0xFFFFFFFF};
    module.constantCount = 4;
    BuiltTarget t = BuildTarget(Project({form, module}));
    // Entries outside the image come first and between the stubs: they are skipped.
    const ObjectLayout& layout = t.layout.objects[1];
    // The pool is rewritten in this order so that an address below the image leads and an address
    // past it sits between the stubs.
    const std::uint32_t pool[] = {0x10, t.AddressOf(layout.declareStubs[0]), 0xFFFFFFFF,
                                  t.AddressOf(layout.declareStubs[1]), t.AddressOf(layout.declareStubs[2])};
    for (std::uint32_t j = 0; j < std::size(pool); ++j) t.PatchDword(layout.constantPool + 4 * j, pool[j]);
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0);

    const std::string send = Answer("user32", "SendMessageA");
    const std::string unknown = Answer("kernel32", "(unknown)");
    const std::string line = Answer("gdi32", "LineTo");
    const std::string ticks = Answer("kernel32", "GetTickCount");
    const std::string unknownToo = Answer("advapi32", "(unknown)");
    // The form's catalogued statements gain "Private ", the "(unknown)" answer gets no prefix, and
    // a single blank line closes the Declares before the procedure.
    EXPECT_EQ(result.Files.at("frmApi.frm"), FormHead("frmApi") +
                                                 Crlf({"Private " + send, unknown, "Private " + line, " "}) +
                                                 Procedure(" Sub " + ProcName(t, 0, 0) + "( )") + " \r\n");
    EXPECT_EQ(result.Files.at("modApi.bas"), ModuleHead("modApi") + Crlf({ticks, unknownToo, " "}) +
                                                 Procedure(" Sub " + ProcName(t, 1, 0) + "( )") + " \r\n");
    const auto& details = result.Window.ObjectDetails.Lines();
    // In the details window each Declare is set apart by blank lines and comes before the form's
    // events section.
    EXPECT_TRUE(HasRun(details, {" ", "Private " + send, " ", unknown, " ", "Private " + line, " ", kRule,
                                 "---Begin frmApi contained events---", " ", "---End frmApi contained events---", kRule,
                                 " ", kRule, " ", "---Begin frmApi contained procedures---"}));
    EXPECT_TRUE(HasRun(details, {" ", ticks, " ", " ", unknownToo, " ", "Name: modApi (BAS)"}));
}

// The form has one method and two events, three in all, against a single constant.
TEST(ProcedureWalkDeclares, AFormsScanEndsWithItsOwnPool) {
    // The form's methods and events outnumber its one constant, and the module's pool follows its own:
    // the module's Declares are the module's alone.
    ObjectSpec form = Object("frmApi", objecttype::Form, {Unnamed()});
    form.eventCount = 2;
    form.declares = {{"user32", "SendMessageA"}};
    ObjectSpec module = Object("modApi", objecttype::Module, {Unnamed()});
    module.declares = {{"kernel32", "GetTickCount"}, {"gdi32", "LineTo"}};
    TargetSpec spec = Project({form, module});
    spec.adjacentConstantPools = true;
    const BuiltTarget t = BuildTarget(spec);
    // The module's pool begins one 4-byte entry after the form's, directly after the form's only
    // constant.
    ASSERT_EQ(t.layout.objects[1].constantPool, t.layout.objects[0].constantPool + 4);
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0);

    const std::string send = Answer("user32", "SendMessageA");
    const std::string ticks = Answer("kernel32", "GetTickCount");
    const std::string line = Answer("gdi32", "LineTo");
    EXPECT_EQ(result.Files.at("frmApi.frm"), FormHead("frmApi") + Crlf({"Private " + send, " "}) +
                                                 Procedure(" Sub " + ProcName(t, 0, 0) + "( )") + " \r\n");
    EXPECT_EQ(result.Files.at("modApi.bas"), ModuleHead("modApi") + Crlf({ticks, line, " "}) +
                                                 Procedure(" Sub " + ProcName(t, 1, 0) + "( )") + " \r\n");
    const auto& details = result.Window.ObjectDetails.Lines();
    // A form scan that ran past its own pool into the module's would list GetTickCount a second
    // time.
    EXPECT_EQ(std::count(details.begin(), details.end(), ticks), 1);
}

// Class procedures come out as "Private Sub" too, while the module's stay bare.
TEST(ProcedureWalkDeclares, ClassModuleDeclaresArePrivateStandardModuleDeclaresBare) {
    // The IDE refuses a class file whose Declare is not Private.
    const std::vector<DeclareSpec> declares = {{"kernel32", "GetTickCount"}, {"helper.dll", "Nudge"}};
    ObjectSpec module = Object("modApi", objecttype::Module, {Unnamed()});
    module.declares = declares;
    ObjectSpec cls = Object("clsApi", objecttype::Class, {Unnamed()});
    cls.declares = declares;
    const BuiltTarget t = BuildTarget(Project({module, cls}));
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0);

    const std::string ticks = Answer("kernel32", "GetTickCount");
    // No catalogue holds helper.dll, so its answer is the comment line, written out here, and it
    // takes no "Private " even in the class.
    const std::string nudge = "'Declare helper.dll:Nudge";
    EXPECT_EQ(result.Files.at("modApi.bas"), ModuleHead("modApi") + Crlf({ticks, nudge, " "}) +
                                                 Procedure(" Sub " + ProcName(t, 0, 0) + "( )") + " \r\n");
    EXPECT_EQ(result.Files.at("clsApi.cls"), ClassHead("clsApi") + Crlf({"Private " + ticks, nudge, " "}) +
                                                 Procedure("Private Sub " + ProcName(t, 1, 0) + "( )") + " \r\n");
    const auto& details = result.Window.ObjectDetails.Lines();
    EXPECT_TRUE(HasRun(details, {" ", ticks, " ", " ", nudge, " ", "Name: modApi (BAS)"}));
    EXPECT_TRUE(HasRun(details, {"----------Begin CLASS----------", " ", "Private " + ticks, " ", " ", nudge, " "}));
}

// A form without Declares still gets the closing blank line; a module whose constant count is zero
// gets neither Declares nor the blank, and Sleep never reaches the details window.
TEST(ProcedureWalkDeclares, ClosingBlankFollowsTheScanUnlessAModuleHasNoConstants) {
    ObjectSpec quiet = Object("modQuiet", objecttype::Module, {Unnamed()});
    quiet.declares = {{"kernel32", "Sleep"}};
    quiet.constantCount = 0;
    const BuiltTarget t = BuildTarget(Project({Object("frmPlain", objecttype::Form, {Unnamed()}), quiet}));
    const auto result = Extracted(t, kHeadersOnly);
    ASSERT_EQ(result.Status, 0);
    EXPECT_EQ(result.Files.at("frmPlain.frm"),
              FormHead("frmPlain") + " \r\n" + Procedure(" Sub " + ProcName(t, 0, 0) + "( )") + " \r\n");
    EXPECT_EQ(result.Files.at("modQuiet.bas"),
              ModuleHead("modQuiet") + Procedure(" Sub " + ProcName(t, 1, 0) + "( )") + " \r\n");
    EXPECT_FALSE(Has(result.Window.ObjectDetails.Lines(), Answer("kernel32", "Sleep")));
}

TEST(ProcedureWalkDeclares, FormWithNothingToScanIgnoresItsPoolAddress) {
    // No method and no event: the pool is never read, wherever its address points.
    for (const std::uint32_t pool : {0x7FFF0000u, 0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(pool);
        BuiltTarget t = BuildTarget(Project({Object("frmBare", objecttype::Form, {})}));
        // The patched dword is the form's pool address; the extraction must succeed whether it is
        // null, all ones or an arbitrary high address.
        t.PatchDword(t.layout.objects[0].objectInfo + 52, pool);
        const auto result = Extracted(t, kHeadersOnly);
        ASSERT_EQ(result.Status, 0);
        EXPECT_EQ(result.Files.at("frmBare.frm"), FormHead("frmBare") + " \r\n" + " \r\n");
    }
}

}  // namespace
