/*
 * Gives the one record layout, named "Form", that the form kinds' rows fill. It holds the fields
 * of all five kinds side by side, so names that only one kind reads, such as
 * UserControlBorderStyle or UserDocumentScrollBars, stand beside the shared ones. Each field that
 * a row of the form-kind tables names has an entry here.
 */
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// Colours hold the unsigned 32-bit value; the scroll bars' small changes hold the bits of the
// Single 225.0.
constexpr RecordField kFormFields[] = {
    {"Name", FieldType::Text, 0, "Form1"},
    {"AccessKeys", FieldType::Text, 0, ""},
    {"Appearance", FieldType::Integer, 1},
    {"AutoRedraw", FieldType::Integer, 0},
    {"AutoShowChildren", FieldType::Integer, -1},
    {"BackColor", FieldType::Double, 2147483663},
    {"BackStyle", FieldType::Integer, 1},
    {"BorderStyle", FieldType::Integer, 2},
    {"UserControlBorderStyle", FieldType::Integer, 0},
    {"Caption", FieldType::Text, 0, "Form1"},
    {"ClipBehavior", FieldType::Integer, 1},
    {"ClipControls", FieldType::Integer, -1},
    {"ContinuousScroll", FieldType::Integer, -1},
    {"ControlBox", FieldType::Integer, -1},
    {"DrawMode", FieldType::Integer, 13},
    {"DrawStyle", FieldType::Integer, 0},
    {"DrawWidth", FieldType::Integer, 1},
    {"EditAtDesignTime", FieldType::Integer, 0},
    {"Enabled", FieldType::Integer, -1},
    {"FillColor", FieldType::Double, 0},
    {"FillStyle", FieldType::Integer, 1},
    {"FontName", FieldType::Text, 0, "MS Sans Serif"},
    {"FontSize", FieldType::Double, 8},
    {"FontItalic", FieldType::Integer, 0},
    {"FontUnderline", FieldType::Integer, 0},
    {"FontStrikethrough", FieldType::Integer, 0},
    {"FontCharset", FieldType::Integer, -1},
    {"FontBold", FieldType::Integer, 0},
    {"FontTransparent", FieldType::Integer, -1},
    {"ForeColor", FieldType::Double, 2147483666},
    {"HasDC", FieldType::Integer, -1},
    {"UserDocumentHasDC", FieldType::Integer, -1},
    {"PropertyPageHasDC", FieldType::Integer, -1},
    {"UserControlHasDC", FieldType::Integer, -1},
    {"Height", FieldType::Double, 3600},
    {"HelpContextID", FieldType::Double, 0},
    {"HitBehavior", FieldType::Integer, 1},
    {"HScrollSmallChange", FieldType::Double, 1130430464},
    {"Icon", FieldType::Text, 0, "(NONE)"},
    {"KeyPreview", FieldType::Integer, 0},
    {"Left", FieldType::Double, 0},
    {"LinkMode", FieldType::Integer, 0},
    {"LinkTopic", FieldType::Text, 0, "Form1"},
    {"LockControls", FieldType::Integer, 0},
    {"MaskColor", FieldType::Double, 2147483663},
    {"MaskPicture", FieldType::Text, 0, "(NONE)"},
    {"MaxButton", FieldType::Integer, -1},
    {"MDIChild", FieldType::Integer, 0},
    {"MinButton", FieldType::Integer, -1},
    {"MouseIcon", FieldType::Text, 0, "(NONE)"},
    {"MousePointer", FieldType::Integer, 0},
    {"Moveable", FieldType::Integer, -1},
    {"NegotiateMenus", FieldType::Integer, -1},
    {"NegotiateToolbars", FieldType::Integer, -1},
    {"OLEDropMode", FieldType::Integer, 0},
    {"Palette", FieldType::Text, 0, "(NONE)"},
    {"PaletteMode", FieldType::Integer, 0},
    {"Picture", FieldType::Text, 0, "(NONE)"},
    {"PropertyPages", FieldType::Text, 0, ""},
    {"RightToLeft", FieldType::Integer, 0},
    {"ScaleLeft", FieldType::Double, 0},
    {"ScaleMode", FieldType::Integer, 1},
    {"ScaleTop", FieldType::Double, 0},
    {"ScrollBars", FieldType::Integer, -1},
    {"UserDocumentScrollBars", FieldType::Integer, 3},
    {"ShowInTaskbar", FieldType::Integer, -1},
    {"StartUpPosition", FieldType::Integer, 3},
    {"Tag", FieldType::Text, 0, ""},
    {"Top", FieldType::Double, 0},
    {"TwipsPerUnitX", FieldType::Double, 0},
    {"TwipsPerUnitY", FieldType::Double, 0},
    {"Visible", FieldType::Integer, -1},
    {"VScrollSmallChange", FieldType::Double, 1130430464},
    {"WhatsThisButton", FieldType::Integer, 0},
    {"WhatsThisHelp", FieldType::Integer, 0},
    {"Width", FieldType::Double, 4800},
    {"WindowState", FieldType::Integer, 0},
};

}  // namespace

// Built once on the first call and kept for the program's life. AutoRedraw, FontTransparent,
// ScaleLeft, ScaleTop, ScaleMode, TwipsPerUnitX, TwipsPerUnitY, the Font fields, and Left, Top,
// Width and Height are named by no row of the form-kind tables. Width and Height default to 4800
// and 3600, and Name, Caption and LinkTopic default to "Form1".
const RecordLayout& FormRecordFields() {
    // HasDC, UserControlHasDC, PropertyPageHasDC and UserDocumentHasDC are separate fields, each
    // defaulting to -1. HasDC is filled by id 42, while each of the last three is named only by
    // its own kind's row for id 70.
    static const RecordLayout layout{"Form", kFormFields};
    return layout;
}

}  // namespace redere6
