/*
 * Supplies the Object Details rows shared by both scroll bar kinds. It is a constexpr function, so
 * the caller passes in the one differing row, WhatsThisHelpID, which lands between MouseIcon and
 * RightToLeft. Each row pairs a property number with a display form, a label and a property name.
 * kScrollBarListing gives the alphabetical order by property number. Its 23 is the only number no
 * fixed row carries, so it stands for the row passed in.
 */
#pragma once

// The two scroll bars show the same lines but for WhatsThisHelpID, which the VScrollBar shows in hex.
#include <array>

#include "target/output/DisplayRows.h"

namespace redere6 {

// DragMode lists only value 1; the text for 0 is the enumeration's second argument.
inline constexpr EnumText kScrollDragAutomatic[] = {{1, "1 - Automatic"}};
inline constexpr Enumeration kScrollDragModeNames{kScrollDragAutomatic, "0 - Manual"};

// Returns 25 rows over 21 distinct numbers: FixControlSigns and Left, Top, Height and Width all
// carry 2. The listing names 2 once, at the place Height sorts to.
constexpr std::array<DisplayRow, 25> ScrollBarDisplayRows(DisplayRow whatsThisHelpId) {
    using F = DisplayForm;
    // Row order here is the order of property numbers, not the alphabetical order of the listing.
    return {{
        {255, kAnyShownKind, F::Text, "Name: ", "Name"},
        {1, kAnyShownKind, F::Index, "Index: ", "Index"},
        {2, kAnyShownKind, F::FixControlSigns, "", ""},
        {2, kAnyShownKind, F::Number, "Left: ", "Left"},
        {2, kAnyShownKind, F::Number, "Top: ", "Top"},
        {2, kAnyShownKind, F::Number, "Height: ", "Height"},
        {2, kAnyShownKind, F::Number, "Width: ", "Width"},
        {6, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
        {7, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
        {8, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
        {9, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
        {10, kAnyShownKind, F::Number, "Min: ", "Min"},
        {11, kAnyShownKind, F::Number, "Max: ", "Max"},
        {12, kAnyShownKind, F::Number, "SmallChange: ", "SmallChange"},
        {13, kAnyShownKind, F::Number, "LargeChange: ", "LargeChange"},
        {14, kAnyShownKind, F::Number, "Value: ", "Value"},
        {16, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kScrollDragModeNames},
        {17, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
        {18, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
        {19, kAnyShownKind, F::Text, "Tag: ", "Tag"},
        {21, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
        {22, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
        whatsThisHelpId,
        {25, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
        {26, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    }};
}

// Alphabetical by property name, the position at the place of Height.
inline constexpr std::uint8_t kScrollBarListing[] = {255, 26, 17, 16, 6, 2,  21, 1,  13, 11, 10,
                                                     22,  8,  25, 12, 9, 18, 19, 14, 7,  23};

}  // namespace redere6
