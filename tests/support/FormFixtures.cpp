/*
 * Builds the form fixtures. There is one form of each form kind, whose stream sets a long run of
 * that kind's property ids in ascending order, and a target holding all five forms behind a Sub
 * Main module. There is also a list of hostile targets: each has one form carrying a single
 * malformed piece, next to a name and an error number. Small builders give each control kind a few
 * canned properties. The id tables name the property numbers the streams use, so the hostile cases
 * can break their order or pick ids a kind does not read.
 */
#include "tests/support/FormFixtures.h"

#include "tests/support/PictureFiles.h"

namespace testsupport {
namespace {

using namespace prop;

// Shared colour values: kButtonFace backs the UserControl and the PropertyPage, and kWindowText is
// the ForeColor of every kind but the plain Form.
constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kWindowText = 0x80000012;

// Form-level ids, as the form-kind readers name them.
namespace formid {
// A stream's ids rise, and the hostile case puts ForeColor (4) before BackColor (3) to break that.
// ScrollBars (12) and AutoShowChildren (60) appear only in the MDIForm stream, and ScrollBars on a
// plain Form is a hostile case.
inline constexpr uint8_t Caption = 1, BackColor = 3, ForeColor = 4, Enabled = 9, WindowState = 10, MousePointer = 11,
                         ScrollBars = 12, ScaleId = 25, DrawStyle = 27, DrawWidth = 28, FillStyle = 29, FillColor = 30,
                         DrawMode = 31, PictureId = 33, BorderStyle = 34, Icon = 35, LinkTopic = 36, LinkMode = 37,
                         MaxButton = 38, MinButton = 39, ControlBox = 40, HasDC = 42, MaskColor = 43, MaskPicture = 44,
                         Visible = 46, Tag = 47, MdiChild = 48, KeyPreview = 49, ClipControls = 50, HelpContextId = 51,
                         Position = 53, MouseIcon = 59, AutoShowChildren = 60, LockControls = 61, NegotiateMenus = 62,
                         Id63 = 63, FontId = 64, Appearance = 65, WhatsThisButton = 66, WhatsThisHelp = 67,
                         ShowInTaskbar = 68, RightToLeft = 69, Id70 = 70, OleDropMode = 71, Palette = 72,
                         PaletteMode = 73, Id74 = 74, UserDocumentScrollBars = 76, ContinuousScroll = 77, Id78 = 78,
                         VScrollSmallChange = 79, BackStyle = 87, UserControlBorderStyle = 89, AccessKeys = 91,
                         EditAtDesignTime = 92;
}  // namespace formid

namespace labelid {
// Label ids in the same rising order. Gaps such as 6, 12 to 17 and 40 are numbers no entry names,
// and the case "label id that no Label reads" uses 6.
inline constexpr uint8_t Caption = 1, Index = 2, BackColor = 3, ForeColor = 4, Position = 5, Enabled = 9, Visible = 10,
                         MousePointer = 11, TabIndex = 18, BorderStyle = 19, Alignment = 20, LinkTopic = 21,
                         LinkItem = 22, LinkMode = 23, AutoSize = 24, DragMode = 26, DragIcon = 27, LinkTimeout = 28,
                         Tag = 29, WordWrap = 30, BackStyle = 31, DataSource = 32, DataField = 33, MouseIcon = 35,
                         UseMnemonic = 36, FontId = 37, WhatsThisHelpId = 38, Appearance = 39, RightToLeft = 41,
                         ToolTipText = 42, OleDropMode = 43, DataMember = 44, DataFormatId = 45;
}  // namespace labelid

namespace menuid {
// Menu ids; 7 and 9 have no name here, and mnuWindow gives Visible (2) before Caption (3) to keep
// the order rising.
inline constexpr uint8_t Index = 1, Visible = 2, Caption = 3, Checked = 4, Enabled = 5, Separator = 6, Shortcut = 8,
                         Unnamed = 10, WindowList = 11, HelpContextId = 12, NegotiatePosition = 13;
}  // namespace menuid

// Takes the name and properties as given and sets no array index.
ControlSpec Label(std::string name, std::vector<PropertyItem> properties) {
    return {.name = std::move(name), .kind = controlkind::Label, .properties = std::move(properties)};
}

// A Label showing one data-format layout.
ControlSpec FormattedLabel(std::string name, Rect place, const DataFormatSpec& format) {
    // Caption, Position and DataFormat go in id order 1, 5, 45, and every such Label shares the
    // caption, so only the format differs.
    return Label(std::move(name), {Text(labelid::Caption, "12.5"), ControlPosition(labelid::Position, place),
                                   prop::DataFormat(labelid::DataFormatId, format)});
}

// Controls of kinds read later: skipped by their block length, their children still walked.
ControlSpec Frame(std::string name, std::string caption, std::vector<ControlSpec> children) {
    // Every Frame gets the same place whatever its caption; NestedFrames builds its frames without
    // these properties.
    return {.name = std::move(name),
            .kind = controlkind::Frame,
            .properties = {Text(1, caption), ControlPosition(5, {120, 120, 3000, 1500}), Word(18, 1)},
            .children = std::move(children)};
}

// Place and text are fixed, so every TextBox built here differs only by name.
ControlSpec TextBox(std::string name) {
    return {.name = std::move(name),
            .kind = controlkind::TextBox,
            .properties = {ControlPosition(4, {120, 1800, 2000, 300}), Text(11, "Text"), Word(18, 2)}};
}

// Word 2 and arrayIndex both take `index`, so two buttons with one name and indexes 0 and 1 make
// the cmdOk pair in EveryIdForm.
ControlSpec CommandButton(std::string name, uint16_t index) {
    return {.name = std::move(name),
            .kind = controlkind::CommandButton,
            .properties = {Text(1, "OK"), Word(2, index), ControlPosition(4, {120, 2200, 1200, 400}), Word(17, 3)},
            .arrayIndex = index};
}

// A PictureBox spanning 6000 wide from 0,0; its children nest as a Frame's do.
ControlSpec PictureBox(std::string name, std::vector<ControlSpec> children) {
    return {.name = std::move(name),
            .kind = controlkind::PictureBox,
            .properties = {ControlPosition(5, {0, 0, 6000, 600}), Word(18, 0)},
            .children = std::move(children)};
}

// Every External carries the same eight data bytes; the hostile case appends a byte to them and
// shortens the block length.
ControlSpec External(std::string name, std::string className) {
    return {.name = std::move(name),
            .kind = controlkind::External,
            .externalClass = std::move(className),
            .externalData = {0x08, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04}};
}

// Items are held as children, so a submenu nests as deep as the spec does.
ControlSpec Menu(std::string name, std::vector<PropertyItem> properties, std::vector<ControlSpec> items = {}) {
    return {.name = std::move(name),
            .kind = controlkind::Menu,
            .properties = std::move(properties),
            .children = std::move(items)};
}

// Sets only the name, kind and stream; the body stays empty, so FormDataBlock takes the stream
// path for any kind but Designer.
FormSpec KindForm(std::string name, uint8_t kind, FormStreamSpec stream) {
    return {.name = std::move(name), .kind = kind, .stream = std::move(stream)};
}

// The Labels of each data-format layout and of every pair of Type and SubFormatType the display
// names, and one pair it does not.
std::vector<ControlSpec> DataFormatLabels() {
    // Each row gives a label name, Type, SubFormatType and format text; lblUnlisted's 0 and 3 is
    // the pair the display does not name.
    struct Pair {
        const char* name;
        uint16_t type, subFormatType;
        const char* format;
    };
    static const Pair kPairs[] = {
        {"lblGeneral", 0, 0, ""},
        {"lblNumber", 1, 1, "0.00"},
        {"lblCurrency", 1, 2, "$#,##0.00"},
        {"lblDate", 1, 3, "dd/mm/yyyy"},
        {"lblTime", 1, 4, "hh:nn"},
        {"lblPercent", 1, 5, "0%"},
        {"lblScientific", 1, 6, "0.00E+00"},
        {"lblPicture", 2, 9, ""},
        {"lblUnlisted", 0, 3, ""},
    };
    std::vector<ControlSpec> labels;
    int32_t top = 0;
    // Each label sits 240 below the one before it: the first at Top 240 and the ninth at 2160.
    for (const Pair& p : kPairs) {
        labels.push_back(FormattedLabel(p.name, {0, top += 240, 1500, 240},
                                        {.type = p.type, .subFormatType = p.subFormatType, .format = p.format}));
    }
    // The Checkbox layout sets the week fields and no format text, and it lands at 2400.
    labels.push_back(FormattedLabel("lblCheckbox", {0, top += 240, 1500, 240},
                                    {.type = 4, .subFormatType = 8, .firstDayOfWeek = 2, .firstWeekOfYear = 1}));
    // Uses top + 240 without storing it, giving 2640; this is the last label, so nothing reads top
    // afterwards.
    labels.push_back(FormattedLabel("lblBoolean", {0, top + 240, 1500, 240},
                                    {.type = 5,
                                     .subFormatType = 7,
                                     .format = "Yes/No",
                                     .haveTrueFalseNull = 1,
                                     .trueValue = "Yes",
                                     .falseValue = "No",
                                     .nullValue = "(none)"}));
    return labels;
}

// objects reads form.name before the next statement moves form into guiForms. The form's object
// comes first and modMain second, with startup as Sub Main in modMain.
HostileFormFixture Hostile(std::string name, int error, FormSpec form, uint32_t typeFlags = objecttype::Form) {
    TargetSpec spec;
    spec.exeName = "Hostile";
    spec.projectName = "HostileForms";
    spec.objects = {{.name = form.name, .typeFlags = typeFlags},
                    {.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}}};
    spec.guiForms = {std::move(form)};
    spec.startup = StartupSpec::SubMain("modMain");
    return {std::move(name), error, std::move(spec)};
}

// Wraps the stream in a Form-kind form named frmHostile, which takes the default Form type flags.
HostileFormFixture HostileStream(std::string name, int error, FormStreamSpec stream) {
    return Hostile(std::move(name), error, KindForm("frmHostile", formkind::Form, std::move(stream)));
}

// arrayIndex is set on the control only and no Index property is added, so the two need not agree.
HostileFormFixture HostileLabel(std::string name, int error, std::vector<PropertyItem> properties,
                                std::optional<uint16_t> arrayIndex = std::nullopt) {
    ControlSpec label = Label("lblHostile", std::move(properties));
    label.arrayIndex = arrayIndex;
    return HostileStream(std::move(name), error, {.controls = {label}});
}

// Returns one frame per level, named fra<depth> down to fra1, with recursion as deep as the chain.
// Depth 200 gives the 200-level hostile case, and depth 0 still gives a single frame, fra0.
ControlSpec NestedFrames(size_t depth) {
    ControlSpec frame{.name = "fra" + std::to_string(depth), .kind = controlkind::Frame};
    if (depth > 1) frame.children = {NestedFrames(depth - 1)};
    return frame;
}

}  // namespace

// Sets every label id in rising order, from Caption (1) to DataFormatId (45). The Index word and
// arrayIndex are both 2, so the two agree. The caption holds a CR LF, the Tag holds quotes, and
// Top is 32768, one past the largest signed 16-bit value.
ControlSpec EveryIdLabel() {
    using namespace labelid;
    return {
        .name = "lblEvery",
        .kind = controlkind::Label,
        .properties = {Text(Caption, "First line\r\nSecond line"),
                       Word(Index, 2),
                       Dword(BackColor, 0x00C0FFFF),
                       Dword(ForeColor, 0x00800000),
                       ControlPositionLong(Position, {-10, 32768, 2400, 480}),
                       Flag(Enabled),
                       Flag(Visible),
                       Byte(MousePointer, 14),
                       Word(TabIndex, 7),
                       Flag(BorderStyle),
                       Byte(Alignment, 2),
                       Text(LinkTopic, "Server|Topic"),
                       Text(LinkItem, "R1C1"),
                       Byte(LinkMode, 3),
                       Flag(AutoSize),
                       Flag(DragMode),
                       Picture(DragIcon, TinyIcon()),
                       Word(LinkTimeout, 100),
                       WideText(Tag, "a \"tag\""),
                       Flag(WordWrap),
                       Flag(BackStyle),
                       Text(DataSource, "datPrimary"),
                       Text(DataField, "Amount"),
                       Picture(MouseIcon, TinyCursor()),
                       Flag(UseMnemonic),
                       prop::Font(labelid::FontId, {.name = "Arial", .size = 97500, .weight = 700, .underline = true}),
                       Dword(WhatsThisHelpId, 0x1234),
                       Flag(Appearance),
                       Flag(RightToLeft),
                       Text(ToolTipText, "Shows the amount"),
                       Flag(OleDropMode),
                       Text(DataMember, "Orders"),
                       prop::DataFormat(labelid::DataFormatId,
                                        {.type = 1, .subFormatType = 0, .format = "0 \"units\""})},
        .arrayIndex = 2};
}

// Sets a Form's ids in rising order, leaving out ScrollBars (12) and AutoShowChildren (60). Its
// controls are a Label with every id, a Frame whose children are walked, a two-button array, a
// Label with a short-form Position and an External. Its menus nest three levels deep through
// mnuRecent.
FormSpec EveryIdForm() {
    using namespace formid;
    // Left is the word 0x8001 and Top the word 0x8000 of the short form.
    ControlSpec shortPlace =
        Label("lblShort", {Text(1, "Short"), Raw(5, {0x01, 0x80, 0x00, 0x80, 0x84, 0x03, 0xF0, 0x00})});
    ControlSpec recentItem =
        Menu("mnuRecentItem", {Word(menuid::Index, 0), Text(menuid::Caption, "(empty)"), Flag(menuid::Enabled)});
    // Matches its Index word of 0, as the cmdOk pair does.
    recentItem.arrayIndex = 0;
    // WindowState 2 and MousePointer 99 are values none of the other form kinds here use.
    FormStreamSpec stream{
        .properties = {Text(Caption, "Every Form property"),
                       Dword(BackColor, 0x00E0E0E0),
                       Dword(ForeColor, 0x00000080),
                       Flag(Enabled),
                       Byte(WindowState, 2),
                       Byte(MousePointer, 99),
                       prop::Scale(formid::ScaleId, {.mode = 1, .autoRedraw = true, .fontTransparent = true}),
                       Byte(DrawStyle, 2),
                       Word(DrawWidth, 3),
                       Byte(FillStyle, 0),
                       Dword(FillColor, 0x0000FF00),
                       Byte(DrawMode, 7),
                       prop::Picture(formid::PictureId, TinyBitmap()),
                       Byte(BorderStyle, 3),
                       Picture(Icon, TinyIcon()),
                       Text(LinkTopic, "frmEvery"),
                       Flag(LinkMode),
                       Flag(MaxButton),
                       Flag(MinButton),
                       Flag(ControlBox),
                       Flag(HasDC),
                       Flag(Visible),
                       WideText(Tag, "form tag"),
                       Flag(MdiChild),
                       Flag(KeyPreview),
                       Flag(ClipControls),
                       Dword(HelpContextId, 1001),
                       FormPosition(Position, {-200, 120, 7200, 5400}),
                       Picture(MouseIcon, TinyCursor()),
                       Flag(LockControls),
                       Flag(NegotiateMenus),
                       Byte(Id63, 0),
                       prop::Font(formid::FontId, {.weight = 700}),
                       Flag(Appearance),
                       Flag(WhatsThisButton),
                       Flag(WhatsThisHelp),
                       Flag(ShowInTaskbar),
                       Flag(RightToLeft),
                       Byte(Id70, 1),
                       Byte(OleDropMode, 1),
                       Picture(Palette, TinyGif()),
                       Byte(PaletteMode, 2),
                       Flag(Id74)},
        .controls = {EveryIdLabel(),
                     Frame("fraGroup", "Group", {Label("lblInFrame", {Text(1, "Inside")}), TextBox("txtInFrame")}),
                     CommandButton("cmdOk", 0), CommandButton("cmdOk", 1), shortPlace, External("tabPages", "SSTab")},
        .menus = {Menu("mnuFile", {Text(menuid::Caption, "&File")},
                       {Menu("mnuOpen", {Text(menuid::Caption, "&Open..."), Word(menuid::Shortcut, 15)}),
                        Menu("mnuRecent", {Text(menuid::Caption, "Recent"), Flag(menuid::Checked)}, {recentItem}),
                        Menu("mnuBar", {Text(menuid::Caption, "-"), Flag(menuid::Separator)}),
                        Menu("mnuExit", {Text(menuid::Caption, "E&xit"), Word(menuid::Shortcut, 78),
                                         WideText(menuid::Unnamed, "abc")})}),
                  Menu("mnuWindow", {Flag(menuid::Visible), Text(menuid::Caption, "&Window"), Flag(menuid::WindowList),
                                     Dword(menuid::HelpContextId, 7), Byte(menuid::NegotiatePosition, 3)})}};
    return KindForm("frmEvery", formkind::Form, std::move(stream));
}

// An MDIForm stream: the only one here with ScrollBars and AutoShowChildren, with a DefaultIcon
// for Icon and an empty Tag. Its one control is a PictureBox holding a Label.
FormSpec EveryIdMdiForm() {
    using namespace formid;
    FormStreamSpec stream{
        .properties = {Text(Caption, "Every MDIForm property"),
                       Dword(BackColor, 0x8000000C),
                       Dword(ForeColor, kWindowText),
                       Flag(Enabled),
                       Byte(WindowState, 1),
                       Byte(MousePointer, 11),
                       Flag(ScrollBars),
                       prop::Scale(formid::ScaleId, {.mode = 3, .fontTransparent = false}),
                       Byte(DrawStyle, 6),
                       Word(DrawWidth, 1),
                       Byte(FillStyle, 7),
                       Dword(FillColor, 0x00FF0000),
                       Byte(DrawMode, 16),
                       prop::Picture(formid::PictureId, TinyGif()),
                       Byte(BorderStyle, 5),
                       DefaultIcon(Icon),
                       Text(LinkTopic, "MDIForm1"),
                       Flag(LinkMode),
                       Flag(MaxButton),
                       Flag(MinButton),
                       Flag(ControlBox),
                       Flag(HasDC),
                       Flag(Visible),
                       WideText(Tag, ""),
                       Flag(MdiChild),
                       Flag(KeyPreview),
                       Flag(ClipControls),
                       Dword(HelpContextId, 0),
                       FormPosition(Position, {0, 0, 9600, 7200}),
                       Picture(MouseIcon, TinyIcon()),
                       Flag(AutoShowChildren),
                       Flag(LockControls),
                       Flag(NegotiateMenus),
                       Flag(Id63),
                       prop::Font(formid::FontId, {.name = "Arial",
                                                   .size = 120000,
                                                   .charset = 238,
                                                   .italic = true,
                                                   .underline = true,
                                                   .strikethrough = true}),
                       Flag(Appearance),
                       Flag(WhatsThisButton),
                       Flag(WhatsThisHelp),
                       Flag(ShowInTaskbar),
                       Flag(RightToLeft),
                       Byte(Id70, 0),
                       Byte(OleDropMode, 0),
                       Picture(Palette, TinyBitmap()),
                       Byte(PaletteMode, 1),
                       Flag(Id74)},
        .controls = {PictureBox("picToolbar", {Label("lblStatus", {Text(1, "Ready"), Word(18, 0)})})}};
    return KindForm("mdiEvery", formkind::MdiForm, std::move(stream));
}

// A UserControl stream. It has no Caption and adds MaskColor, MaskPicture, the Id78 list with an
// empty middle name, and ids 87 to 92. Its controls are the DataFormatLabels set. It is the only
// stream here with a Font size of 0 and a Scale with its own twips per unit for X and Y.
FormSpec EveryIdUserControl() {
    using namespace formid;
    FormStreamSpec stream{
        .properties = {Dword(BackColor, kButtonFace),
                       Dword(ForeColor, kWindowText),
                       Flag(Enabled),
                       Byte(MousePointer, 3),
                       prop::Scale(formid::ScaleId,
                                   {.mode = 0, .autoRedraw = true, .twipsPerUnitX = 100, .twipsPerUnitY = 50}),
                       Byte(DrawStyle, 1),
                       Word(DrawWidth, 2),
                       Byte(FillStyle, 4),
                       Dword(FillColor, 0),
                       Byte(DrawMode, 13),
                       prop::Picture(formid::PictureId, TinyJpeg()),
                       Byte(BorderStyle, 1),
                       Flag(HasDC),
                       Dword(MaskColor, 0x00FF00FF),
                       Picture(MaskPicture, TinyMetafile()),
                       WideText(Tag, "control tag"),
                       Flag(KeyPreview),
                       Flag(ClipControls),
                       FormPosition(Position, {-200, 0, 2400, 1200}),
                       Picture(MouseIcon, TinyBitmap()),
                       Flag(LockControls),
                       Flag(Id63),
                       prop::Font(formid::FontId, {.name = "Courier New", .size = 0, .weight = 800}),
                       Flag(Appearance),
                       Flag(RightToLeft),
                       Flag(Id70),
                       Byte(OleDropMode, 1),
                       Picture(Palette, TinyJpeg()),
                       Byte(PaletteMode, 3),
                       Byte(Id74, 2),
                       List(Id78, {"ppgGeneral", "", "ppgColours"}),
                       Flag(BackStyle),
                       Flag(UserControlBorderStyle),
                       Text(AccessKeys, "ab"),
                       Flag(EditAtDesignTime)},
        .controls = DataFormatLabels()};
    return KindForm("ucEvery", formkind::UserControl, std::move(stream));
}

// A PropertyPage stream with HelpContextId at 4294967295, the largest unsigned 32-bit value, and a
// Font with an empty name. Flag(31) on its Label is labelid::BackStyle.
FormSpec EveryIdPropertyPage() {
    using namespace formid;
    FormStreamSpec stream{.properties = {Text(Caption, "General"),
                                         Dword(BackColor, kButtonFace),
                                         Dword(ForeColor, kWindowText),
                                         Byte(MousePointer, 0),
                                         prop::Scale(formid::ScaleId, {.mode = 7}),
                                         Byte(DrawStyle, 5),
                                         Word(DrawWidth, 1),
                                         Byte(FillStyle, 1),
                                         Dword(FillColor, 0x00808080),
                                         Byte(DrawMode, 1),
                                         prop::Picture(formid::PictureId, TinyEnhancedMetafile()),
                                         WideText(Tag, "page tag"),
                                         Flag(KeyPreview),
                                         Flag(ClipControls),
                                         Dword(HelpContextId, 4294967295u),
                                         FormPosition(Position, {0, 0, 5000, 3500}),
                                         Picture(MouseIcon, TinyCursor()),
                                         Flag(LockControls),
                                         Byte(Id63, 0),
                                         prop::Font(formid::FontId, {.name = "", .size = 85000}),
                                         Flag(Appearance),
                                         Flag(RightToLeft),
                                         Flag(Id70),
                                         Byte(OleDropMode, 0),
                                         Picture(Palette, TinyGif()),
                                         Byte(PaletteMode, 4)},
                          .controls = {Label("lblPage", {Text(1, "Page"), Flag(31)})}};
    return KindForm("ppgEvery", formkind::PropertyPage, std::move(stream));
}

FormSpec EveryIdUserDocument() {
    using namespace formid;
    FormStreamSpec stream{
        .properties = {Dword(BackColor, 0x80000005),
                       Dword(ForeColor, kWindowText),
                       Byte(WindowState, 0),
                       Byte(MousePointer, 15),
                       prop::Scale(formid::ScaleId, {.mode = 2}),
                       Byte(DrawStyle, 3),
                       Word(DrawWidth, 4),
                       Byte(FillStyle, 6),
                       Dword(FillColor, 0x00FFFFFF),
                       Byte(DrawMode, 9),
                       prop::Picture(formid::PictureId, ExifJpeg()),
                       Picture(Icon, TinyCursor()),
                       Flag(HasDC),
                       Flag(Visible),
                       WideText(Tag, "document tag"),
                       Flag(KeyPreview),
                       Flag(ClipControls),
                       FormPosition(Position, {-100, -50, 4800, 3600}),
                       Picture(MouseIcon, TinyIcon()),
                       Flag(LockControls),
                       prop::Font(formid::FontId, {.name = "Tahoma", .size = 97500, .charset = 204}),
                       Flag(Appearance),
                       Flag(WhatsThisButton),
                       Flag(WhatsThisHelp),
                       Flag(RightToLeft),
                       Flag(Id70),
                       Byte(OleDropMode, 1),
                       Picture(Palette, TinyBitmap()),
                       Byte(PaletteMode, 0),
                       Byte(UserDocumentScrollBars, 1),
                       Flag(ContinuousScroll),
                       SingleBits(Id78, 10.0f),
                       SingleBits(VScrollSmallChange, -0.5f)},
        .controls = {Label("lblDocument", {Text(1, "Document"), prop::Font(37, {.name = "Tahoma", .size = 82500})})}};
    return KindForm("docEvery", formkind::UserDocument, std::move(stream));
}

TargetSpec FormKindsTargetSpec() {
    TargetSpec spec;
    spec.exeName = "FormKinds";
    spec.title = "Form Kinds";
    spec.projectName = "FormKindsProject";
    // The MDIForm's object takes the plain Form flags; each other form takes the flags of its own
    // kind.
    const std::pair<FormSpec, uint32_t> forms[] = {
        {EveryIdForm(), objecttype::Form},
        {EveryIdMdiForm(), objecttype::Form},
        {EveryIdUserControl(), objecttype::UserControl},
        {EveryIdPropertyPage(), objecttype::PropertyPage},
        {EveryIdUserDocument(), objecttype::UserDocument},
    };
    // Pushing each pair in step keeps form i at object i, and modMain goes last, after all five
    // forms.
    for (const auto& [form, flags] : forms) {
        spec.objects.push_back({.name = form.name, .typeFlags = flags});
        spec.guiForms.push_back(form);
    }
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}});
    spec.startup = StartupSpec::SubMain("modMain");
    return spec;
}

// Each fixture names one malformation and pairs it with an error number. All are built through
// Hostile, so only the named piece differs from a well-formed one-form target.
std::vector<HostileFormFixture> HostileFormFixtures() {
    using namespace formid;
    constexpr uint32_t kPastAnyFile = 0xFFFFFF00u;
    constexpr uint16_t kUnitsPastTheTarget = 0xFFFF;  // 128 KiB of units, more than these targets hold

    // 800 copies of one property-less Label, all named lblMany.
    std::vector<ControlSpec> tooManyControls(800, Label("lblMany", {}));
    ControlSpec badMarkerInMenu = Menu("mnuBad", {Text(menuid::Caption, "Bad")});
    // Ends the menu with the Children signature, the marker the case says menus do not know at
    // that level.
    badMarkerInMenu.signatureAfter = signature::Children;
    ControlSpec externalWithoutEnd = External("ocxBad", "SSTab");
    externalWithoutEnd.externalData.push_back(0x00);
    // The declared block length is one byte less than the block ControlBlockBytes builds, with the
    // added 0x00 in its data.
    externalWithoutEnd.blockLength = static_cast<uint32_t>(ControlBlockBytes(externalWithoutEnd, 1).size() - 1);

    // The DrawWidth, TabIndex and array-index cases use 0x8000, one past the largest signed 16-bit
    // value. kPastAnyFile and kUnitsPastTheTarget push an offset or a count beyond the end of the
    // target. The designer case's own body does not end with the bytes 0xFF 0x04 that DefaultBody
    // writes.
    return {
        Hostile("unknown form kind", 133, KindForm("frmHostile", 14, {})),
        HostileStream("form id below the one before", 111, {.properties = {Dword(ForeColor, 0), Dword(BackColor, 0)}}),
        HostileStream("form id that no Form reads", 111, {.properties = {Flag(ScrollBars)}}),
        HostileStream("form picture past the end of the file", 193,
                      {.properties = {prop::Picture(formid::PictureId, TinyBitmap(), kPastAnyFile)}}),
        HostileStream("form tag counting past the end of the file", 193,
                      {.properties = {WideText(Tag, "x", kUnitsPastTheTarget)}}),
        Hostile(
            "property page name past the end of the file", 193,
            KindForm("ucHostile", formkind::UserControl, {.properties = {Raw(Id78, {1, 0, 0, 0, 0xFF, 0xFF, 'p'})}}),
            objecttype::UserControl),
        HostileStream("DrawWidth past a 16-bit integer", 193, {.properties = {Word(DrawWidth, 0x8000)}}),
        Hostile("designer whose data does not end the form", 193,
                {.name = "dsrHostile",
                 .kind = formkind::Designer,
                 .body = std::vector<uint8_t>{0, 0, 'L', 'i', 'b', 0, 0xFF, 0x05}},
                objecttype::DataReport),
        HostileStream("marker in a menu level that menus do not know", 294, {.menus = {badMarkerInMenu}}),
        HostileStream("marker that forms do not know", 295, {.signatureAfter = 0x06}),
        HostileStream("control nested 200 levels deep", 296, {.controls = {NestedFrames(200)}}),
        HostileStream("800 controls on one form", 296, {.controls = tooManyControls}),
        HostileStream("control kind 12", 297, {.controls = {{.name = "ctlUnknown", .kind = 12}}}),
        HostileLabel("label id below the one before", 2012,
                     {Flag(labelid::Enabled), ControlPosition(labelid::Position, {})}),
        HostileLabel("label id that no Label reads", 2012, {Byte(6, 0)}),
        HostileLabel("label picture past the end of the file", 2093,
                     {prop::Picture(labelid::DragIcon, TinyIcon(), kPastAnyFile)}),
        HostileLabel("label tag counting past the end of the file", 2093,
                     {WideText(labelid::Tag, "x", kUnitsPastTheTarget)}),
        HostileLabel(
            "label data format counting past the end of the file", 2093,
            {prop::DataFormat(labelid::DataFormatId, {.type = 1, .format = "0", .formatLength = kUnitsPastTheTarget})}),
        HostileLabel("label TabIndex past a 16-bit integer", 2093, {Word(labelid::TabIndex, 0x8000)}),
        HostileLabel("label array index past a 16-bit integer", 2093, {}, uint16_t{0x8000}),
        HostileStream("external control whose block does not end with 255", 21099, {.controls = {externalWithoutEnd}}),
    };
}

}  // namespace testsupport
