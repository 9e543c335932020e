/*
 * Builds the record layout a scroll bar fills, from a default Name the caller supplies, and holds
 * the one row table that maps each property id in a scroll bar's stream to its encoding and field.
 * VScrollBarRecord.cpp calls ScrollBarFields with its own name and hands out kScrollBarRows as its
 * rows. The table lists ids in rising order with gaps (3 to 5, 15, 20, 24); an id with no row is
 * the stream's OrderError. Row 2 names no field because a control position decodes into four
 * bounds rather than one value.
 */
#pragma once

// The two scroll bars share their properties, ids and defaults; only the default Name differs.
#include <array>
#include <string_view>

#include "formdata/PropertyRecord.h"
#include "formdata/PropertyRows.h"

namespace redere6 {

// Returns the array by value and is constexpr, so each caller keeps its own copy as a compile-time
// constant; the 24 in the type must match the entries, since more fail to compile and fewer leave
// trailing fields value-initialized.
constexpr std::array<RecordField, 24> ScrollBarFields(std::string_view defaultName) {
    return {{
        {"Name", FieldType::Text, 0, defaultName},
        {"CausesValidation", FieldType::Integer, -1},
        {"DragIcon", FieldType::Text, 0, "(NONE)"},
        {"DragMode", FieldType::Integer, 0},
        {"Enabled", FieldType::Integer, -1},
        {"Height", FieldType::Double, 0},
        {"HelpContextID", FieldType::Double, 0},
        {"Index", FieldType::Integer, -1},
        {"LargeChange", FieldType::Double, 1},
        {"Left", FieldType::Double, 0},
        {"Max", FieldType::Double, 32767},
        {"Min", FieldType::Double, 0},
        {"MouseIcon", FieldType::Text, 0, "(None)"},
        {"MousePointer", FieldType::Integer, 0},
        {"RightToLeft", FieldType::Integer, 0},
        {"SmallChange", FieldType::Double, 1},
        {"TabIndex", FieldType::Integer, 0},
        {"TabStop", FieldType::Integer, -1},
        {"Tag", FieldType::Text, 0, ""},
        {"Top", FieldType::Double, 0},
        {"Value", FieldType::Double, 0},
        {"Visible", FieldType::Integer, -1},
        {"WhatsThisHelpID", FieldType::Double, 0},
        {"Width", FieldType::Double, 0},
    }};
}

// Min, Max and Value are signed: the real programs hold a negative Value as VB's Integer.
inline constexpr PropertyRow kScrollBarRows[] = {
    {1, Encoding::Index, "Index"},           {2, Encoding::ControlPosition, ""},
    {6, Encoding::Flag, "Enabled"},          {7, Encoding::Flag, "Visible"},
    {8, Encoding::Byte, "MousePointer"},     {9, Encoding::Word, "TabIndex"},
    {10, Encoding::SignedWord, "Min"},       {11, Encoding::SignedWord, "Max"},
    {12, Encoding::Word, "SmallChange"},     {13, Encoding::Word, "LargeChange"},
    {14, Encoding::SignedWord, "Value"},     {16, Encoding::Flag, "DragMode", 1},
    {17, Encoding::Picture, "DragIcon"},     {18, Encoding::Flag, "TabStop"},
    {19, Encoding::WideText, "Tag"},         {21, Encoding::DWord, "HelpContextID"},
    {22, Encoding::Picture, "MouseIcon"},    {23, Encoding::DWord, "WhatsThisHelpID"},
    {25, Encoding::Flag, "RightToLeft", -1}, {26, Encoding::Flag, "CausesValidation"},
};

}  // namespace redere6
