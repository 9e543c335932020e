/*
 * Defines the two text sets the header declares and keeps their value rows private in an unnamed
 * namespace.
 */
#include "sourcefiles/GraphicLineTexts.h"

namespace redere6 {

namespace {

constexpr EnumText kDrawModes[] = {
    {1, "1   'Blackness"},       {2, "2   'Not Merge Pen"}, {3, "3   'Mask Not Pen"}, {4, "4   'Not Copy Pen"},
    {5, "5   'Mask Pen Not"},    {6, "6   'Invert"},        {7, "7   'Xor Pen"},      {8, "8   'Not Mask Pen"},
    {9, "9   'Mask Pen"},        {10, "10   'Not Xor Pen"}, {11, "11  'Nop"},         {12, "12   'Merge Not Pen"},
    {14, "14   'Merge Pen Not"}, {15, "15   'Merge Pen"},
};

constexpr EnumText kBorderStyles[] = {
    {0, "0   'Transparent"}, {2, "2   'Dash"}, {3, "3   'Dot"}, {4, "4   'Dash-Dot"}, {5, "5   'Dash-Dot-Dot"},
};

}  // namespace

// The included header's extern declaration gives these const objects external linkage. Any value
// without a row, such as 13 for DrawMode or 1 for BorderStyle, takes the second text.
const Enumeration kGraphicDrawMode{kDrawModes, "16   'Whiteness"};
const Enumeration kGraphicBorderStyle{kBorderStyles, "6   'Inside Solid"};

}  // namespace redere6
