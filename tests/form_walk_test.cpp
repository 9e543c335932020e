// Form data read end to end over hand-laid bytes: the object header, the property streams and the
// control-tree walk, pinned through a sink that records every call in order; every error code of
// the form readers and the walk with a small fixture each; the walk's edge cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formdata/ControlTreeWalk.h"
#include "formdata/ObjectHeaderReader.h"
#include "tests/support/ByteBuffer.h"
#include "tests/support/FormData.h"
#include "tests/support/Guid.h"

using namespace redere6;
using testsupport::ByteBuffer;

namespace {

// Records what the readers hand over, one text per call.
class RecordingSink final : public FormDataSink {
public:
    // One text per call, in the order the readers make the calls; markers and header offsets are
    // kept apart as values so their positions can be checked against the data.
    std::vector<std::string> Calls;
    std::vector<BlockMarkerMet> Markers;
    std::vector<FileOffset> Headers;
    int AbortAtYield = 0;  // the yield that returns an Abort, 0 for none

    void FormBegun(const FormBegin& form) override {
        // The kind goes in as its number, so the default ReadForm kind shows as "form frm 13".
        Calls.push_back("form " + form.Name + " " + std::to_string(static_cast<int>(form.Kind)));
    }
    void DesignerLibrary(std::string_view library, FileOffset) override {
        Calls.push_back("library " + std::string(library));
    }
    void MarkerMet(const BlockMarkerMet& marker) override { Markers.push_back(marker); }
    void ControlHeaderRead(const ControlBlockHeader& header) override { Headers.push_back(header.Offset); }
    // The depth is the nesting level the walk is at: the form stands at 1, its controls at 2, and
    // a Frame's children at 3.
    void ControlBegun(ControlKind kind, std::string_view name, int depth) override {
        Calls.push_back("begin " + std::to_string(static_cast<int>(kind)) + " " + std::string(name) + " " +
                        std::to_string(depth));
    }
    // External controls are reported here rather than through ControlBegun, so their begin text
    // carries the class name; the index line appears only for an indexed member.
    RunError ExternalControlRead(const ExternalControl& control) override {
        Calls.push_back("begin " + std::string(control.ClassName) + " " + std::string(control.Name) + " " +
                        std::to_string(control.Depth));
        if (control.Indexed)
            Calls.push_back("index " + std::to_string(control.Depth) + " " + std::to_string(control.Index));
        return RunError::None;
    }
    // Reads the name back from the record, so the text shows the Name the reader stored.
    RunError NameShown(StreamPlace& place) override {
        Calls.push_back("name " + place.Record.Text("Name"));
        return RunError::None;
    }
    // Value text and shown kind are appended only when not empty, so a plain number reads as just
    // its id and size, e.g. "property 3 size 4".
    RunError PropertyRead(StreamPlace&, const PropertyItem& item) override {
        Calls.push_back("property " + std::to_string(item.Id) + " size " + std::to_string(item.Size) +
                        (item.ValueText.empty() ? "" : " " + std::string(item.ValueText)) +
                        (item.ShownKind.empty() ? "" : " " + std::string(item.ShownKind)));
        return RunError::None;
    }
    // Recorded by the picture's field name, e.g. "picture Icon"; it always answers true.
    bool PictureRead(StreamPlace&, const PictureProperty& property, const PictureValue&) override {
        Calls.push_back("picture " + std::string(property.Field));
        return true;
    }
    std::string CompanionEntryRead(StreamPlace&, FileOffset, std::uint64_t size) override {
        return "entry of " + std::to_string(size);
    }
    std::string ObjectDataRead(StreamPlace&, const ObjectData& object) override {
        Calls.push_back("object data " + std::to_string(object.Size));
        return "object-file";
    }
    void StreamEnded(StreamPlace& place) override { Calls.push_back("ended " + place.Record.Text("Name")); }
    void BlockClosed(int depth, std::string_view nestingText) override {
        Calls.push_back("closed " + std::to_string(depth) + " " + std::string(nestingText));
    }
    void MenuItemClosed(int depth) override { Calls.push_back("menu closed " + std::to_string(depth)); }
    void FormEndedInMenu() override { Calls.push_back("form ended in menu"); }
    // Counts every yield; the counter starts at 0 and is raised first, so AbortAtYield 1 aborts
    // the first yield and 0 never matches.
    RunError Yield() override {
        ++yields_;
        return yields_ == AbortAtYield ? RunError::UserAbort : RunError::None;
    }

private:
    int yields_ = 0;
};

constexpr std::uint8_t kEnd = 0xFF;

// The stream and blocks after a form object's kind byte.
class Body {
public:
    // Appends raw bytes; each builder returns the Body so calls chain.
    Body& Bytes(std::initializer_list<std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes) out_.U8(b);
        return *this;
    }
    Body& Word(std::uint16_t value) {
        out_.U16(value);
        return *this;
    }
    // A text as the readers take it: a 16-bit length, then the characters through AnsiZ.
    Body& Text(std::string_view text) {
        out_.U16(static_cast<std::uint16_t>(text.size()));
        out_.AnsiZ(text);
        return *this;
    }
    // A stream's end code and the signature byte that makes the next marker.
    Body& End(std::uint8_t signature) { return Bytes({kEnd, signature}); }
    // A control block: its header, then `stream` (up to, not including, its end code), the end
    // code, and the signature byte. The length counts up to and including the end code.
    Body& Control(std::uint8_t kind, std::string_view name, const std::vector<std::uint8_t>& stream,
                  std::uint8_t signature, std::optional<std::uint16_t> index = std::nullopt,
                  std::optional<std::uint32_t> length = std::nullopt) {
        const std::size_t start = out_.Size();
        out_.U32(0);
        out_.U8(0);
        // A present index makes the block an array member: the index word follows the byte after
        // the length, and the top bit of the length is set below.
        if (index) out_.U16(*index);
        out_.U16(static_cast<std::uint16_t>(name.size()));
        out_.AnsiZ(name);
        out_.U8(kind);
        out_.Append(stream);
        out_.U8(kEnd);
        const auto bytes = static_cast<std::uint32_t>(out_.Size() - start);
        // An explicit `length` replaces the computed one exactly as given, top bit included, so
        // the external-block cases can claim 5000, 3 or 15 bytes.
        out_.PatchU32(start, length ? *length : (bytes | (index ? 0x80000000u : 0)));
        out_.U8(signature);
        return *this;
    }
    std::vector<std::uint8_t> Take() { return out_.Take(); }

private:
    ByteBuffer out_;
};

// Everything a walk left behind, including the bytes it read, so marker offsets can be checked
// against the data.
struct WalkResult {
    RunError Error = RunError::None;
    std::vector<std::string> Calls;
    FormState State;
    std::vector<BlockMarkerMet> Markers;
    std::vector<FileOffset> Headers;
    std::vector<std::uint8_t> Data;
};

// Wraps `body` into a whole form data block through FormDataBlock, with the name frm, the given
// kind and a GUID made from "f", then reads the object header and walks the control tree only if
// the header read succeeds.
WalkResult ReadForm(std::vector<std::uint8_t> body, std::uint8_t kind = 13, int abortAtYield = 0) {
    testsupport::FormSpec spec;
    spec.name = "frm";
    spec.kind = kind;
    spec.body = std::move(body);
    const std::vector<std::uint8_t> data = testsupport::FormDataBlock(spec, testsupport::DeterministicGuid("f"));
    WalkResult result;
    RecordingSink sink;
    sink.AbortAtYield = abortAtYield;
    const TargetView view(data);
    Cursor at(view, FileOffset(0));
    // The walk expects the form's own level to be open already, at depth 1 and named FORM, so the
    // first controls land at depth 2.
    result.State.NestingDepth = 1;
    result.State.NestingKinds[1] = "FORM";
    result.Error = ReadObjectHeader(at, FileOffset(0), result.State, sink);
    if (result.Error == RunError::None) result.Error = WalkControlTree(at, result.State, sink);
    (void)at.Ok();
    result.Calls = sink.Calls;
    result.Markers = sink.Markers;
    result.Headers = sink.Headers;
    result.Data = data;
    return result;
}

// Drops the calls that start with `prefix`, so a test can pin the order of the rest.
std::vector<std::string> Without(const std::vector<std::string>& calls, std::string_view prefix) {
    std::vector<std::string> kept;
    for (const std::string& call : calls)
        if (!call.starts_with(prefix)) kept.push_back(call);
    return kept;
}

TEST(FormWalk, AFormWithoutControlsIsHeaderNameStreamAndEnd) {
    const WalkResult run = ReadForm(Body().End(4).Take());
    EXPECT_EQ(run.Error, RunError::None);
    EXPECT_EQ(run.Calls, (std::vector<std::string>{"form frm 13", "name frm", "ended frm"}));
    // The form itself takes the first entry of Controls, so every control count below includes it.
    EXPECT_EQ(run.State.Controls.size(), 1u);
    EXPECT_EQ(run.State.Controls[0].KindText, "Form");
    EXPECT_EQ(run.State.Controls[0].ClassGuid.size(), 35u);
}

TEST(FormWalk, TheFormsOwnStreamYieldsBeforeEachIdAndStoresEachValueBeforeHandingItOn) {
    Body stream;
    // Id 1 is a text: "Hello" is stored as Caption and reported with size 5.
    stream.Bytes({1}).Text("Hello");
    // Id 3 takes four little-endian bytes: 0x0F 0 0 0x80 make BackColor 0x8000000F.
    stream.Bytes({3, 0x0F, 0, 0, 0x80});
    // Id 25 is 20 bytes, two, sixteen and two more; these values read as the default icon, which
    // is handed on as picture Icon.
    stream.Bytes({25, 0, 0}).Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Bytes({0x20, 0});
    stream.Bytes({35, 0xFF, 0xFF, 0xFF, 0xFF});
    // Id 53 is four 32-bit values: 0xFFFFFF38 as Left, 0, 0x12C0 (4800) as Width, and 0xC80
    // (3200); the reader shows the form kind as SDI.
    stream.Bytes({53}).Bytes({0x38, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xC0, 0x12, 0, 0, 0x80, 0x0C, 0, 0});
    // Id 63 is what sets FormProperty63Seen.
    stream.Bytes({63, 0});
    stream.End(4);
    const WalkResult run = ReadForm(stream.Take());
    ASSERT_EQ(run.Error, RunError::None);
    EXPECT_EQ(run.Calls,
              (std::vector<std::string>{"form frm 13", "name frm", "property 1 size 5 Hello", "property 3 size 4",
                                        "property 25 size 20", "picture Icon", "property 35 size 4",
                                        "property 53 size 16 SDI", "property 63 size 1", "ended frm"}));
    const PropertyRecord& form = run.State.FormRecord;
    EXPECT_EQ(form.Text("Caption"), "Hello");
    EXPECT_EQ(form.Number("BackColor"), 0x8000000F);
    EXPECT_EQ(form.Integer("ScaleMode"), 0);
    EXPECT_EQ(form.Integer("AutoRedraw"), -1);
    EXPECT_EQ(form.Integer("FontTransparent"), 0);
    EXPECT_EQ(form.Text("Icon"), "(DEFAULT ICON)");
    EXPECT_TRUE(form.Entry("Icon").empty());  // the default icon is no picture: it has no entry
    EXPECT_EQ(form.Number("Left"), 0xFFFFFF38);
    EXPECT_EQ(form.Number("Width"), 4800);
    EXPECT_TRUE(run.State.FormProperty63Seen);
    // The last value read is the form end marker: the end code with signature 4 makes 0x4FF.
    EXPECT_EQ(run.State.LastReadValue, 0x4FF);
}

TEST(FormWalk, LabelsInsideAFrameAreClosedByTheChildrenEndAndTheFrameByItsSibling) {
    Body body;
    body.End(1);
    body.Control(3, "fra", {}, 1);
    body.Control(1, "lblA", {1, 2, 0, 'A', 0}, 3);
    body.Control(1, "lblB", {}, 2);
    body.Bytes({3});  // the frame's children end: the further signature makes 0x3FF, a sibling
    body.Control(4, "cmd", {}, 2);
    body.Bytes({4});
    const WalkResult run = ReadForm(body.Take());
    ASSERT_EQ(run.Error, RunError::None);
    // A control without children gets its closing right after its stream ends, but the Frame's
    // comes only after its children's level is closed.
    EXPECT_EQ(
        Without(run.Calls, "form"),
        (std::vector<std::string>{"name frm", "ended frm", "begin 3 fra 2", "name fra", "ended fra", "begin 1 lblA 3",
                                  "name lblA", "property 1 size 1 A", "ended lblA", "closed 3 LABEL", "begin 1 lblB 3",
                                  "name lblB", "ended lblB", "closed 3 LABEL", "closed 2 FRAME", "begin 4 cmd 2",
                                  "name cmd", "ended cmd", "closed 2 COMMANDBUTTON"}));
    // Five entries, in reading order: the form, fra, lblA, lblB and cmd.
    ASSERT_EQ(run.State.Controls.size(), 5u);
    EXPECT_EQ(run.State.Controls[2].Name, "lblA");
    EXPECT_EQ(run.State.Controls[2].KindText, "LABEL");
    EXPECT_EQ(run.State.Controls[4].KindCode, 4);
    // The last marker was cmd's 2 and then the 4 behind the same 0xFF, so it spans two bytes.
    EXPECT_EQ(run.State.BlockMarkerLength, 2);
}

TEST(FormWalk, AMenuItemWithIndentNextOpensALevelForTheNextItem) {
    Body body;
    body.End(5);
    // mnuFile carries id 3 with the text File and then id 7; after id 7 the next item opens a
    // level deeper, so mnuOpen begins at depth 3.
    body.Control(19, "mnuFile", {3, 4, 0, 'F', 'i', 'l', 'e', 0, 7, 0}, 2);
    body.Control(19, "mnuOpen", {}, 3);
    // The 2 after mnuOpen's 3 shuts the sub-level: both menu levels report closed before mnuHelp
    // begins back at depth 2.
    body.Bytes({2});
    body.Control(19, "mnuHelp", {}, 3);
    body.Bytes({4});
    const WalkResult run = ReadForm(body.Take());
    ASSERT_EQ(run.Error, RunError::None);
    EXPECT_EQ(
        Without(Without(run.Calls, "name"), "form"),
        (std::vector<std::string>{"ended frm", "begin 19 mnuFile 2", "property 3 size 4 File", "property 7 size 1",
                                  "ended mnuFile", "begin 19 mnuOpen 3", "ended mnuOpen", "menu closed 3",
                                  "menu closed 2", "begin 19 mnuHelp 2", "ended mnuHelp", "menu closed 2"}));
    EXPECT_FALSE(run.State.MenuIndentNext);
    // RecordOf(Menu) holds the values of the last menu item read, mnuHelp.
    EXPECT_EQ(run.State.RecordOf(ControlKind::Menu).Text("Name"), "mnuHelp");
}

TEST(FormWalk, AFormMayEndInsideAMenuLevel) {
    // Signature 4 right after a menu item ends the form from inside the menu level, and the sink
    // hears this as its last call.
    const WalkResult run = ReadForm(Body().End(5).Control(19, "mnu", {}, 4).Take());
    ASSERT_EQ(run.Error, RunError::None);
    EXPECT_EQ(run.Calls.back(), "form ended in menu");
}

TEST(FormWalk, ControlArrayMembersTakeTheirIndexFromTheHeader) {
    Body body;
    body.End(1);
    // Index 4 goes in the header, with the top bit of the length set; the label's record takes it
    // as an integer.
    body.Control(1, "lbl", {}, 2, 4);
    body.Bytes({5});
    // The menu item's index 70 is read as a number instead.
    body.Control(19, "mnuItem", {}, 3, 70);
    body.Bytes({4});
    const WalkResult run = ReadForm(body.Take());
    ASSERT_EQ(run.Error, RunError::None);
    EXPECT_TRUE(run.State.Controls[1].IsIndexed);
    EXPECT_EQ(run.State.RecordOf(ControlKind::Label).Integer("Index"), 4);
    EXPECT_EQ(run.State.RecordOf(ControlKind::Menu).Number("Index"), 70);
    // Both header indexes were taken up by their controls, so none is left pending.
    EXPECT_FALSE(run.State.HeaderIndexPending);
}

TEST(FormWalk, LabelValuesAreStoredByTheirRows) {
    Body body;
    body.End(1);
    const std::vector<std::uint8_t> stream = {1,  1,    0,    'a',  0,    1,    1,    0,  'b', 0,  // the same id twice
                                              5,  0,    0x80, 0xF6, 0xFF, 0xFF, 0xFF, 10, 0,   0,
                                              0,  20,   0,    0,    0,    30,   0,    0,  0,  // the long position
                                              18, 0xFF, 0x7F,                                 // TabIndex 32767
                                              31, 0};
    body.Control(1, "lbl", stream, 2);
    body.Bytes({4});
    const WalkResult run = ReadForm(body.Take());
    ASSERT_EQ(run.Error, RunError::None);
    const PropertyRecord& label = run.State.RecordOf(ControlKind::Label);
    EXPECT_EQ(label.Text("Caption"), "b");
    // 0xFFFFFFF6 is -10 as a 32-bit value, the first of the four long values.
    EXPECT_EQ(label.Number("Left"), 0xFFFFFFF6);
    EXPECT_EQ(label.Number("Height"), 30);
    // Index 1 is the label's place in Controls, right after the form.
    EXPECT_TRUE(run.State.LongPositions[1]);
    // 32767 is the largest accepted; 0x9C40 (40000) fails in the error table below.
    EXPECT_EQ(label.Integer("TabIndex"), 32767);
    EXPECT_EQ(label.Integer("BackStyle"), 255);
}

TEST(FormWalk, AnExternalControlNamesItsClassAndIsPassedOver) {
    Body body;
    body.End(1);
    // tab is kind 255 with index 2 and signature 1: its class text is reported, its bytes 1, 2, 3
    // after the class name are not reported as properties, and lbl becomes its child at depth 3.
    body.Control(255, "tab", {12, 0, 'T', 'a', 'b', 'D', 'l', 'g', '.', 'S', 'S', 'T', 'a', 'b', 0, 1, 2, 3}, 1, 2);
    body.Control(1, "lbl", {}, 2);
    // 2 closes the external control's level and 4 ends the form.
    body.Bytes({2, 4});
    const WalkResult run = ReadForm(body.Take());
    ASSERT_EQ(run.Error, RunError::None);
    EXPECT_EQ(
        Without(run.Calls, "form"),
        (std::vector<std::string>{"name frm", "ended frm", "begin TabDlg.SSTab tab 2", "index 2 2", "begin 1 lbl 3",
                                  "name lbl", "ended lbl", "closed 3 LABEL", "closed 2 EXTERNAL CONTROL"}));
    EXPECT_TRUE(run.State.Controls[1].IsIndexed);
}

TEST(FormWalk, ADesignerIsPassedOverToItsEndMarker) {
    ByteBuffer designer;
    designer.U16(0);
    designer.AnsiZ("DataReport");
    designer.Zeros(5);
    designer.U8(0xFF);
    designer.U8(0x04);
    // Kind 255 as the form's own kind makes a designer: after its word and library name the walk
    // passes over the rest up to 0xFF 0x04, so no stream end is reported.
    const WalkResult run = ReadForm(designer.Take(), 255);
    ASSERT_EQ(run.Error, RunError::None);
    EXPECT_EQ(run.Calls, (std::vector<std::string>{"form frm 255", "name frm", "library DataReport"}));
    // The designer's entry in Controls is EXTLIB.
    EXPECT_EQ(run.State.Controls[0].KindText, "EXTLIB");
}

// The byte at an offset of the walked data.
std::uint8_t ByteAt(const WalkResult& run, FileOffset at) { return run.Data.at(at.Value()); }

TEST(FormWalk, EachMarkerIsHandedOnWithIts255AndHowFarItsSignatureByteLies) {
    Body body;
    body.End(1);
    body.Control(3, "fra", {}, 1);
    body.Control(1, "lbl", {}, 2, 5);
    body.Bytes({4});
    const WalkResult run = ReadForm(body.Take());
    ASSERT_EQ(run.Error, RunError::None);
    ASSERT_EQ(run.Markers.size(), 4u);
    // Markers in order: the form stream's end with 1, fra's with 1, lbl's with 2, then the 4
    // behind lbl's 0xFF, two bytes from it.
    const int codes[] = {0x1FF, 0x1FF, 0x2FF, 0x4FF};
    const int lengths[] = {1, 1, 1, 2};
    const bool unnamed[] = {true, true, true, false};
    for (std::size_t k = 0; k < run.Markers.size(); ++k) {
        SCOPED_TRACE(k);
        const BlockMarkerMet& marker = run.Markers[k];
        EXPECT_EQ(marker.Code, codes[k]);
        EXPECT_EQ(marker.Length, lengths[k]);
        EXPECT_EQ(marker.Unnamed, unnamed[k]);
        EXPECT_FALSE(marker.InMenu);
        EXPECT_EQ(ByteAt(run, marker.EndByte), 0xFF);
        // EndByte is the 0xFF; adding Length reaches the byte that decides the code, and that
        // byte's value is the code's high byte.
        EXPECT_EQ(ByteAt(run, marker.EndByte + static_cast<std::uint64_t>(marker.Length)), codes[k] >> 8);
    }
    // The second closing marker follows the first behind the same 255.
    EXPECT_EQ(run.Markers[3].EndByte, run.Markers[2].EndByte);
    // Each header begins right behind the signature byte of the marker before it.
    ASSERT_EQ(run.Headers.size(), 2u);
    EXPECT_EQ(run.Headers[0], run.Markers[0].EndByte + 2);
    EXPECT_EQ(run.Headers[1], run.Markers[1].EndByte + 2);
}

TEST(FormWalk, ADesignersEndMarkerIsHandedOnWhereItStands) {
    ByteBuffer designer;
    designer.U16(0);
    designer.AnsiZ("DataReport");
    designer.Zeros(5);
    designer.U8(0xFF);
    designer.U8(0x04);
    const WalkResult run = ReadForm(designer.Take(), 255);
    ASSERT_EQ(run.Error, RunError::None);
    // The designer's closing 0xFF 0x04 is the only marker handed on.
    ASSERT_EQ(run.Markers.size(), 1u);
    EXPECT_EQ(run.Markers[0].Code, 0x4FF);
    EXPECT_TRUE(run.Markers[0].Unnamed);
    EXPECT_EQ(ByteAt(run, run.Markers[0].EndByte), 0xFF);
    EXPECT_EQ(ByteAt(run, run.Markers[0].EndByte + 1), 0x04);
}

// Each frame ends with signature 1, opening a level for the next, so frame i sits at depth i + 2;
// with 200 frames the last would sit at depth 201 and the walk fails with 296, so no closing bytes
// are written.
std::vector<std::uint8_t> NestedFrames(int levels) {
    Body body;
    body.End(1);
    for (int i = 0; i < levels; ++i) body.Control(3, "f", {}, 1);
    return body.Take();
}

// All labels but the last are siblings at depth 2 with signature 3; the last one's 2 closes the
// level before the form end 4, and with the form's entry the labels fill Controls to count + 1.
std::vector<std::uint8_t> ManyLabels(int count) {
    Body body;
    body.End(1);
    for (int i = 0; i < count; ++i) body.Control(1, "l", {}, i + 1 < count ? 3 : 2);
    body.Bytes({4});
    return body.Take();
}

// Kind defaults to 13, the kind ReadForm uses when none is given.
struct ErrorCase {
    const char* Name;
    std::function<std::vector<std::uint8_t>()> Body;
    int Expected;
    std::uint8_t Kind = 13;
};

TEST(FormWalk, EachFailureEndsTheReadWithItsOwnCode) {
    const ErrorCase cases[] = {
        {"form ids out of order",
         [] {
             // Id 4 comes before id 3, and the form's ids going down fails with 111.
             return Body().Bytes({4, 0, 0, 0, 0, 3, 0, 0, 0, 0}).End(4).Take();
         },
         111},
        {"form id without a row",
         [] {
             return Body().Bytes({2, 0}).End(4).Take();
         },
         111},
        {"MDIForm id in a Form",
         [] {
             return Body().Bytes({12, 0}).End(4).Take();
         },
         111},
        {"UserDocument id 63",
         [] {
             // Id 63 is read without error in kind 13 (see the form stream test above) but fails
             // in kind 42.
             return Body().Bytes({63, 0}).End(4).Take();
         },
         111, 42},
        {"UserControl Caption", [] { return Body().Text("x").End(4).Take(); }, 111, 40},
        {"unknown form kind", [] { return Body().End(4).Take(); }, 133, 14},
        {"form text leaves the file",
         [] {
             // The text claims 3 bytes but only 2 follow, and no end code comes after them.
             return Body().Bytes({1, 3, 0, 'a', 'b'}).Take();
         },
         193},
        {"form stream without its end",
         [] {
             // No 0xFF follows the value, so the stream never finds its end code.
             return Body().Bytes({9, 0}).Take();
         },
         193},
        {"form word above 32767",
         [] {
             // 0x00 0x80 is 32768, one above the largest signed 16-bit value.
             return Body().Bytes({28, 0x00, 0x80}).End(4).Take();
         },
         193},
        {"designer without its end marker",
         [] {
             // With no 0xFF 0x04 after the library name, the designer's end is never found.
             return Body().Word(0).Bytes({'D', 0, 1, 2, 3}).Take();
         },
         193, 255},
        {"bad marker in a menu level", [] { return Body().End(5).Control(19, "m", {}, 6).Take(); }, 294},
        {"bad marker", [] { return Body().End(6).Take(); }, 295},
        {"children end at form level", [] { return Body().End(2).Bytes({4}).Take(); }, 295},
        {"sibling at form level", [] { return Body().End(3).Take(); }, 295},
        {"201 levels", [] { return NestedFrames(200); }, 296},
        {"800th control", [] { return ManyLabels(800); }, 296},
        {"unknown control kind", [] { return Body().End(1).Control(12, "x", {}, 2).Bytes({4}).Take(); }, 297},
        {"control header leaves the file",
         [] {
             // A block header cut short: length 9, the byte, name length 1 and 'x', and then
             // nothing.
             return Body().End(1).Bytes({9, 0, 0, 0, 0, 1, 0, 'x'}).Take();
         },
         297},
        {"Label id without a case",
         [] {
             // Id 6 has no case in the Label reader.
             return Body().End(1).Control(1, "l", {6, 0}, 2).Bytes({4}).Take();
         },
         2012},
        {"Label ids out of order",
         [] {
             // Id 9 comes before id 5 in the Label's stream.
             return Body().End(1).Control(1, "l", {9, 0, 5, 1, 0, 1, 0, 1, 0, 1, 0}, 2).Bytes({4}).Take();
         },
         2012},
        {"Label TabIndex above 32767",
         [] {
             // 0x9C40 is 40000, above 32767.
             return Body().End(1).Control(1, "l", {18, 0x40, 0x9C}, 2).Bytes({4}).Take();
         },
         2093},
        {"Label Index above 32767 in its header",
         [] { return Body().End(1).Control(1, "l", {}, 2, 40000).Bytes({4}).Take(); }, 2093},
        {"Label value leaves the file",
         [] {
             return Body().End(1).Bytes({9, 0, 0, 0, 0, 0, 0, 'l', 0, 1, 29, 9, 0}).Take();
         },
         2093},
        {"menu id without a case",
         [] {
             // Id 9 has no case for a menu item, and the menu reader's own code is 20032.
             return Body().End(5).Control(19, "m", {9, 0}, 4).Take();
         },
         20032},
        {"menu shortcut above 32767",
         [] {
             // Shortcut 0x8000 fails the same range as the form word but with the menu's code.
             return Body().End(5).Control(19, "m", {8, 0, 0x80}, 4).Take();
         },
         20093},
        {"external block leaving the file",
         [] {
             // The length claims 5000 bytes, far past the end of the data.
             return Body().End(1).Control(255, "x", {1, 0, 'C', 0}, 2, std::nullopt, 5000).Bytes({4}).Take();
         },
         21099},
        {"external block ending in its header",
         [] {
             // Length 3 ends inside the block's own four-byte length field.
             return Body().End(1).Control(255, "x", {1, 0, 'C', 0}, 2, std::nullopt, 3).Bytes({4}).Take();
         },
         21099},
        {"external block not ending on 255",
         [] {
             // The block is 16 bytes with its 0xFF at offset 15; a length of 15 makes the last
             // counted byte the 9, not 255.
             return Body().End(1).Control(255, "x", {1, 0, 'C', 0, 9}, 2, std::nullopt, 15).Bytes({4}).Take();
         },
         21099},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // ErrorNumber turns the RunError into the number the cases list.
        EXPECT_EQ(ErrorNumber(ReadForm(c.Body(), c.Kind).Error), c.Expected);
    }
}

TEST(FormWalk, TheDeepestLevelAndTheLastControlAreAccepted) {
    Body deep;
    deep.End(1);
    // 199 frames: each but the last opens a level with signature 1, so the last sits at depth 200,
    // the deepest accepted.
    for (int i = 0; i < 199; ++i) deep.Control(3, "f", {}, i + 1 < 199 ? 1 : 2);
    // The last frame's 2 and these 198 close the 199 open levels, from depth 200 down to 2, before
    // the form end.
    for (int i = 0; i < 198; ++i) deep.Bytes({2});
    deep.Bytes({4});
    EXPECT_EQ(ReadForm(deep.Take()).Error, RunError::None);
    // 799 labels plus the form make 800 entries, the most accepted; ManyLabels(800) fails with
    // 296.
    const WalkResult many = ReadForm(ManyLabels(799));
    EXPECT_EQ(many.Error, RunError::None);
    EXPECT_EQ(many.State.Controls.size(), 800u);
}

TEST(FormWalk, AnAbortAtAYieldStopsTheStream) {
    const std::vector<std::uint8_t> body = Body().Bytes({9, 0, 10, 0}).End(4).Take();
    // The form's stream yields before each id: the second yield comes after the first property.
    const WalkResult run = ReadForm(body, 13, 2);
    EXPECT_EQ(run.Error, RunError::UserAbort);
    EXPECT_EQ(run.Calls.back(), "property 9 size 1");
    EXPECT_EQ(run.State.FormRecord.Integer("Enabled"), 0);
    EXPECT_EQ(run.State.FormRecord.Integer("WindowState"), 0);
}

}  // namespace
