// Whole runs over P-code forms with library controls and a Library folder that serves event
// files: the handlers the files name, the numbered ones they do not, control arrays, the event
// count's limit, the stub kinds and codes, and forms whose controls share a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/WindowModel.h"
#include "target/run/RunContext.h"
#include "target/run/RunExtraction.h"
#include "tests/ServedLibrary.h"
#include "tests/WalkTargets.h"
#include "tests/support/EventStubs.h"
#include "tests/support/LibraryEventFileWriter.h"

using namespace testsupport;
using namespace walktargets;
using testrun::ServedLibrary;

namespace {

using Kind = HandlerSpec::Kind;
using Lines = std::vector<std::string>;

// Runs whole extractions of built P-code targets whose forms hold library controls, with a served
// Library folder, and checks what each form's Object Details and source list end up holding.
// FormWith, Sink and Library build the target; RunWithLibrary runs it once against the caller's
// ServedLibrary; LibraryRun's Events and Source cut out one form's part of the result. The tests
// vary the event files served, the sink's slot count, the stub kind behind a slot and
// control-array membership. They also check the library's Calls record for how often each file was
// found and read.
const std::string kNative = "Found NATIVE code - use disassembler)";

// The outcome of one run: the context's error status as an int, the Object Details lines and the
// composite source lists. Status starts at -1 so an unfilled result matches no expected code.
struct LibraryRun {
    int Status = -1;
    Lines Details;
    std::vector<redere6::SourceList> Sources;

    // Object Details between a form's contained-events banners.
    Lines Events(const std::string& form) const {
        // With no opening banner there is nothing to return. Without a closing banner, `to` stays
        // at the end, so everything after the opening banner comes back; failed runs rely on this.
        const auto from = std::find(Details.begin(), Details.end(), "---Begin " + form + " contained events---");
        if (from == Details.end()) return {};
        auto to = std::find(from + 1, Details.end(), "---End " + form + " contained events---");
        // The closing banner begins with a blank line.
        if (to != from + 1 && *(to - 1) == " ") --to;
        return {from + 1, to};
    }
    // A form's source list after its name line and the blank lines behind it.
    Lines Source(const std::string& form) const {
        // Only the first list carrying the form's VB_Name attribute is used. The lines returned
        // run from the first non-blank line after it to the end of that list.
        for (const redere6::SourceList& list : Sources) {
            const Lines& lines = list.Lines.Lines();
            const auto named = std::find(lines.begin(), lines.end(), "Attribute VB_Name = \"" + form + "\"");
            if (named == lines.end()) continue;
            return {std::find_if(named + 1, lines.end(), [](const std::string& line) { return line != " "; }),
                    lines.end()};
        }
        return {};
    }
};

// A whole run of the target with the Library folder given.
LibraryRun RunWithLibrary(const BuiltTarget& target, ServedLibrary& library, const redere6::RunOptions& options = {}) {
    // Each run gets a fresh window model and in-memory store, so details, options and written
    // files never carry over from one case to the next.
    redere6::WindowModel window = redere6::NewWindowModel();
    window.Options = options;
    redere6::MemoryFileStore files;
    redere6::RunContext ctx(window, window.Options, files);
    // The target is read straight from the built bytes; the paths only give it a name.
    ctx.Image = redere6::TargetImage(target.bytes);
    ctx.Paths.TargetFileTitle = "target.exe";
    ctx.Paths.TargetPath = "target.exe";
    // The context keeps the caller's library by address, so the library must outlive the run. Its
    // Calls can then be checked afterwards.
    ctx.Library = &library;
    redere6::RunExtraction(ctx);
    return {static_cast<int>(ctx.ErrorStatus), window.ObjectDetails.Lines(), window.CompositeFiles};
}

// A sink with its slot count and the handlers at chosen slots. Slots are numbered from 1, as the
// listing's Event1, Event2 names show.
SinkSpec Sink(std::string name, uint16_t slots, std::vector<std::pair<uint16_t, HandlerSpec>> handlers) {
    return {.name = std::move(name), .slotCount = slots, .handlers = std::move(handlers)};
}

// An external control of the given class. An array index makes it a control-array member, whose
// stubs then take "Index As Integer" first.
ControlSpec Library(std::string name, std::string className, std::optional<uint16_t> index = std::nullopt) {
    return {.name = std::move(name),
            .kind = controlkind::External,
            .arrayIndex = index,
            .externalClass = std::move(className)};
}

// One P-code form, frmMain, with these controls and sinks.
BuiltTarget FormWith(std::vector<ControlSpec> controls, std::vector<SinkSpec> sinks) {
    // Sinks hang on the form object, while the controls go into the first GUI form's stream. Both
    // are keyed by control name.
    ObjectSpec form = Object("frmMain", objecttype::Form, {Unnamed()});
    form.sinks = std::move(sinks);
    TargetSpec spec = Project({form});
    spec.guiForms[0].stream = FormStreamSpec{.controls = std::move(controls)};
    return BuildTarget(spec);
}

// The third entry is named _NULL, which leaves slot 3 unknown, and the file has no entry for slot
// 4.
const LibraryClassSpec kTree{"MSComctlLib.TreeView",
                             {{"_NodeClick", "ByVal Node As MSComctlLib.Node"}, {"_Click", ""}, {"_NULL", "X"}}};
const LibraryClassSpec kList{"MSComctlLib.ListView", {{"_ItemClick", "ByVal Item As ListItem"}}};

TEST(LibraryEventsRun, AnEventFileNamesTheHandlersOfItsClassAndTheRestStayNumbered) {
    // Slot 1 has arguments, slot 2 none; the file marks slot 3 unknown and does not reach slot 4.
    const std::vector<std::pair<uint16_t, HandlerSpec>> handlers{{1, HandlerSpec::Pcode(0)},
                                                                 {2, HandlerSpec::Of(Kind::Native)},
                                                                 {3, HandlerSpec::Pcode(0)},
                                                                 {4, HandlerSpec::Pcode(0)}};
    // Without names, each handler lists a blank line and "tvwTree_EventN( ) ". The native stub at
    // slot 2 adds kNative after its entry.
    const Lines numberedEvents{" ", "tvwTree_Event1( ) ", " ", "tvwTree_Event2( ) ", kNative,
                               " ", "tvwTree_Event3( ) ", " ", "tvwTree_Event4( ) "};
    const Lines numberedSource{"Private Sub tvwTree_Event1()",
                               "End Sub",
                               " ",
                               "Private Sub tvwTree_Event2()",
                               "End Sub",
                               " ",
                               "Private Sub tvwTree_Event3()",
                               "End Sub",
                               " ",
                               "Private Sub tvwTree_Event4()",
                               "End Sub",
                               " ",
                               " "};
    // Only slots 1 and 2 take names from the file; slots 3 and 4 keep their numbered entries.
    const Lines namedEvents{" ", "Sub tvwTree_NodeClick", " ", "Sub tvwTree_Click", kNative,
                            " ", "tvwTree_Event3( ) ",    " ", "tvwTree_Event4( ) "};
    // The numbered stubs have the shape of the named ones, a control-array member's Index included.
    const auto named = [&](const std::string& first, const std::string& second, const std::string& arguments = "()") {
        // The two named headers come first; slots 3 and 4 keep numbered names but take the given
        // argument list. The extra blank line closes the source list.
        return Lines{first,
                     "End Sub",
                     " ",
                     second,
                     "End Sub",
                     " ",
                     "Private Sub tvwTree_Event3" + arguments,
                     "End Sub",
                     " ",
                     "Private Sub tvwTree_Event4" + arguments,
                     "End Sub",
                     " ",
                     " "};
    };
    struct Case {
        const char* What;
        std::map<std::string, std::vector<std::uint8_t>> Files;
        std::optional<uint16_t> Index;
        Lines Events;
        Lines Source;
    };
    // The last case serves a file holding the tree's entry under the ListView's file name. It
    // names nothing, because a control's file is looked up by its own class.
    const std::vector<Case> cases{
        {"no event file", {}, {}, numberedEvents, numberedSource},
        {"the class's file",
         {{"MSComctlLib.TreeView.dat", LibraryEventFileBytes({.classes = {kTree}})}},
         {},
         namedEvents,
         named("Private Sub tvwTree_NodeClick(ByVal Node As MSComctlLib.Node)", "Private Sub tvwTree_Click()")},
        {"the class second in a file named in other letter case",
         {{"mscomctllib.treeview.DAT", LibraryEventFileBytes({.comments = {"x"}, .classes = {kList, kTree}})}},
         {},
         namedEvents,
         named("Private Sub tvwTree_NodeClick(ByVal Node As MSComctlLib.Node)", "Private Sub tvwTree_Click()")},
        {"a control-array member",
         {{"MSComctlLib.TreeView.dat", LibraryEventFileBytes({.classes = {kTree}})}},
         3,
         namedEvents,
         named("Private Sub tvwTree_NodeClick(Index As Integer, ByVal Node As MSComctlLib.Node)",
               "Private Sub tvwTree_Click(Index As Integer)", "(Index As Integer)")},
        {"another class's file",
         {{"MSComctlLib.ListView.dat", LibraryEventFileBytes({.classes = {kTree}})}},
         {},
         numberedEvents,
         numberedSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ServedLibrary library;
        library.Files = c.Files;
        // The sink's 20 slots reach well past the four handlers set.
        const BuiltTarget t =
            FormWith({Library("tvwTree", "MSComctlLib.TreeView", c.Index)}, {Sink("tvwTree", 20, handlers)});
        const LibraryRun run = RunWithLibrary(t, library);
        // The listing checks make sense only for a run that succeeded.
        ASSERT_EQ(run.Status, 0);
        EXPECT_EQ(run.Events("frmMain"), c.Events);
        EXPECT_EQ(run.Source("frmMain"), c.Source);
    }
}

TEST(LibraryEventsRun, NinetyEventsAreListedAndNinetyOneStoreTheLimitsCode) {
    std::vector<LibraryEventSpec> ninety;
    for (int i = 1; i <= 90; ++i) ninety.push_back({"_E" + std::to_string(i), "N As Integer"});
    ServedLibrary library;
    library.Files["Big.Grid.dat"] = LibraryEventFileBytes({.classes = {{"Big.Grid", ninety}}});
    // The same 90-entry file serves both runs, so only the sink's slot count decides between
    // listing and failure.
    for (const uint16_t slots : {uint16_t{90}, uint16_t{91}}) {
        SCOPED_TRACE(slots);
        const BuiltTarget t =
            FormWith({Library("grdBig", "Big.Grid")},
                     {Sink("grdBig", slots, {{1, HandlerSpec::Pcode(0)}, {90, HandlerSpec::Pcode(0)}})});
        const LibraryRun run = RunWithLibrary(t, library);
        if (slots == 90) {
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(run.Events("frmMain"), (Lines{" ", "Sub grdBig_E1", " ", "Sub grdBig_E90"}));
            EXPECT_EQ(run.Source("frmMain"), (Lines{"Private Sub grdBig_E1(N As Integer)", "End Sub", " ",
                                                    "Private Sub grdBig_E90(N As Integer)", "End Sub", " ", " "}));
        } else {
            // Nothing of the control is listed.
            EXPECT_EQ(run.Status, 21086);
            const Lines source = run.Source("frmMain");
            EXPECT_FALSE(std::any_of(source.begin(), source.end(),
                                     [](const std::string& line) { return line.find("grdBig") != std::string::npos; }));
        }
    }
}

TEST(LibraryEventsRun, TheStubOfANamedHandlerIsWalkedNotedOrStopsTheListingAfterItsEndLine) {
    ServedLibrary library;
    // One file serves every case; only the stub at slot 1 changes.
    library.Files["MSComctlLib.TreeView.dat"] = LibraryEventFileBytes({.classes = {kTree}});
    const std::string header = "Private Sub tvwTree_NodeClick(ByVal Node As MSComctlLib.Node)";
    struct Case {
        const char* What;
        HandlerSpec Stub;
        int Status;
        bool Listed;  // the P-code handler's walk adds its offset line
        Lines Details;
    };
    // A stub byte that is neither P-code nor native stores 21085, and a stub outside the file
    // stores 21093. In both cases the listing stops after slot 1's End Sub.
    const std::vector<Case> cases{
        {"P-code", HandlerSpec::Pcode(0), 0, true, {}},
        {"native", HandlerSpec::Of(Kind::Native), 0, false, {kNative}},
        {"another byte", HandlerSpec::Of(Kind::BadByte), 21085, false, {}},
        {"outside the file", HandlerSpec::Of(Kind::OutsideFile), 21093, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const BuiltTarget t = FormWith({Library("tvwTree", "MSComctlLib.TreeView")},
                                       {Sink("tvwTree", 20, {{1, c.Stub}, {2, HandlerSpec::Of(Kind::Native)}})});
        // With offsets shown, the object info line leads the details, and a walked P-code handler
        // adds its code start.
        const LibraryRun run = RunWithLibrary(t, library, {.ShowOffsets = true});
        EXPECT_EQ(run.Status, c.Status);
        // The object info's offset line is expected with its first two characters dropped.
        Lines details{OffsetLine(t.layout.objects[0].objectInfo).substr(2), " ", "Sub tvwTree_NodeClick"};
        if (c.Listed) details.push_back(OffsetLine(CodeStart(t, 0, 0)));
        details.insert(details.end(), c.Details.begin(), c.Details.end());
        Lines source{header, "End Sub", " "};
        // Slot 2's native handler is listed only when slot 1 did not end the run.
        if (c.Status == 0) {
            details.insert(details.end(), {" ", "Sub tvwTree_Click", kNative});
            source.insert(source.end(), {"Private Sub tvwTree_Click()", "End Sub", " "});
        }
        const Lines events = run.Events("frmMain");
        // A failed run's Object Details ends with its error block, not with the closing banner.
        ASSERT_GE(events.size(), details.size());
        EXPECT_EQ(Lines(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(details.size())), details);
        const Lines lines = run.Source("frmMain");
        ASSERT_GE(lines.size(), source.size());
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(source.size())), source);
        // The count also shows that a failed run lists slot 2 nowhere further down.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Private Sub tvwTree_Click()"), c.Status == 0 ? 1 : 0);
    }
}

TEST(LibraryEventsRun, ASlotCountOutsideTheFileStoresTheLibraryReadersCode) {
    // The library serves no files, so the failure comes from the form's records rather than from
    // an event file.
    ServedLibrary library;
    BuiltTarget t =
        FormWith({Library("tvwTree", "MSComctlLib.TreeView")}, {Sink("tvwTree", 20, {{1, HandlerSpec::Pcode(0)}})});
    // The control records, where the slot count stands, lie beyond the file.
    t.PatchDword(t.layout.objects[0].objectInfo + 92, 0x7FFFFFF0);
    // The same code as a stub outside the file, 21093.
    EXPECT_EQ(RunWithLibrary(t, library).Status, 21093);
}

TEST(LibraryEventsRun, EachFormsControlTakesTheEventsOfItsOwnClassAndEachFileIsReadOnce) {
    ObjectSpec first = Object("frmA", objecttype::Form, {Unnamed()});
    first.sinks = {Sink("Ctl1", 4, {{1, HandlerSpec::Pcode(0)}})};
    ObjectSpec second = Object("frmB", objecttype::Form, {Unnamed()});
    second.sinks = {Sink("Ctl1", 4, {{1, HandlerSpec::Pcode(0)}}), Sink("Ctl2", 4, {{1, HandlerSpec::Pcode(0)}})};
    TargetSpec spec = Project({first, second});
    spec.guiForms[0].stream = FormStreamSpec{.controls = {Library("Ctl1", "LibA.Gauge")}};
    // Ctl1 has a different class on each form, so names must be taken per form's control. Ctl2 on
    // frmB shares frmA's class.
    spec.guiForms[1].stream = FormStreamSpec{.controls = {Library("Ctl1", "LibB.Dial"), Library("Ctl2", "LibA.Gauge")}};
    ServedLibrary library;
    library.Files["LibA.Gauge.dat"] =
        LibraryEventFileBytes({.classes = {{"LibA.Gauge", {{"_Spin", "Speed As Long"}}}}});
    library.Files["LibB.Dial.dat"] = LibraryEventFileBytes({.classes = {{"LibB.Dial", {{"_Turn", ""}}}}});
    const LibraryRun run = RunWithLibrary(BuildTarget(spec), library);
    ASSERT_EQ(run.Status, 0);
    EXPECT_EQ(run.Events("frmA"), (Lines{" ", "Sub Ctl1_Spin"}));
    EXPECT_EQ(run.Source("frmA"), (Lines{"Private Sub Ctl1_Spin(Speed As Long)", "End Sub", " ", " "}));
    EXPECT_EQ(run.Events("frmB"), (Lines{" ", "Sub Ctl1_Turn", " ", "Sub Ctl2_Spin"}));
    EXPECT_EQ(run.Source("frmB"), (Lines{"Private Sub Ctl1_Turn()", "End Sub", " ",
                                         "Private Sub Ctl2_Spin(Speed As Long)", "End Sub", " ", " "}));
    // LibA.Gauge.dat serves two controls on two forms but is read once, so one run keeps what it
    // read.
    EXPECT_EQ(std::count(library.Calls.begin(), library.Calls.end(), "read LibA.Gauge.dat"), 1);
    EXPECT_EQ(std::count(library.Calls.begin(), library.Calls.end(), "read LibB.Dial.dat"), 1);
}

}  // namespace
