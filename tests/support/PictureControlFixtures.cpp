/*
 * Builds test controls of the PictureBox, Image, Data and OLE container kinds, each setting nearly
 * every property id its table names, and a one-form target that holds them. Each builder opens its
 * own id namespace with a using-directive, so shared names such as Position or Tag resolve to that
 * kind's number. Properties are listed in ascending id order, the raw OLE object data at id 45
 * included. The Image reaches the form only as the PictureBox's child, and the picture payloads
 * come from the small files built in PictureFiles.
 */
#include "tests/support/PictureControlFixtures.h"

#include "tests/support/PictureFiles.h"

namespace testsupport {
namespace {

using namespace prop;

// Each table lists every id of its control, whether a fixture sets it or not.
namespace boxid {
// Index is the one name here that EveryIdPictureBox does not set; [[maybe_unused]] keeps such
// names from drawing warnings. The ids skip numbers, so a name's place in the list is not its
// value.
[[maybe_unused]] inline constexpr uint8_t BackColor = 1, Index = 2, PictureId = 3, ForeColor = 4, Position = 5,
                                          Enabled = 9, Visible = 10, MousePointer = 11, TabIndex = 18, ScaleId = 26,
                                          DrawStyle = 28, DrawWidth = 29, FillStyle = 30, FillColor = 31, DrawMode = 32,
                                          CausesValidation = 34, AutoSize = 35, BorderStyle = 36, LinkTopic = 37,
                                          LinkItem = 38, LinkMode = 39, DragMode = 42, DragIcon = 43, LinkTimeout = 44,
                                          TabStop = 45, Tag = 46, ClipControls = 48, HelpContextId = 49, Align = 50,
                                          DataSource = 52, DataField = 53, MouseIcon = 55, Negotiate = 56, FontId = 57,
                                          WhatsThisHelpId = 58, Appearance = 59, RightToLeft = 61, ToolTipText = 62,
                                          OleDragMode = 63, OleDropMode = 64, DataMember = 65, DataFormatId = 66,
                                          HasDc = 68;
}  // namespace boxid

namespace imageid {
// EveryIdImage sets each of these ids.
[[maybe_unused]] inline constexpr uint8_t Index = 1, PictureId = 2, Position = 3, Enabled = 7, Visible = 8,
                                          MousePointer = 9, Stretch = 10, DragMode = 12, DragIcon = 13, Tag = 14,
                                          BorderStyle = 15, DataSource = 16, DataField = 17, MouseIcon = 19,
                                          WhatsThisHelpId = 20, Appearance = 21, ToolTipText = 23, OleDragMode = 24,
                                          OleDropMode = 25, DataMember = 26, DataFormatId = 27;
}  // namespace imageid

namespace dataid {
// As with boxid, Index is the one name EveryIdData leaves unset, and the Data control gets no
// array index either.
[[maybe_unused]] inline constexpr uint8_t Index = 1, Position = 2, Enabled = 6, Visible = 7, MousePointer = 8, Tag = 16,
                                          Connect = 18, DatabaseName = 19, Exclusive = 22, ReadOnly = 23,
                                          RecordSource = 24, Caption = 25, Options = 27, BackColor = 28, ForeColor = 29,
                                          DragMode = 30, DragIcon = 31, MouseIcon = 32, FontId = 33, Align = 34,
                                          BofAction = 35, EofAction = 36, RecordsetType = 37, WhatsThisHelpId = 38,
                                          Appearance = 39, Negotiate = 40, RightToLeft = 41, OleDropMode = 42,
                                          ToolTipText = 43, DefaultType = 44, DefaultCursorType = 45;
}  // namespace dataid

namespace oleid {
// EveryIdOle sets every name here; id 45, the embedded object, has no name in this table and is
// written by OleObjectData.
[[maybe_unused]] inline constexpr uint8_t Index = 1, BackColor = 2, Position = 3, Visible = 7, DragMode = 9,
                                          DragIcon = 10, Tag = 11, BorderStyle = 12, Enabled = 13, TabStop = 14,
                                          TabIndex = 15, MousePointer = 16, Class = 17, SourceDoc = 19, SourceItem = 20,
                                          UpdateOptions = 21, HostName = 22, SizeMode = 23, AutoActivate = 24,
                                          AutoVerbMenu = 25, OleTypeAllowed = 36, Verb = 41, MiscFlags = 44,
                                          CausesValidation = 47, HelpContextId = 50, DisplayType = 51, BackStyle = 53,
                                          MouseIcon = 54, DataField = 66, DataSource = 67, OleDropAllowed = 69,
                                          WhatsThisHelpId = 70, Appearance = 72;
}  // namespace oleid

}  // namespace

// Splits the object's length into the word c and the dword d = size − c, written little-endian
// ahead of the whole object, so when c is no larger than the object, c + d equals the bytes that
// follow. For EveryIdOleObject with c = 8: d = 40 − 8 = 32, the prefix is 08 00 20 00 00 00, and
// the value is 46 bytes.
PropertyItem OleObjectData(const std::vector<uint8_t>& object, uint16_t c) {
    // The difference is taken in size_t and then narrowed to 32 bits.
    const auto d = static_cast<uint32_t>(object.size() - c);
    std::vector<uint8_t> value{static_cast<uint8_t>(c),       static_cast<uint8_t>(c >> 8),
                               static_cast<uint8_t>(d),       static_cast<uint8_t>(d >> 8),
                               static_cast<uint8_t>(d >> 16), static_cast<uint8_t>(d >> 24)};
    value.insert(value.end(), object.begin(), object.end());
    // The prefix and the object go out as one Raw item under id 45.
    return Raw(45, std::move(value));
}

// Index 4 matches arrayIndex 4, which makes the Image element 4 of a control array. Its Tag holds
// embedded double quotes, and its DataSource names datPrimary, a name that no control built in
// this file carries.
ControlSpec EveryIdImage() {
    using namespace imageid;
    return {.name = "imgEvery",
            .kind = controlkind::Image,
            .properties = {Word(Index, 4),
                           Picture(PictureId, TinyGif()),
                           ControlPosition(Position, {60, 90, 480, 360}),
                           Flag(Enabled),
                           Flag(Visible),
                           Byte(MousePointer, 2),
                           Flag(Stretch),
                           Flag(DragMode),
                           Picture(DragIcon, TinyCursor()),
                           WideText(Tag, "an \"image\""),
                           Flag(BorderStyle),
                           Text(DataSource, "datPrimary"),
                           Text(DataField, "Photo"),
                           Picture(MouseIcon, TinyBitmap()),
                           Dword(WhatsThisHelpId, 12),
                           Flag(Appearance),
                           Text(ToolTipText, "The photo"),
                           Flag(OleDragMode),
                           Byte(OleDropMode, 2),
                           Text(DataMember, "Pictures"),
                           prop::DataFormat(DataFormatId, {.type = 1, .format = "0.00"})},
            .arrayIndex = 4};
}

// The PictureBox sets no Index and no arrayIndex, and holds the Image as its only child.
// LinkTimeout 40000 is above 0x7FFF, so the word's top bit is set, and the Scale, Font and
// DataFormat ids take structured values rather than single numbers.
ControlSpec EveryIdPictureBox() {
    using namespace boxid;
    return {.name = "picEvery",
            .kind = controlkind::PictureBox,
            .properties = {Dword(BackColor, 0x00FFFFFF),
                           Picture(PictureId, TinyBitmap()),
                           Dword(ForeColor, 0x000000FF),
                           ControlPosition(Position, {120, 240, 3615, 2415}),
                           Flag(Enabled),
                           Flag(Visible),
                           Byte(MousePointer, 99),
                           Word(TabIndex, 3),
                           prop::Scale(ScaleId, {.mode = 3, .autoRedraw = true, .fontTransparent = true}),
                           Byte(DrawStyle, 6),
                           Word(DrawWidth, 2),
                           Byte(FillStyle, 0),
                           Dword(FillColor, 0x0000FF00),
                           Byte(DrawMode, 6),
                           Flag(CausesValidation),
                           Flag(AutoSize),
                           Flag(BorderStyle),
                           Text(LinkTopic, "Server|Topic"),
                           Text(LinkItem, "R1C1"),
                           Byte(LinkMode, 2),
                           Flag(DragMode),
                           Picture(DragIcon, TinyIcon()),
                           Word(LinkTimeout, 40000),
                           Flag(TabStop),
                           WideText(Tag, "box"),
                           Flag(ClipControls),
                           Dword(HelpContextId, 77),
                           Byte(Align, 3),
                           Text(DataSource, "datPrimary"),
                           Text(DataField, "Logo"),
                           Picture(MouseIcon, TinyCursor()),
                           Flag(Negotiate),
                           prop::Font(FontId, {.name = "Arial", .size = 120000, .weight = 700, .italic = true}),
                           Dword(WhatsThisHelpId, 9),
                           Flag(Appearance),
                           Flag(RightToLeft),
                           Text(ToolTipText, "The logo"),
                           Flag(OleDragMode),
                           Byte(OleDropMode, 2),
                           Text(DataMember, "Logos"),
                           prop::DataFormat(DataFormatId, {.type = 1, .format = "#,##0"}),
                           Flag(HasDc)},
            .children = {EveryIdImage()}};
}

// The Data control's kind comes from picturekind, not controlkind. It mixes WideText (Tag,
// Connect, DatabaseName, RecordSource) with Text (Caption, ToolTipText), its RecordSource carries
// embedded double quotes, and the OLE control binds to it by the name datEvery.
ControlSpec EveryIdData() {
    using namespace dataid;
    return {.name = "datEvery",
            .kind = picturekind::Data,
            .properties = {ControlPosition(Position, {0, 3000, 4800, 360}),
                           Flag(Enabled),
                           Flag(Visible),
                           Byte(MousePointer, 11),
                           WideText(Tag, "data"),
                           WideText(Connect, "Access"),
                           WideText(DatabaseName, "C:\\db\\biblio.mdb"),
                           Byte(Exclusive, 1),
                           Byte(ReadOnly, 0),
                           WideText(RecordSource, "SELECT * FROM \"Titles\""),
                           Text(Caption, "Titles"),
                           Word(Options, 64),
                           Dword(BackColor, 0x00C0C0C0),
                           Dword(ForeColor, 0x80000008),
                           Flag(DragMode),
                           Picture(DragIcon, TinyIcon()),
                           Picture(MouseIcon, TinyGif()),
                           prop::Font(FontId, {.name = "Tahoma", .size = 82500, .underline = true}),
                           Byte(Align, 2),
                           Flag(BofAction),
                           Byte(EofAction, 5),
                           Byte(RecordsetType, 7),
                           Dword(WhatsThisHelpId, 3),
                           Flag(Appearance),
                           Flag(Negotiate),
                           Flag(RightToLeft),
                           Flag(OleDropMode),
                           Text(ToolTipText, "Browse titles"),
                           Byte(DefaultType, 1),
                           Byte(DefaultCursorType, 2)}};
}

// Forty bytes rising from 0xD0 to 0xF7, each one distinct, with no wrap past 0xFF.
std::vector<uint8_t> EveryIdOleObject() {
    std::vector<uint8_t> object;
    for (int i = 0; i < 40; ++i) object.push_back(static_cast<uint8_t>(0xD0 + i));
    return object;
}

// Index 0 matches arrayIndex 0. TabIndex 40000 sets the word's top bit. OleObjectData sits between
// MiscFlags (44) and CausesValidation (47), keeping the ids ascending, and with c = 8 it splits
// the 40-byte object as 8 + 32. DataSource names the Data control datEvery.
ControlSpec EveryIdOle() {
    using namespace oleid;
    return {.name = "oleEvery",
            .kind = picturekind::Ole,
            .properties = {Word(Index, 0),
                           Dword(BackColor, 0x8000000F),
                           ControlPosition(Position, {100, 3600, 2000, 1500}),
                           Flag(Visible),
                           Flag(DragMode),
                           Picture(DragIcon, TinyCursor()),
                           WideText(Tag, "ole"),
                           Flag(BorderStyle),
                           Flag(Enabled),
                           Flag(TabStop),
                           Word(TabIndex, 40000),
                           Byte(MousePointer, 3),
                           Text(Class, "Paint.Picture"),
                           Text(SourceDoc, "C:\\pic.bmp"),
                           Text(SourceItem, ""),
                           Byte(UpdateOptions, 1),
                           Text(HostName, "Host"),
                           Byte(SizeMode, 2),
                           Byte(AutoActivate, 3),
                           Flag(AutoVerbMenu),
                           Byte(OleTypeAllowed, 1),
                           Word(Verb, 0x1F),
                           Word(MiscFlags, 2),
                           OleObjectData(EveryIdOleObject(), 8),
                           Flag(CausesValidation),
                           Dword(HelpContextId, 5),
                           Flag(DisplayType),
                           Byte(BackStyle, 0),
                           Picture(MouseIcon, TinyIcon()),
                           Text(DataField, "Picture"),
                           Text(DataSource, "datEvery"),
                           Flag(OleDropAllowed),
                           Dword(WhatsThisHelpId, 8),
                           Flag(Appearance)},
            .arrayIndex = 0};
}

TargetSpec OneFormTargetSpec(std::vector<ControlSpec> controls) {
    TargetSpec spec;
    spec.exeName = "Pictures";
    spec.projectName = "PicturesProject";
    // The form is listed among the objects with the Form type flag and, by the same name, among
    // the GUI forms with its stream.
    spec.objects.push_back({.name = "frmOne", .typeFlags = objecttype::Form});
    // The stream's only form property is id 1, set to "One"; its controls are the ones passed in,
    // moved rather than copied.
    spec.guiForms.push_back(
        {.name = "frmOne",
         .kind = formkind::Form,
         .stream = FormStreamSpec{.properties = {Text(1, "One")}, .controls = std::move(controls)}});
    // The module supplies Main, which startup then names.
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}});
    // Startup runs Sub Main in modMain, so the form is not the startup object.
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

// Passes three top-level controls; the Image comes in nested under the PictureBox, so the form
// holds four controls in all.
TargetSpec PictureControlsTargetSpec() { return OneFormTargetSpec({EveryIdPictureBox(), EveryIdData(), EveryIdOle()}); }

}  // namespace testsupport
