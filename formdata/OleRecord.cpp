/*
 * Defines the OLE control's property record and its id table. kOleFields gives each record field
 * its type and default, and kOleRows maps each property-stream id to an encoding and the field it
 * fills. A stream reader looks each id up in the rows, decodes the value by that encoding and
 * stores it into a record built from the layout. A reset brings every field back to its listed
 * default, except OLEObjectBlob, the only field marked KeptOnReset.
 */
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// OLEObjectBlob keeps the file of the last OLE control whose object data named one.
constexpr RecordField kOleFields[] = {
    {"Name", FieldType::Text, 0, "OLE!"},
    {"Appearance", FieldType::Integer, 1},
    {"AutoActivate", FieldType::Integer, 2},
    {"AutoVerbMenu", FieldType::Integer, -1},
    {"BackColor", FieldType::Double, -2147483643},
    {"BackStyle", FieldType::Integer, 1},
    {"BorderStyle", FieldType::Integer, 1},
    {"CausesValidation", FieldType::Integer, -1},
    {"Class", FieldType::Text, 0, ""},
    {"DataField", FieldType::Text, 0, ""},
    {"DataSource", FieldType::Text, 0, ""},
    {"DisplayType", FieldType::Integer, 0},
    {"DragIcon", FieldType::Text, 0, "(None)"},
    {"DragMode", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"Height", FieldType::Double, 0},
    {"HelpContextID", FieldType::Double, 0},
    {"HostName", FieldType::Text, 0, ""},
    {"Index", FieldType::Integer, -1},
    {"Left", FieldType::Double, 0},
    {"MiscFlags", FieldType::Double, 0},
    {"MouseIcon", FieldType::Text, 0, "(None)"},
    {"MousePointer", FieldType::Integer, 0},
    {"OLEDropAllowed", FieldType::Integer, 0},
    {"OLEObjectBlob", FieldType::Text, 0, "", true},
    {"OLETypeAllowed", FieldType::Integer, 2},
    {"SizeMode", FieldType::Integer, 0},
    {"SourceDoc", FieldType::Text, 0, ""},
    {"SourceItem", FieldType::Text, 0, ""},
    {"TabIndex", FieldType::Double, 0},
    {"TabStop", FieldType::Integer, -1},
    {"Tag", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"UpdateOptions", FieldType::Integer, 0},
    {"Verb", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"WhatsThisHelpID", FieldType::Double, 0},
    {"Width", FieldType::Double, 0},
};

// Row 3 names no field because StoreValue fills Left, Top, Width and Height from the position
// block. A Flag row stores its FlagValue when the id appears: DragMode 1, DisplayType 1,
// OLEDropAllowed -1, and 0 for the rest. For example, id 7 sets Visible to 0 against its default
// of -1. Id 45 is read by ReadOleObjectData, and its text is whatever the sink returns for the
// object.
constexpr PropertyRow kOleRows[] = {
    {1, Encoding::Index, "Index"},
    {2, Encoding::DWord, "BackColor"},
    {3, Encoding::ControlPosition, ""},
    {7, Encoding::Flag, "Visible"},
    {9, Encoding::Flag, "DragMode", 1},
    {10, Encoding::Picture, "DragIcon"},
    {11, Encoding::WideText, "Tag"},
    {12, Encoding::Flag, "BorderStyle"},
    {13, Encoding::Flag, "Enabled"},
    {14, Encoding::Flag, "TabStop"},
    {15, Encoding::Word, "TabIndex"},
    {16, Encoding::Byte, "MousePointer"},
    {17, Encoding::Text, "Class"},
    {19, Encoding::Text, "SourceDoc"},
    {20, Encoding::Text, "SourceItem"},
    {21, Encoding::Byte, "UpdateOptions"},
    {22, Encoding::Text, "HostName"},
    {23, Encoding::Byte, "SizeMode"},
    {24, Encoding::Byte, "AutoActivate"},
    {25, Encoding::Flag, "AutoVerbMenu"},
    {36, Encoding::Byte, "OLETypeAllowed"},
    {41, Encoding::Word, "Verb"},
    {44, Encoding::Word, "MiscFlags"},
    {45, Encoding::OleObjectData, "OLEObjectBlob"},
    {47, Encoding::Flag, "CausesValidation"},
    {50, Encoding::DWord, "HelpContextID"},
    {51, Encoding::Flag, "DisplayType", 1},
    {53, Encoding::Byte, "BackStyle"},
    {54, Encoding::Picture, "MouseIcon"},
    {66, Encoding::Text, "DataField"},
    {67, Encoding::Text, "DataSource"},
    {69, Encoding::Flag, "OLEDropAllowed", -1},
    {70, Encoding::DWord, "WhatsThisHelpID"},
    {72, Encoding::Flag, "Appearance"},
};

}  // namespace

// The layout is built once, on the first call, and returned by reference. It views the static
// field array, so a record holding a pointer to it stays valid for the whole run.
const RecordLayout& OleRecordFields() {
    static const RecordLayout layout{"Ole", kOleFields};
    return layout;
}

// The array converts to a span over static storage, so nothing is copied.
RowTable OleRows() { return kOleRows; }

}  // namespace redere6
