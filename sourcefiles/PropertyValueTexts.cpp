/*
 * Holds the enumeration rows and value texts that form and control property lines are written
 * with, and turns colours, quoted strings and sizes into the text a form file holds. Colours are
 * first made unsigned 32-bit, then given as hex digits: unpadded at form level, padded to eight at
 * control level. Sizes go through ScaleText: the user scale gets a fixed text, the Twip its own
 * number, and any other mode is divided by its twips per unit and written with three decimals.
 */
#include "sourcefiles/PropertyValueTexts.h"

#include <charconv>
#include <cmath>

#include "target/model/HexText.h"
#include "target/model/NumberText.h"

namespace redere6 {

namespace {

// Each text here starts with its number, unlike the control rows below, whose texts hold only what
// follows the number.
constexpr EnumText kFormMousePointerRows[] = {
    {1, "1   'Arrow"},
    {2, "2   'Cross"},
    {3, "3   'I-Beam"},
    {4, "4   'Icon"},
    {5, "5   'Size"},
    {6, "6   'Size NE SW"},
    {7, "7   'Size N S"},
    {8, "8   'Size NW SE"},
    {9, "9   'Size W E"},
    {10, "10   'Up Arrow"},
    {11, "11   'Hourglass"},
    {12, "12   'No Drop"},
    {13, "13   'Arrow and Hourglass"},
    {14, "14   'Arrow and Question"},
    {15, "15   'Size All"},
    {99, "99   'Custom"},
};

constexpr EnumText kControlMousePointerRows[] = {
    {1, "   'Arrow"},
    {2, "   'Cross"},
    {3, "   'I-Beam"},
    {4, "   'Icon"},
    {5, "   'Size"},
    {6, "   'Size NE SW"},
    {7, "   'Size N S"},
    {8, "   'Size NW SE"},
    {9, "   'Size W E"},
    {10, "   'Up Arrow"},
    {11, "   'Hourglass"},
    {12, "   'No Drop"},
    {13, "   'Arrow and Hourglass"},
    {14, "   'Arrow and Question"},
    {15, "   'Size All"},
};

constexpr EnumText kDrawModeRows[] = {
    {1, "1   'Blackness"},       {2, "2   'Not Merge Pen"}, {3, "3   'Mask Not Pen"}, {4, "4   'Not Copy Pen"},
    {5, "5   'Mask Pen Not"},    {6, "6   'Invert"},        {7, "7   'Xor Pen"},      {8, "8    'Not Mask Pen"},
    {9, "9   'Mask Pen"},        {10, "10   'Not Xor Pen"}, {11, "11   'Nop"},        {12, "12   'Merge Not Pen"},
    {14, "14   'Merge Pen Not"}, {15, "15   'Merge Pen"},   {16, "16   'Whiteness"},
};

constexpr EnumText kDrawStyleRows[] = {
    {1, "1   'Dash"},         {2, "2   'Dot"},         {3, "3   'Dash-Dot"},
    {4, "4   'Dash-Dot-Dot"}, {5, "5   'Transparent"}, {6, "6   'Inside Solid"},
};

constexpr EnumText kFillStyleRows[] = {
    {0, "0   'Solid"},           {2, "2   'Horizontal Line"},   {3, "3   'Vertical Line"},
    {4, "4   'Upward Diagonal"}, {5, "5   'Downward Diagonal"}, {6, "6   'Cross"},
    {7, "7   'Diagonal Cross"},
};

constexpr EnumText kScaleModeRows[] = {
    {0, "0   'User"},      {1, "1   'Twip"}, {2, "2   'Point"},      {3, "3   'Pixel"},
    {4, "4   'Character"}, {5, "5   'Inch"}, {6, "6   'Millimeter"},
};

constexpr EnumText kPaletteModeRows[] = {
    {1, "1   'UseZOrder"}, {2, "2   'Custom"}, {3, "3   'Container"}, {4, "4   'None"}};

constexpr EnumText kFormBorderStyleRows[] = {
    {0, "0   'None"},
    {1, "1   'Fixed Single"},
    {3, "3   'Fixed Dialog"},
    {4, "4   'Fixed ToolWIndow"},
    {5, "5   'Sizable ToolWIndow"},
};

constexpr EnumText kWindowStateRows[] = {{1, "1   'Minimized"}, {2, "2   'Maximized"}};

constexpr EnumText kStartUpPositionRows[] = {{0, "0   'Manual"}, {1, "1   'CenterOwner"}, {2, "2   'CenterScreen"}};

constexpr EnumText kImeModeRows[] = {{0, "0  'No control"},   {1, "1  'On"},
                                     {2, "2  'Off"},          {4, "4  'Hiragana"},
                                     {5, "5  'Katakana"},     {6, "6  'Half Katakana"},
                                     {7, "7  'AlphaNumeric"}, {8, "8  'Half AlphaNumeric"},
                                     {9, "9  'Hangul"},       {10, "10  'Half Hangul"}};

// Twips per unit of a ScaleMode, height and width apart; the Twip and the user scale have none, and
// a mode past those named is the Centimeter, as the ScaleMode line names it.
struct ScaleUnit {
    int Mode;
    // Twips per unit down, for ScaleHeight; Width is the same across, for ScaleWidth. Only the
    // Character differs, at 240 down and 120 across.
    double Height;
    double Width;
};
constexpr ScaleUnit kScaleUnits[] = {{2, 20, 20}, {3, 15, 15}, {4, 240, 120}, {5, 1440, 1440}, {6, 56.692, 56.692}};
constexpr ScaleUnit kCentimeter{7, 566.9, 566.9};

// A colour is a 32-bit pattern, whether the record keeps it signed or unsigned.
double Unsigned32(double value) { return value < 0 ? value + 4294967296.0 : value; }

}  // namespace

// Beside its rows, each Enumeration here takes one more text, and that text always names a value
// its rows leave out, such as 0 'Default or 7 'Centimeter.
const Enumeration kFormMousePointer{kFormMousePointerRows, "0   'Default"};
const Enumeration kControlMousePointer{kControlMousePointerRows, "   'Custom"};
const Enumeration kDrawMode{kDrawModeRows, "13   'Copy Pen"};
const Enumeration kDrawStyle{kDrawStyleRows, "0   'Solid"};
const Enumeration kFillStyle{kFillStyleRows, "1   'Transparent"};
const Enumeration kScaleMode{kScaleModeRows, "7   'Centimeter"};
const Enumeration kPaletteMode{kPaletteModeRows, "0   'Halftone"};
const Enumeration kFormBorderStyle{kFormBorderStyleRows, "2   'Sizable"};
const Enumeration kWindowState{kWindowStateRows, "0   'Normal"};
const Enumeration kStartUpPosition{kStartUpPositionRows, "3   'Windows Default"};
const Enumeration kImeMode{kImeModeRows, "3  'Disable"};

// Each quote is doubled as it is copied: He said "hi" becomes "He said ""hi""" once the outer
// quotes are added.
std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + '"';
}

// A negative signed colour is moved up by 2^32 first, so -1 becomes 4294967295 before its hex
// digits are made.
std::string FormColourText(double value) { return "&H" + NumberToHex32(Unsigned32(value)) + "&"; }

std::string ControlColourText(double value) {
    const std::string digits = NumberToHex32(Unsigned32(value));
    // Leading zeros pad the digits to eight, so FF gives &H000000FF&; digits already eight or
    // longer are kept as they are.
    return "&H" + std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits + "&";
}

std::string ScaledSizeText(double value) {
    char text[64];
    // Rounding to thousandths first means the fixed three-decimal format shows the rounded value.
    // A zero result is written as 0.0, so -0.0004 gives 0.000 and not -0.000.
    const double rounded = std::round(value * 1000) / 1000;
    const auto end = std::to_chars(text, text + sizeof text, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 3);
    // to_chars fails only when the 64-byte buffer cannot hold the fixed digits of a huge value,
    // and DecimalOf then writes it instead.
    return end.ec == std::errc{} ? std::string(text, end.ptr) : DecimalOf(value);
}

std::string ScaleText(double twips, int scaleMode, bool height) {
    if (scaleMode == 0) return std::string(kUserScale);
    if (scaleMode == 1) return DecimalOf(twips);
    // For example, 4800 twips of height under mode 3, the Pixel at 15 twips, gives 320 and the
    // text 320.000.
    return ScaledSizeText(twips / TwipsPerScaleUnit(scaleMode, height));
}

double TwipsPerScaleUnit(int scaleMode, bool height) {
    ScaleUnit unit = kCentimeter;
    // A mode not in the list keeps the Centimeter's 566.9, and that includes 0 and 1; ScaleText
    // handles those two before it calls this.
    for (const ScaleUnit& named : kScaleUnits)
        if (named.Mode == scaleMode) unit = named;
    return height ? unit.Height : unit.Width;
}

std::string ScaleUnitsText(double value) {
    // Zero, infinity and NaN skip the logarithm, which would give minus infinity or NaN. Zero, -0
    // included, is written as 0; a non-finite value is written as it stands.
    if (!std::isfinite(value) || value == 0) return DecimalOf(std::isfinite(value) ? 0 : value);
    // This factor puts seven significant digits before the point. For 2453.72449 the exponent is
    // 3, so the value is multiplied by 10^3, rounded to 2453724 and divided back to 2453.724. For
    // 0.0123456789 the Single step keeps 0.01234568, and the second rounding then leaves 0.012.
    const double digits = std::pow(10.0, 6 - std::floor(std::log10(std::fabs(value))));
    const double single = std::round(value * digits) / digits;
    return DecimalOf(std::round(single * 1000) / 1000);
}

}  // namespace redere6
