#pragma once

#include <string>
#include <string_view>

#include "sourcefiles/PropertyLineTable.h"

namespace redere6 {

// Value texts that several kinds share. The Default texts mark a form-kind value that equals its
// default; the form writers leave such lines out.
inline constexpr std::string_view kTrue2 = "-1  'True";
inline constexpr std::string_view kTrue3 = "-1   'True";
inline constexpr std::string_view kFalse2 = "0  'False";
inline constexpr std::string_view kFalse3 = "0   'False";
inline constexpr std::string_view kFalse4 = "0    'False";
inline constexpr std::string_view kDefaultTrue3 = "?   'True";
inline constexpr std::string_view kDefaultFalse3 = "?   'False";
inline constexpr std::string_view kDefaultFalse4 = "?    'False";
inline constexpr std::string_view kAutomatic2 = "1  'Automatic";
inline constexpr std::string_view kAutomatic3 = "1   'Automatic";
inline constexpr std::string_view kDropAutomatic2 = "2  'Automatic";
inline constexpr std::string_view kManual3 = "1   'Manual";
inline constexpr std::string_view kNone2 = "0  'None";
inline constexpr std::string_view kFlat2 = "0  'Flat";
inline constexpr std::string_view kTransparent2 = "0  'Transparent";
inline constexpr std::string_view kGraphical3 = "1   'Graphical";

// The Icon of a form that keeps VB's own icon.
inline constexpr std::string_view kDefaultIcon = "(DEFAULT ICON)";
// The ScaleHeight and ScaleWidth of a user scale that keeps no twips per unit.
inline constexpr std::string_view kUserScale = "0.000   '(Value set by user)";

// Enumerations of the form kinds.
extern const Enumeration kFormMousePointer;
extern const Enumeration kControlMousePointer;  // the text after the number
extern const Enumeration kDrawMode;
extern const Enumeration kDrawStyle;
extern const Enumeration kFillStyle;
extern const Enumeration kScaleMode;
extern const Enumeration kPaletteMode;
extern const Enumeration kFormBorderStyle;
extern const Enumeration kWindowState;
extern const Enumeration kStartUpPosition;
extern const Enumeration kImeMode;  // the control kinds that take an input method

// A text between double quotes, a quote inside doubled so that VB reads the text back.
std::string QuotedText(std::string_view text);
// "&H", the colour's hexadecimal digits, "&": unpadded at form level, eight digits at control level.
std::string FormColourText(double value);
std::string ControlColourText(double value);
// A size in a scale unit: rounded to three decimals, written with exactly three ("320.000").
std::string ScaledSizeText(double value);
// The ScaleHeight or ScaleWidth text of a size in twips under a ScaleMode value.
std::string ScaleText(double twips, int scaleMode, bool height);
// Twips per unit, down or across, of a ScaleMode other than the Twip and the user scale.
double TwipsPerScaleUnit(int scaleMode, bool height);
// A value in a scale's unit as the IDE writes it: the seven significant digits of a Single,
// rounded to at most three decimals ("2453.724", "-4.279", "57").
std::string ScaleUnitsText(double value);

}  // namespace redere6
