/*
 * Builds the line table that the horizontal and vertical scroll bars share, from a kind name and
 * two line prefixes that the caller supplies. Numbered rows give each property its line maker. The
 * closing list names all twenty-three properties of the rows with Always, in alphabetical order.
 */
#pragma once

// The two scroll bars write the same lines but for the blanks of their Min and WhatsThisHelpID
// lines. The Value is written too, so that the IDE reads back the bar's starting value.
#include "sourcefiles/LineTableRows.h"

namespace redere6 {

// Returns a new table by value on each call; VScrollBarLineTable keeps its table in a function
// static, so it is built only once.
inline LineTable ScrollBarLines(std::string_view kind, std::string_view minPrefix,
                                std::string_view whatsThisHelpIdPrefix) {
    using namespace rows;
    // Exact pairs the caller's two prefixes with the Min and WhatsThisHelpID rows only; every
    // other row is the same for both bars.
    return {kind,
            "  ",
            4,
            {{1, {Whole("Index", "Index")}},
             {2, {Number("Height", "Height"), Number("Left", "Left"), Number("Top", "Top"), Number("Width", "Width")}},
             {6, {Fixed("Enabled", kFalse3)}},
             {7, {Fixed("Visible", kFalse3)}},
             {8, {Enum("MousePointer", "MousePointer", kControlMousePointer, ValueForm::NumberedEnum)}},
             {9, {Whole("TabIndex", "TabIndex")}},
             {10, {Exact(Number("Min", "Min"), minPrefix)}},
             {11, {Number("Max", "Max")}},
             {12, {Number("SmallChange", "SmallChange")}},
             {13, {Number("LargeChange", "LargeChange")}},
             {14, {Number("Value", "Value")}},
             {16, {Fixed("DragMode", kAutomatic3)}},
             {17, {Entry("DragIcon", "DragIcon")}},
             {18, {Fixed("TabStop", kFalse3)}},
             {19, {Quoted("Tag", "Tag")}},
             {21, {Number("HelpContextID", "HelpContextID")}},
             {22, {Entry("MouseIcon", "MouseIcon")}},
             {23, {Exact(Number("WhatsThisHelpID", "WhatsThisHelpID"), whatsThisHelpIdPrefix)}},
             {25, {Fixed("RightToLeft", kTrue2)}},
             {26, {Fixed("CausesValidation", kFalse3)}}},
            {Always("CausesValidation"),
             Always("DragIcon"),
             Always("DragMode"),
             Always("Enabled"),
             Always("Height"),
             Always("HelpContextID"),
             Always("Index"),
             Always("LargeChange"),
             Always("Left"),
             Always("Max"),
             Always("Min"),
             Always("MouseIcon"),
             Always("MousePointer"),
             Always("RightToLeft"),
             Always("SmallChange"),
             Always("TabIndex"),
             Always("TabStop"),
             Always("Tag"),
             Always("Top"),
             Always("Value"),
             Always("Visible"),
             Always("WhatsThisHelpID"),
             Always("Width")}};
}

}  // namespace redere6
