// Whole runs over forms whose event-sink tables name handlers: the lines each lister writes into
// Object Details and the rebuilt form, the codes a bad stub stores, the WithEvents lister, and
// records the walk cannot list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ExtractionRun.h"
#include "tests/PassBench.h"
#include "tests/TextLines.h"
#include "tests/WalkTargets.h"
#include "tests/support/EventStubs.h"

using namespace testsupport;
using namespace walktargets;

namespace {

using Kind = HandlerSpec::Kind;
using Lines = std::vector<std::string>;

// The exact line Object Details puts under the header of a Native handler; it is compared as
// written.
const std::string kNative = "Found NATIVE code - use disassembler)";

struct SinkRun {
    BuiltTarget Target;
    testrun::ExtractionResult Result;
    // Empty when the run wrote no start banner for the form.
    Lines Events;  // Object Details between the contained-events banners
    Lines Source;  // the rebuilt form after its Attribute VB_Name line
};

// frmMain with the given controls, sinks and handler procedures.
struct FormTarget {
    // Menus go into the form stream apart from the other controls; Place chooses the list by kind.
    std::vector<ControlSpec> Controls{};
    std::vector<ControlSpec> Menus{};
    std::vector<SinkSpec> Sinks{};
    // One unnamed method by default, so Pcode(0) handlers have a method to point at.
    std::vector<MethodSpec> Methods{Unnamed()};
    uint8_t FormKind = formkind::Form;
    uint32_t TypeFlags = objecttype::Form;
    std::string Name = "frmMain";
    // Change edits the object spec before the target is built, and Patch edits the built bytes
    // after layout is fixed.
    std::function<void(ObjectSpec&)> Change{};
    std::function<void(BuiltTarget&)> Patch{};
};

// This returns the lines strictly between the two banners: for {"A", "x", " ", "B"} with banners
// "A" and "B" it gives {"x"}. A missing start banner gives an empty list, and a missing end banner
// takes the rest of the lines.
Lines Between(const Lines& lines, const std::string& first, const std::string& last) {
    const auto from = std::find(lines.begin(), lines.end(), first);
    if (from == lines.end()) return {};
    auto to = std::find(from + 1, lines.end(), last);
    // The closing banner begins with a blank line.
    if (to != from + 1 && *(to - 1) == " ") --to;
    return {from + 1, to};
}

SinkRun RunForm(const FormTarget& form, const redere6::RunOptions& options = {}) {
    ObjectSpec object = Object(form.Name, form.TypeFlags, form.Methods);
    object.sinks = form.Sinks;
    if (form.Change) form.Change(object);
    TargetSpec spec = Project({object});
    // The GUI form takes the object's name, which the run uses to tie the form stream to the
    // object.
    spec.guiForms = {FormSpec{.name = form.Name,
                              .kind = form.FormKind,
                              .stream = FormStreamSpec{.controls = form.Controls, .menus = form.Menus}}};
    SinkRun run{BuildTarget(spec), {}, {}, {}};
    if (form.Patch) form.Patch(run.Target);
    run.Result = Extracted(run.Target, options);
    const Lines details = run.Result.Window.ObjectDetails.Lines();
    run.Events = Between(details, "---Begin " + form.Name + " contained events---",
                         "---End " + form.Name + " contained events---");
    // The form's source list, also when the run failed and saved no file.
    for (const redere6::SourceList& list : run.Result.Window.CompositeFiles) {
        const Lines& lines = list.Lines.Lines();
        const auto named = std::find(lines.begin(), lines.end(), "Attribute VB_Name = \"" + form.Name + "\"");
        if (named == lines.end()) continue;
        // The blank lines behind the name line come before the handlers.
        const auto first = std::find_if(named + 1, lines.end(), [](const std::string& line) { return line != " "; });
        run.Source = {first, lines.end()};
    }
    return run;
}

SinkSpec Sink(std::string name, uint16_t slots, std::vector<std::pair<uint16_t, HandlerSpec>> handlers) {
    return {.name = std::move(name), .slotCount = slots, .handlers = std::move(handlers)};
}

// One kind's event table as the listers name it: its slot count, the first and last slot, and the
// code of a bad stub.
struct KindCase {
    uint8_t Kind;
    uint16_t Slots;
    const char* First;
    const char* FirstArguments;
    const char* Last;
    const char* LastArguments;
};

// Built once as a function-local static; kinds missing here, such as Shape, have no event lister.
const std::vector<KindCase>& ControlKinds() {
    static const std::vector<KindCase> kinds{
        {0, 26, "_Change", "", "_Validate", "Cancel As Boolean"},
        {1, 18, "_Change", "", "_OLECompleteDrag", "Effect As Long"},
        {2, 24, "_Change", "", "_Validate", "Cancel As Boolean"},
        {3, 13, "_DragDrop", "Source As Control, X As Single, Y As Single", "_OLECompleteDrag", "Effect As Long"},
        {4, 17, "_Click", "", "_OLECompleteDrag", "Effect As Long"},
        {5, 18, "_Click", "", "_Validate", "Cancel As Boolean"},
        {6, 19, "_Click", "", "_Validate", "Cancel As Boolean"},
        {7, 19, "_Change", "", "_Validate", "Cancel As Boolean"},
        {8, 21, "_Click", "", "_Validate", "Cancel As Boolean"},
        {9, 10, "_Change", "", "_Validate", "Cancel As Boolean"},
        {10, 10, "_Change", "", "_Validate", "Cancel As Boolean"},
        {11, 1, "_Timer", "", "_Timer", ""},
        {16, 16, "_Change", "", "_Validate", "Cancel As Boolean"},
        {17, 20, "_Change", "", "_Validate", "Cancel As Boolean"},
        {18, 22, "_Click", "", "_Validate", "Cancel As Boolean"},
        {19, 1, "_Click", "", "_Click", ""},
        {24, 13, "_Click", "", "_OLECompleteDrag", "Effect As Long"},
        {37, 15, "_Error", "DataErr As Integer, Response As Integer", "_OLECompleteDrag", "Effect As Long"},
        {38, 16, "_Click", "", "_Validate", "Cancel As Boolean"},
    };
    return kinds;
}

// A control named ctlOne of the kind, with the properties its reader needs.
ControlSpec OfKind(uint8_t kind) {
    ControlSpec control{.name = "ctlOne", .kind = kind};
    // A PictureBox reader needs its position and the word property 18 for the form stream to read.
    if (kind == controlkind::PictureBox)
        control.properties = {prop::ControlPosition(5, {0, 0, 600, 600}), prop::Word(18, 0)};
    return control;
}

// A menu item goes among the menus, any other control among the controls.
void Place(FormTarget& form, ControlSpec control) {
    (control.kind == controlkind::Menu ? form.Menus : form.Controls).push_back(std::move(control));
}

// For example Header("ctlOne", "_Click", "") gives "Private Sub ctlOne_Click()".
std::string Header(const std::string& owner, const char* event, const std::string& arguments) {
    return "Private Sub " + owner + event + "(" + arguments + ")";
}

// Slot 1 is a P-code handler and, where there are more slots, the last one is Native. Object
// Details shows empty "( )", while the source header carries the event's arguments.
TEST(EventSinks, EachControlKindListsItsFirstSlotAsPcodeAndItsLastAsNative) {
    for (const KindCase& kind : ControlKinds()) {
        SCOPED_TRACE(static_cast<int>(kind.Kind));
        FormTarget form;
        Place(form, OfKind(kind.Kind));
        std::vector<std::pair<uint16_t, HandlerSpec>> handlers{{1, HandlerSpec::Pcode(0)}};
        // A one-slot kind such as Timer or Menu would put both handlers in the same slot, so it
        // gets only the first.
        if (kind.Slots > 1) handlers.emplace_back(kind.Slots, HandlerSpec::Of(Kind::Native));
        form.Sinks = {Sink("ctlOne", kind.Slots, handlers)};
        const SinkRun run = RunForm(form);
        ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
        Lines details{" ", "Sub ctlOne" + std::string(kind.First) + "( )"};
        Lines source{Header("ctlOne", kind.First, kind.FirstArguments), "End Sub", " "};
        if (kind.Slots > 1) {
            details.insert(details.end(), {" ", "Sub ctlOne" + std::string(kind.Last) + "( )", kNative});
            source.insert(source.end(), {Header("ctlOne", kind.Last, kind.LastArguments), "End Sub", " "});
        }
        EXPECT_EQ(run.Events, details);
        // The form's source ends with one more blank line after the last handler block.
        source.push_back(" ");
        EXPECT_EQ(run.Source, source);
    }
}

// A bad first stub ends the whole walk with the kind's own code, so ctlTwo's Click in slot 2 is
// never written.
TEST(EventSinks, ABadStubStoresTheKindsCodeAndEndsTheWalk) {
    for (const Kind bad : {Kind::BadByte, Kind::OutsideFile}) {
        for (const KindCase& kind : ControlKinds()) {
            SCOPED_TRACE(static_cast<int>(kind.Kind));
            FormTarget form;
            form.Controls = {ControlSpec{.name = "ctlTwo", .kind = controlkind::Label}};
            Place(form, OfKind(kind.Kind));
            form.Sinks = {Sink("ctlOne", kind.Slots, {{1, HandlerSpec::Of(bad)}}),
                          Sink("ctlTwo", 18, {{2, HandlerSpec::Pcode(0)}})};
            const SinkRun run = RunForm(form);
            // For example Label, kind 1, gives 2085, and Timer, kind 11, gives 12085.
            EXPECT_EQ(run.Result.Status, (kind.Kind + 1) * 1000 + 85);
            const bool menu = kind.Kind == controlkind::Menu;
            Lines source{Header("ctlOne", kind.First, kind.FirstArguments)};
            // The menu lister does not close after an error, so its header is not followed by End
            // Sub.
            if (!menu) source.insert(source.end(), {"End Sub", " "});
            // The error block follows; the Label's record is not read.
            ASSERT_GE(run.Source.size(), source.size());
            EXPECT_EQ(Lines(run.Source.begin(), run.Source.begin() + static_cast<std::ptrdiff_t>(source.size())),
                      source);
            EXPECT_EQ(std::count(run.Source.begin(), run.Source.end(), "Private Sub ctlTwo_Click()"), 0);
        }
    }
}

// Any array index, even 0, adds "Index As Integer" in front of the event's own arguments in the
// source, while Object Details leaves it out. The lower-case "txtin" still matches txtIn and is
// written with the table's spelling.
TEST(EventSinks, AControlArrayMemberTakesTheIndexAlsoWhenOnlyItsHeaderCarriesIt) {
    FormTarget form;
    form.Controls = {ControlSpec{.name = "cmdGo", .kind = controlkind::CommandButton, .arrayIndex = 2},
                     ControlSpec{.name = "txtIn", .kind = controlkind::TextBox, .arrayIndex = 0}};
    form.Sinks = {Sink("cmdGo", 17, {{1, HandlerSpec::Pcode(0)}}), Sink("txtin", 24, {{6, HandlerSpec::Pcode(0)}})};
    const SinkRun run = RunForm(form);
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    EXPECT_EQ(run.Events, (Lines{" ", "Sub cmdGo_Click( )", " ", "Sub txtIn_KeyPress( )"}));
    EXPECT_EQ(run.Source,
              (Lines{"Private Sub cmdGo_Click(Index As Integer)", "End Sub", " ",
                     "Private Sub txtIn_KeyPress(Index As Integer, KeyAscii As Integer)", "End Sub", " ", " "}));
}

struct FormKindCase {
    const char* Name;
    uint8_t Kind;
    uint32_t Type;
    const char* SinkName;
    uint16_t Slots;
    uint16_t Slot;
    const char* Details;
    const char* Source;
};

// In Object Details, UserControl, PropertyPage and UserDocument take the object's name, while Form
// and MDIForm keep their fixed prefix. In the source, every kind uses the kind prefix.
TEST(EventSinks, EachFormKindNamesItsHandlersWithThePrefixTheIdeUses) {
    const FormKindCase cases[] = {
        {"frmMain", formkind::Form, objecttype::Form, "Form", 31, 7, "Sub Form_Load( )", "Private Sub Form_Load()"},
        {"mdiMain", formkind::MdiForm, objecttype::Form, "MDIForm", 31, 7, "Sub MDIForm_Load( )",
         "Private Sub MDIForm_Load()"},
        {"Gauge", formkind::UserControl, objecttype::UserControl, "UserControl", 44, 35,
         "Sub Gauge_AsyncReadComplete( )", "Private Sub UserControl_AsyncReadComplete(AsyncProp As AsyncProperty)"},
        {"ppgMain", formkind::PropertyPage, objecttype::PropertyPage, "PropertyPage", 34, 3, "Sub ppgMain_unknown( )",
         "Private Sub PropertyPage_unknown(unknown)"},
        {"Viewer", formkind::UserDocument, objecttype::UserDocument, "UserDocument", 42, 16, "Sub Viewer_KeyDown( )",
         "Private Sub UserDocument_KeyDown(KeyCode As Integer, Shift As Integer)"},
    };
    for (const FormKindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FormTarget form;
        form.Name = c.Name;
        form.FormKind = c.Kind;
        form.TypeFlags = c.Type;
        form.Sinks = {Sink(c.SinkName, c.Slots, {{c.Slot, HandlerSpec::Pcode(0)}})};
        const SinkRun run = RunForm(form);
        ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
        EXPECT_EQ(run.Events, (Lines{" ", c.Details}));
        ASSERT_GE(run.Source.size(), 3u);
        EXPECT_EQ(Lines(run.Source.begin(), run.Source.begin() + 3), (Lines{c.Source, "End Sub", " "}));

        // The same form with a bad stub in slot 1 fails with 185 for every form kind.
        form.Sinks = {Sink(c.SinkName, c.Slots, {{1, HandlerSpec::Of(Kind::BadByte)}})};
        EXPECT_EQ(RunForm(form).Result.Status, 185);
    }
}

// With Pcode(1) the Load handler uses the second unnamed method. ShowOffsets adds offset lines,
// and the first of them is the ObjectInfo offset line without its first two characters.
TEST(EventSinks, TheFormsHandlerIsWalkedOnceAndNotListedAgainAmongItsProcedures) {
    FormTarget form;
    form.Methods = {Unnamed(), Unnamed()};
    form.Sinks = {Sink("Form", 31, {{7, HandlerSpec::Pcode(1)}})};
    const SinkRun run = RunForm(form, {.ShowOffsets = true});
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    const std::string start = std::to_string(CodeStart(run.Target, 0, 1));
    ASSERT_EQ(run.Events.size(), 4u);
    EXPECT_EQ(run.Events[0], OffsetLine(run.Target.layout.objects[0].objectInfo).substr(2));
    EXPECT_EQ(Lines(run.Events.begin() + 1, run.Events.end()),
              (Lines{" ", "Sub Form_Load( )", OffsetLine(CodeStart(run.Target, 0, 1))}));
    // Only one generated procedure name remains, so the method the handler uses is not written a
    // second time as a plain procedure.
    EXPECT_EQ(std::count(run.Source.begin(), run.Source.end(), "Private Sub Form_Load()"), 1);
    EXPECT_EQ(std::count_if(run.Source.begin(), run.Source.end(),
                            [](const std::string& line) { return line.find("Proc_h") != std::string::npos; }),
              1);
}

// Without a library, events take numbered names; Object Details adds a trailing space to each of
// them.
TEST(EventSinks, AnExternalControlsEventsAreNumberedWhileNoLibraryNamesThem) {
    FormTarget form;
    form.Controls = {
        ControlSpec{.name = "tvwTree", .kind = controlkind::External, .externalClass = "MSComctlLib.TreeView"}};
    form.Sinks = {Sink("tvwTree", 20, {{1, HandlerSpec::Pcode(0)}, {3, HandlerSpec::Of(Kind::Native)}})};
    SinkRun run = RunForm(form);
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    EXPECT_EQ(run.Events, (Lines{" ", "tvwTree_Event1( ) ", " ", "tvwTree_Event3( ) ", kNative}));
    EXPECT_EQ(run.Source, (Lines{"Private Sub tvwTree_Event1()", "End Sub", " ", "Private Sub tvwTree_Event3()",
                                 "End Sub", " ", " "}));

    struct Case {
        uint16_t Slots;
        HandlerSpec Handler;
        int Status;
    };
    // 90 slots still pass, but 91 fail with 21086 and that handler is not written; a bad stub
    // gives the lister's 21085 and its header is still written.
    for (const Case& c : {Case{90, HandlerSpec::Pcode(0), 0}, Case{91, HandlerSpec::Pcode(0), 21086},
                          Case{5, HandlerSpec::Of(Kind::BadByte), 21085}}) {
        SCOPED_TRACE(c.Slots);
        form.Sinks = {Sink("tvwTree", c.Slots, {{c.Slots, c.Handler}})};
        run = RunForm(form);
        EXPECT_EQ(run.Result.Status, c.Status);
        EXPECT_EQ(std::count(run.Source.begin(), run.Source.end(),
                             "Private Sub tvwTree_Event" + std::to_string(c.Slots) + "()"),
                  c.Status == 21086 ? 0 : 1);
    }
}

// PassBench runs the passes and keeps their context, so the control table can be read after the
// run.
TEST(EventSinks, TheControlTableKeepsALibraryControlsClassAndGainsTheWithEventsEntries) {
    ObjectSpec object = Object("frmMain", objecttype::Form, {Unnamed()});
    object.sinks = {Sink("tvwTree", 2, {}), Sink("mSink", 1, {})};
    object.sinks[1].withEventsLead = true;
    TargetSpec spec = Project({object});
    spec.guiForms[0].stream = FormStreamSpec{
        .controls = {ControlSpec{.name = "tvwTree", .kind = controlkind::External, .externalClass = "C.TreeView"}}};
    testrun::PassBench bench(BuildTarget(spec));
    ASSERT_EQ(bench.RunStatus, 0);
    const auto& table = bench.ctx.Form.Controls;
    // The form's entry, tvwTree and the appended mSink.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].ClassName, "C.TreeView");
    EXPECT_EQ(table[1].KindCode, 255);
    EXPECT_EQ(table[2].Name, "mSink");
    EXPECT_EQ(table[2].KindCode, 999);
}

SinkSpec WithEvents(std::string name, uint16_t slots, std::vector<std::pair<uint16_t, HandlerSpec>> handlers) {
    SinkSpec sink = Sink(std::move(name), slots, std::move(handlers));
    sink.withEventsLead = true;
    return sink;
}

// The options 2 and 4 make the lister read the WithEvents stub and describe the Native routine it
// calls; stub [1][0] is the first handler of the second sink. The bad byte in slot 4 does not fail
// the run: the header is written and no description follows.
TEST(EventSinks, AWithEventsVariableHasItsSinkStubsDescribed) {
    FormTarget form;
    form.Methods = {};
    // The variable's record stands behind the map of its dispatch ids, not right after the form's.
    form.Sinks = {
        Sink("Form", 31, {}),
        WithEvents("mSink", 4, {{3, HandlerSpec::Of(Kind::WithEventsStub)}, {4, HandlerSpec::Of(Kind::BadByte)}})};
    const SinkRun run = RunForm(form, {.ObjectDetailsOption = 2, .CompositeOption = 4});
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    const std::string stub = HexOf(run.Target.layout.objects[0].handlerStubs[1][0]);
    EXPECT_EQ(run.Events, (Lines{" ", "mSink_Event3( ) ", "    '[WithEvents] object.",
                                 "    'Object code calls Native code routine.",
                                 "    'Call is to Native Code routine at &h" + stub + ".", " ", "mSink_Event4( ) "}));
    EXPECT_EQ(run.Source,
              (Lines{"Sub mSink_Event3( )", "        '[WithEvents] Call procedure in \"WithEvents\" object.", "End Sub",
                     " ", "Sub mSink_Event4( )", "End Sub", " ", " "}));

    // Option 3 adds the same three lines; with both options 0 no stub is read.
    const Lines three = RunForm(form, {.ObjectDetailsOption = 3}).Events;
    // Option 3 alone must produce the same Object Details lines as options 2 and 4 together.
    EXPECT_EQ(three, Lines(run.Events.begin(), run.Events.end()));
    const SinkRun plain = RunForm(form);
    EXPECT_EQ(plain.Events, (Lines{" ", "mSink_Event3( ) ", " ", "mSink_Event4( ) "}));
    EXPECT_EQ(plain.Source, (Lines{"Sub mSink_Event3( )", "End Sub", " ", "Sub mSink_Event4( )", "End Sub", " ", " "}));
}

// A method named like the variable plus "_", in any letter case, replaces the numbered stub in the
// source. Names that only start with the variable's name, or use another prefix, leave the stub in
// place. Lines indented by four spaces are dropped, so only headers and ends are compared under
// both composite options.
TEST(EventSinks, AWithEventsHandlerIsWrittenOnceUnderTheNameOfItsMethod) {
    struct Case {
        const char* Name;
        std::vector<MethodSpec> Methods;
        Lines Source;
    };
    const Case cases[] = {
        {"the form's method of the variable",
         {Public("MSINK_Changed")},
         {"Public Sub MSINK_Changed()", "End Sub", " ", " "}},
        {"no method of the variable: the numbered stub stays",
         {Public("mSinkOther"), Public("Other_Changed")},
         {"Sub mSink_Event3( )", "End Sub", " ", "Public Sub mSinkOther()", "End Sub", " ",
          "Public Sub Other_Changed()", "End Sub", " ", " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FormTarget form;
        form.Methods = c.Methods;
        form.Sinks = {Sink("Form", 31, {}), WithEvents("mSink", 4, {{3, HandlerSpec::Of(Kind::WithEventsStub)}})};
        for (const redere6::RunOptions& options : {redere6::RunOptions{}, redere6::RunOptions{.CompositeOption = 4}}) {
            const SinkRun run = RunForm(form, options);
            ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
            Lines source;
            for (const std::string& line : run.Source)
                if (!line.starts_with("    ")) source.push_back(line);
            EXPECT_EQ(source, c.Source);
            // Object Details still lists the slot.
            EXPECT_TRUE(Has(run.Events, "mSink_Event3( ) "));
        }
    }
}

// A WithEvents record with no slots writes nothing, and the walk still moves on to the next
// record.
TEST(EventSinks, AWithEventsRecordWithoutSlotsWritesNothingAndTheNextRecordIsRead) {
    FormTarget form;
    form.Controls = {ControlSpec{.name = "cmdGo", .kind = controlkind::CommandButton}};
    form.Sinks = {WithEvents("mEmpty", 0, {}), Sink("cmdGo", 17, {{1, HandlerSpec::Pcode(0)}})};
    const SinkRun run = RunForm(form);
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    EXPECT_EQ(run.Events, (Lines{" ", "Sub cmdGo_Click( )"}));
}

TEST(EventSinks, RecordsTheWalkCannotListEndItOrArePassedOver) {
    // A Shape has no lister.
    FormTarget shape;
    shape.Controls = {ControlSpec{.name = "shpBox", .kind = controlkind::Shape}};
    shape.Sinks = {Sink("shpBox", 2, {{1, HandlerSpec::Pcode(0)}})};
    // No lister for a Shape ends the run with 293.
    EXPECT_EQ(RunForm(shape).Result.Status, 293);

    // An object of another form: the warning lines, then the next record by the slot count.
    FormTarget other;
    other.Controls = {ControlSpec{.name = "cmdGo", .kind = controlkind::CommandButton}};
    SinkSpec foreign = Sink("lblElsewhere", 3, {{1, HandlerSpec::Pcode(0)}});
    // A record not owned by the form prints the two warning lines and is stepped over by its slot
    // count; its Pcode handler is never listed.
    foreign.ownedByForm = false;
    other.Sinks = {foreign, Sink("cmdGo", 17, {{1, HandlerSpec::Pcode(0)}})};
    SinkRun run = RunForm(other);
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    EXPECT_EQ(run.Events, (Lines{"*** APPARENT OBFUSCATION ERROR ***",
                                 "**Data for this procedure will not be analyzed**", " ", "Sub cmdGo_Click( )"}));

    // The walk reads no more records than the control count says.
    other.Sinks = {Sink("cmdGo", 17, {{1, HandlerSpec::Pcode(0)}}),
                   WithEvents("mSink", 1, {{1, HandlerSpec::Pcode(0)}})};
    // With a control count of 1, the WithEvents record after cmdGo is never read.
    other.Change = [](ObjectSpec& object) { object.controlCount = 1; };
    run = RunForm(other);
    ASSERT_EQ(run.Result.Status, 0) << run.Result.Window.Error.Text;
    EXPECT_EQ(run.Events, (Lines{" ", "Sub cmdGo_Click( )"}));
}

// Bad table addresses or separators end the walk with status 0 and list nothing. A huge control
// count still lists cmdGo. A WithEvents slot count that cannot be read, or that runs off the file,
// fails with the WithEvents lister's 207 after cmdGo is listed.
TEST(EventSinks, HostileTablesEndWithoutRecordsOrWithTheListersCode) {
    struct Case {
        const char* Name;
        std::function<void(ObjectSpec&)> Change;
        std::function<void(BuiltTarget&)> Patch;
        int Status;
        bool Listed;
    };
    // The second record starts 40 bytes after the first, and its slot count word sits at offset 2.
    // The dword at ObjectInfo + 92 holds the control records' address.
    const Case cases[] = {
        {"the sink table outside the file", [](ObjectSpec& o) { o.sinkTableAddress = 0x7FFFFFF0; }, {}, 0, false},
        {"the sink table below the image base", [](ObjectSpec& o) { o.sinkTableAddress = 0x1000; }, {}, 0, false},
        {"a huge control count", [](ObjectSpec& o) { o.controlCount = 0xFFFFFFFF; }, {}, 0, true},
        {"a record's info address outside the file",
         [](ObjectSpec& o) { o.sinks[0].infoAddress = 0x7FFFFFF0; },
         {},
         0,
         false},
        {"a separator of 9 without its zero", [](ObjectSpec& o) { o.sinks[0].separator = 9; }, {}, 0, false},
        {"a WithEvents slot count that runs off the file",
         [](ObjectSpec& o) { o.sinks.push_back(WithEvents("mSink", 1, {})); },
         [](BuiltTarget& t) { t.PatchWord(t.layout.objects[0].controlRecords + 40 + 2, 0xFFFF); }, 207, true},
        {"control records outside the file: no slot count for the WithEvents record",
         [](ObjectSpec& o) { o.sinks.push_back(WithEvents("mSink", 0, {})); },
         [](BuiltTarget& t) { t.PatchDword(t.layout.objects[0].objectInfo + 92, 0x7FFFFFF0); }, 207, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FormTarget form;
        form.Controls = {ControlSpec{.name = "cmdGo", .kind = controlkind::CommandButton}};
        form.Sinks = {Sink("cmdGo", 17, {{1, HandlerSpec::Pcode(0)}})};
        form.Change = c.Change;
        form.Patch = c.Patch;
        const SinkRun run = RunForm(form);
        EXPECT_EQ(run.Result.Status, c.Status) << run.Result.Window.Error.Text;
        EXPECT_EQ(Has(run.Events, "Sub cmdGo_Click( )"), c.Listed);
    }
}

}  // namespace
