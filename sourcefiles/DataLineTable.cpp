/*
 * Describes the property lines of a Data control as a LineTable, with the enumerations that give
 * text to its Align, EOFAction, RecordsetType, DefaultType and DefaultCursorType values. Each
 * Enumeration pairs its rows with one more text whose number none of its rows holds. The table's
 * first list maps numbered keys to fills. Its second names every property again in case-blind
 * alphabetical order, with the font block placed where "Font" sorts.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

constexpr EnumText kAlignRows[] = {
    {1, "1  'Align Top"}, {2, "2  'Align Bottom"}, {3, "3  'Align Left"}, {4, "4  'Align Right"}};
// Align's rows cover 1 to 4, and "0  'None" is the text kept apart from them.
const Enumeration kDataAlign{kAlignRows, "0  'None"};
constexpr EnumText kEofActionRows[] = {{0, "0  'Move Last"}, {1, "1  'EOF"}};
// Here the text kept apart is 2, above the rows 0 and 1, where Align's lies below its rows.
const Enumeration kEofAction{kEofActionRows, "2  'Add New"};
// Unlike the other enumerations here, these texts put three blanks, not two, between the number
// and the apostrophe.
constexpr EnumText kRecordsetTypeRows[] = {{0, "0   'Table"}, {1, "1   'Dynaset"}};
const Enumeration kRecordsetType{kRecordsetTypeRows, "2   'Snapshot"};
// Real forms keep the stored type and cursor type; VB names the type 2 UseODBC too.
constexpr EnumText kDefaultTypeRows[] = {{1, "1  'UseODBC"}};
// The lone row and the separate text both end in UseODBC, so 1 and 2 read alike apart from their
// number.
const Enumeration kDefaultType{kDefaultTypeRows, "2  'UseODBC"};
constexpr EnumText kCursorTypeRows[] = {{1, "1  'ODBCCursor"}, {2, "2  'ServerSideCursor"}};
// As with Align, the separate text is for 0, below the rows 1 and 2.
const Enumeration kCursorType{kCursorTypeRows, "0  'DefaultCursor"};

}  // namespace

const LineTable& DataLineTable() {
    // A function-local static, built once on the first call. Key 2 carries the four position
    // fills. ReadOnly, Negotiate and DefaultCursorType use Exact prefixes of four blanks and a
    // name padded to sixteen columns. DefaultCursorType is seventeen characters long, so "="
    // follows it directly with one blank after. BOFAction has only the one fixed text, "1  'BOF".
    static const LineTable table{
        "Data",
        "  ",
        4,
        {{1, {Whole("Index", "Index")}},
         {2, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
         {6, {Fixed("Enabled", kFalse3)}},
         {7, {Fixed("Visible", kFalse3)}},
         {8, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
         {16, {Quoted("Tag", "Tag")}},
         {18, {Quoted("Connect", "Connect")}},
         {19, {Quoted("DatabaseName", "DatabaseName")}},
         {22, {Flag("Exclusive", "Exclusive", Test::MinusOne, kTrue2, kFalse3)}},
         {23, {Exact(Flag("ReadOnly", "ReadOnly", Test::MinusOne, kTrue2, kFalse3), "    ReadOnly        =   ")}},
         {24, {Quoted("RecordSource", "RecordSource")}},
         {25, {Quoted("Caption", "Caption")}},
         {27, {Number("Options", "Options")}},
         {28, {Colour("BackColor", "BackColor", ValueForm::ControlColour)}},
         {29, {Colour("ForeColor", "ForeColor", ValueForm::ControlColour)}},
         {30, {Fixed("DragMode", kAutomatic3)}},
         {31, {Entry("DragIcon", "DragIcon")}},
         {32, {Entry("MouseIcon", "MouseIcon")}},
         {33, FontFills()},
         {34, {Enum("Align", "Align", kDataAlign)}},
         {35, {Fixed("BOFAction", "1  'BOF")}},
         {36, {Enum("EOFAction", "EOFAction", kEofAction)}},
         {37, {Enum("RecordsetType", "RecordsetType", kRecordsetType)}},
         {38, {Number("WhatsThisHelpID", "WhatsThisHelpID")}},
         {39, {Fixed("Appearance", kFlat2)}},
         {40, {Exact(Fixed("Negotiate", kTrue2), "    Negotiate       =   ")}},
         {41, {Fixed("RightToLeft", kTrue2)}},
         {42, {Fixed("OLEDropMode", kManual3)}},
         {43, {Quoted("ToolTipText", "ToolTipText")}},
         {44, {Enum("DefaultType", "DefaultType", kDefaultType)}},
         {45, {Exact(Enum("DefaultCursorType", "DefaultCursorType", kCursorType), "    DefaultCursorType= ")}}},
        {Always("Align"),
         Always("Appearance"),
         Always("BackColor"),
         Always("BOFAction"),
         Always("Caption"),
         Always("Connect"),
         Always("DatabaseName"),
         Always("DefaultCursorType"),
         Always("DefaultType"),
         Always("DragIcon"),
         Always("DragMode"),
         Always("Enabled"),
         Always("EOFAction"),
         Always("Exclusive"),
         FontBlock(),
         Always("ForeColor"),
         Always("Height"),
         Always("Index"),
         Always("Left"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("Negotiate"),
         Always("OLEDropMode"),
         Always("Options"),
         Always("ReadOnly"),
         Always("RecordsetType"),
         Always("RecordSource"),
         Always("RightToLeft"),
         Always("Tag"),
         Always("ToolTipText"),
         Always("Top"),
         Always("Visible"),
         Always("WhatsThisHelpID"),
         Always("Width")}};
    // Every call returns the same object, so a caller may keep the reference.
    return table;
}

}  // namespace redere6
