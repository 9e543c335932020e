/*
 * Builds the PictureBox kind's line table once and returns the same static table on each call. The
 * unnamed namespace holds the kind's own enumeration texts, which carry two blanks before the
 * apostrophe. It also holds a Font list whose flag texts are swapped for two-blank ones, and
 * InnerScale, which makes the ScaleHeight and ScaleWidth fills that read no field. Several ids
 * refill those two scale slots. The write list uses IfEnds and Unless steps, so some lines are
 * written only when their text differs from the default.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// The PictureBox's texts carry 2 blanks before the apostrophe.
constexpr EnumText kAlignRows[] = {
    {1, "1  'Align Top"}, {2, "2  'Align Bottom"}, {3, "3  'Align Left"}, {4, "4  'Align Right"}};
// Any Align value outside 1 to 4, including 0, writes "0  'None".
const Enumeration kBoxAlign{kAlignRows, "0  'None"};
constexpr EnumText kLinkModeRows[] = {{1, "1  'Automatic"}, {2, "2  'Manual"}};
// LinkMode 0, and any value other than 1 or 2, writes "3  'Notify".
const Enumeration kBoxLinkMode{kLinkModeRows, "3  'Notify"};
// Unlike the other tables here, these texts carry no number before the blanks; the table is used
// with ValueForm::NumberedEnum.
constexpr EnumText kMousePointerRows[] = {{1, "  'Arrow"},
                                          {2, "  'Cross"},
                                          {3, "  'I-Beam"},
                                          {4, "  'Icon"},
                                          {5, "  'Size"},
                                          {6, "  'Size NE SW"},
                                          {7, "  'Size N S"},
                                          {8, "  'Size NW SE"},
                                          {9, "  'Size W E"},
                                          {10, "  'Up Arrow"},
                                          {11, "  'Hourglass"},
                                          {12, "  'No Drop"},
                                          {13, "  'Arrow and Hourglass"},
                                          {14, "  'Arrow and Question"},
                                          {15, "  'Size All"}};
// A pointer value outside 1 to 15, 0 among them, takes "  'Custom".
const Enumeration kBoxMousePointer{kMousePointerRows, "  'Custom"};
// DrawMode 13 and DrawStyle 0, the defaults, leave the value empty.
constexpr EnumText kDrawModeRows[] = {{1, "1  'Blackness"},       {2, "2  'Not Merge Pen"}, {3, "3  'Mask Not Pen"},
                                      {4, "4  'Not Copy Pen"},    {5, "5  'Mask Pen Not"},  {6, "6  'Invert"},
                                      {7, "7  'Xor Pen"},         {8, "8  'Not Mask Pen"},  {9, "9  'Mask Pen"},
                                      {10, "10  'Not Xor Pen"},   {11, "11  'Nop"},         {12, "12  'Merge Not Pen"},
                                      {14, "14  'Merge Pen Not"}, {15, "15  'Merge Pen"},   {16, "16  'Whiteness"}};
// Values past 16 or below 1 also leave the value empty.
const Enumeration kBoxDrawMode{kDrawModeRows, ""};
constexpr EnumText kDrawStyleRows[] = {{1, "1  'Dash"},         {2, "2  'Dot"},         {3, "3  'Dash-Dot"},
                                       {4, "4  'Dash-Dot-Dot"}, {5, "5  'Transparent"}, {6, "6  'Inside Solid"}};
// Any value past 6 leaves the value empty too.
const Enumeration kBoxDrawStyle{kDrawStyleRows, ""};
constexpr EnumText kFillStyleRows[] = {
    {0, "0  'Solid"},           {2, "2  'Horizontal Line"},   {3, "3  'Vertical Line"},
    {4, "4  'Upward Diagonal"}, {5, "5  'Downward Diagonal"}, {6, "6  'Cross"},
    {7, "7  'Diagonal Cross"}};
// FillStyle 1 has no row, so it and any value past 7 write the second text, "1  'Transparent".
const Enumeration kBoxFillStyle{kFillStyleRows, "1  'Transparent"};

// The Font block with this kind's 2-blank flag texts.
std::vector<SlotFill> PictureBoxFontFills() {
    // FontFills returns seven fills in this order: Name, Size, CharSet, Weight, Underline, Italic,
    // Strikethrough.
    std::vector<SlotFill> fills = FontFills();
    // Starting at 4 leaves Weight, at index 3, with its "700" and "400". Only Underline, Italic
    // and Strikethrough get kTrue2 and kFalse2.
    for (std::size_t flag = 4; flag < fills.size(); ++flag) {
        fills[flag].Texts[0] = kTrue2;
        fills[flag].Texts[1] = kFalse2;
    }
    return fills;
}

// A ScaleHeight or ScaleWidth line: the size inside the border, in the unit of ScaleMode.
SlotFill InnerScale(std::string_view name) {
    // Any name but "ScaleHeight" gives the width form. The fill names no record field.
    return Make(name, name == "ScaleHeight" ? ValueForm::InnerScaleHeight : ValueForm::InnerScaleWidth, {});
}

}  // namespace

// The write list keeps name order and places the Font and DataFormat blocks where their names
// fall. AutoRedraw is written only when its text ends in 'True, and FontTransparent only when its
// text ends in 'False. ScaleLeft and ScaleTop are skipped when their text ends in "=  0", and
// ScaleMode when it ends in 'Twip. For example, when its field passes the MinusOne test,
// AutoRedraw takes kTrue2, and the line is written only if that text ends in 'True.
const LineTable& PictureBoxLineTable() {
    // Row 26 fills seven slots: ScaleMode, both inner scales, ScaleLeft, ScaleTop and two flags.
    // FontTransparent takes kTrue2 when its field passes Test::NotZero; AutoRedraw takes it only
    // when its field passes Test::MinusOne. Besides the border id, the Appearance id 59 also fills
    // the two inner scales again.
    static const LineTable table{
        "PictureBox",
        "  ",
        4,
        {{1, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {2, {Whole("Index", "Index")}},
         {3, {Entry("Picture", "Picture")}},
         {4, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {5, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {9, {Fixed("Enabled", kFalse2)}},
         {10, {Fixed("Visible", kFalse2)}},
         {11, {Enum("MousePointer", "MousePointer", kBoxMousePointer, ValueForm::NumberedEnum)}},
         {18, {Whole("TabIndex", "TabIndex")}},
         // The flags, the mode and a user scale's origin are written, as VB writes them, only when they
         // are not VB's defaults.
         {26,
          {Enum("ScaleMode", "ScaleMode", kScaleMode), InnerScale("ScaleHeight"), InnerScale("ScaleWidth"),
           Number("ScaleLeft", "ScaleLeft"), Number("ScaleTop", "ScaleTop"),
           Flag("FontTransparent", "FontTransparent", Test::NotZero, kTrue2, kFalse2),
           Flag("AutoRedraw", "AutoRedraw", Test::MinusOne, kTrue2, kFalse2)}},
         {28, {Enum("DrawStyle", "DrawStyle", kBoxDrawStyle)}},
         {29, {Whole("DrawWidth", "DrawWidth")}},
         {30, {Enum("FillStyle", "FillStyle", kBoxFillStyle)}},
         {31, {Colour("FillColor", "FillColor", ValueForm::ControlColour)}},
         {32, {Enum("DrawMode", "DrawMode", kBoxDrawMode)}},
         {34, {Fixed("CausesValidation", kFalse2)}},
         {35, {Fixed("AutoSize", kTrue2)}},
         // The inner size is made again by the border ids, which come after the scale block.
         {36, {Fixed("BorderStyle", kNone2), InnerScale("ScaleHeight"), InnerScale("ScaleWidth")}},
         {37, {Quoted("LinkTopic", "LinkTopic")}},
         {38, {Quoted("LinkItem", "LinkItem")}},
         {39, {Enum("LinkMode", "LinkMode", kBoxLinkMode)}},
         {42, {Fixed("DragMode", kAutomatic2)}},
         {43, {Entry("DragIcon", "DragIcon")}},
         {44, {Number("LinkTimeout", "LinkTimeout")}},
         {45, {Fixed("TabStop", kFalse2)}},
         {46, {Quoted("Tag", "Tag")}},
         {48, {Fixed("ClipControls", kFalse2)}},
         {49, {Number("HelpContextID", "HelpContextID")}},
         {50, {Enum("Align", "Align", kBoxAlign)}},
         {52, {Quoted("DataSource", "DataSource")}},
         {53, {Quoted("DataField", "DataField")}},
         {55, {Entry("MouseIcon", "MouseIcon")}},
         {56, {Fixed("Negotiate", kTrue2)}},
         {57, PictureBoxFontFills()},
         {58, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {59, {Fixed("Appearance", kFlat2), InnerScale("ScaleHeight"), InnerScale("ScaleWidth")}},
         {61, {Fixed("RightToLeft", kTrue2)}},
         {62, {Quoted("ToolTipText", "ToolTipText")}},
         {63, {Fixed("OLEDragMode", kAutomatic2)}},
         {64, {Fixed("OLEDropMode", kDropAutomatic2)}},
         {65, {Quoted("DataMember", "DataMember")}},
         {66, DataFormatFills("    Format          =  ")},
         {68, {Fixed("HasDC", kFalse2)}}},
        {Always("Align"),
         Always("Appearance"),
         IfEnds("AutoRedraw", "'True"),
         Always("AutoSize"),
         Always("BackColor"),
         Always("BorderStyle"),
         Always("CausesValidation"),
         Always("ClipControls"),
         Always("DataField"),
         DataFormatBlock(),
         Always("DataMember"),
         Always("DataSource"),
         Always("DragIcon"),
         Always("DragMode"),
         Always("DrawMode"),
         Always("DrawStyle"),
         Always("DrawWidth"),
         Always("Enabled"),
         Always("FillColor"),
         Always("FillStyle"),
         FontBlock(),
         IfEnds("FontTransparent", "'False"),
         Always("ForeColor"),
         Always("HasDC"),
         Always("Height"),
         Always("HelpContextID"),
         Always("Index"),
         Always("Left"),
         Always("LinkItem"),
         Always("LinkMode"),
         Always("LinkTimeout"),
         Always("LinkTopic"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("Negotiate"),
         Always("OLEDragMode"),
         Always("OLEDropMode"),
         Always("Picture"),
         Always("RightToLeft"),
         Always("ScaleHeight"),
         Unless("ScaleLeft", "=  0"),
         Unless("ScaleMode", "'Twip"),
         Unless("ScaleTop", "=  0"),
         Always("ScaleWidth"),
         Always("TabIndex"),
         Always("TabStop"),
         Always("Tag"),
         Always("ToolTipText"),
         Always("Top"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    // Callers may keep the reference, since the static lives until the program ends.
    return table;
}

}  // namespace redere6
