/*
 * Builds the property row tables of the five form kinds from one shared table. Each shared row
 * carries a bit set of the kinds that read it; a kind's table keeps only its own rows, in table
 * order, with the "*" placeholder in ShownKind replaced by that kind's own text. All five tables
 * are built together on the first request and kept for the program's life, so the RowTable views
 * handed out stay valid.
 */
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formdata/PropertyRows.h"

// The property ids of the five form kinds: one table, each row marked with the kinds that read it.
namespace redere6 {

namespace {

// One bit per kind, so a row's mask can name any mix of kinds; kAll sets all five.
enum KindBit : std::uint8_t { F = 1, M = 2, C = 4, P = 8, D = 16 };
constexpr std::uint8_t kAll = F | M | C | P | D;
// Stands for the reading kind's own text, which the display of that id depends on.
constexpr std::string_view kOwnKind = "*";

// Kinds is a mask of KindBit values; Row is copied out for each kind whose bit is set.
struct SharedRow {
    std::uint8_t Kinds;
    PropertyRow Row;
};

// An id appears more than once only with differing kinds. Checked row by row, each kind gets at
// most one row per id: for 63, a Form or PropertyPage gets the hook row with no field, an MDIForm
// gets NegotiateToolbars, a UserControl gets ClipBehavior and a UserDocument gets none.
constexpr SharedRow kRows[] = {
    {F | M | P, {1, Encoding::Text, "Caption"}},
    {kAll, {3, Encoding::DWord, "BackColor"}},
    {kAll, {4, Encoding::DWord, "ForeColor"}},
    {F | M | C, {9, Encoding::Flag, "Enabled"}},
    {F | M | D, {10, Encoding::Byte, "WindowState"}},
    {kAll, {11, Encoding::Byte, "MousePointer"}},
    {M, {12, Encoding::Flag, "ScrollBars"}},
    {kAll, {25, Encoding::ScaleBlock, ""}},
    {kAll, {27, Encoding::Byte, "DrawStyle"}},
    {kAll, {28, Encoding::Word, "DrawWidth"}},
    {kAll, {29, Encoding::Byte, "FillStyle"}},
    {kAll, {30, Encoding::DWord, "FillColor"}},
    {kAll, {31, Encoding::Byte, "DrawMode"}},
    {kAll, {33, Encoding::Picture, "Picture"}},
    {F | M | C, {34, Encoding::Byte, "BorderStyle"}},
    {F | M | D, {35, Encoding::FormIcon, "Icon"}},
    {F | M, {36, Encoding::Text, "LinkTopic"}},
    {F | M, {37, Encoding::Flag, "LinkMode", 1}},
    {F | M, {38, Encoding::Flag, "MaxButton"}},
    {F | M, {39, Encoding::Flag, "MinButton"}},
    {F | M, {40, Encoding::Flag, "ControlBox"}},
    {F | M | C | D, {42, Encoding::Flag, "HasDC"}},
    {C, {43, Encoding::DWord, "MaskColor"}},
    {C, {44, Encoding::Picture, "MaskPicture"}},
    {F | M | D, {46, Encoding::Flag, "Visible"}},
    {kAll, {47, Encoding::WideText, "Tag"}},
    {F | M, {48, Encoding::Flag, "MDIChild", -1}},
    {kAll, {49, Encoding::Flag, "KeyPreview", -1}},
    {kAll, {50, Encoding::Flag, "ClipControls"}},
    {F | M | P, {51, Encoding::DWord, "HelpContextID"}},
    {kAll, {53, Encoding::FormPosition, "", 0, kOwnKind}},
    {kAll, {59, Encoding::Picture, "MouseIcon"}},
    {M, {60, Encoding::Flag, "AutoShowChildren"}},
    {kAll, {61, Encoding::Flag, "LockControls", -1}},
    {F | M, {62, Encoding::Flag, "NegotiateMenus"}},
    {F | P, {63, Encoding::Byte, "", 0, "", RowHook::Stream63Seen}},
    {M, {63, Encoding::Flag, "NegotiateToolbars", 0, kOwnKind}},
    {C, {63, Encoding::Flag, "ClipBehavior", 0, kOwnKind}},
    {kAll, {64, Encoding::Font, ""}},
    {kAll, {65, Encoding::Flag, "Appearance"}},
    {F | M | D, {66, Encoding::Flag, "WhatsThisButton", -1}},
    {F | M | D, {67, Encoding::Flag, "WhatsThisHelp", -1}},
    {F | M, {68, Encoding::Flag, "ShowInTaskbar"}},
    {kAll, {69, Encoding::Flag, "RightToLeft", -1}},
    {F | M, {70, Encoding::Byte, "StartUpPosition", 0, kOwnKind}},
    {C, {70, Encoding::Flag, "UserControlHasDC", 0, kOwnKind}},
    {P, {70, Encoding::Flag, "PropertyPageHasDC", 0, kOwnKind}},
    {D, {70, Encoding::Flag, "UserDocumentHasDC", 0, kOwnKind}},
    {kAll, {71, Encoding::Byte, "OLEDropMode"}},
    {kAll, {72, Encoding::Picture, "Palette"}},
    {kAll, {73, Encoding::Byte, "PaletteMode"}},
    {F | M, {74, Encoding::Flag, "Moveable", 0, kOwnKind}},
    {C, {74, Encoding::Byte, "HitBehavior", 0, kOwnKind}},
    {D, {76, Encoding::Byte, "UserDocumentScrollBars"}},
    {D, {77, Encoding::Flag, "ContinuousScroll"}},
    {C, {78, Encoding::List, "PropertyPages", 0, kOwnKind}},
    {D, {78, Encoding::SingleBits, "HScrollSmallChange", 0, kOwnKind}},
    {D, {79, Encoding::SingleBits, "VScrollSmallChange"}},
    {C, {87, Encoding::Flag, "BackStyle"}},
    {C, {89, Encoding::Flag, "UserControlBorderStyle", 1}},
    {C, {91, Encoding::Text, "AccessKeys"}},
    {C, {92, Encoding::Flag, "EditAtDesignTime", -1}},
};

// Each kind's bit and the text its display of some ids depends on, in the order of the accessors.
struct KindRows {
    KindBit Bit;
    std::string_view OwnText;
};
// This order fixes the index each accessor passes to Rows: 0 Form, 1 MDIForm, 2 UserControl, 3
// PropertyPage, 4 UserDocument.
constexpr KindRows kKinds[] = {{F, "SDI"}, {M, "MDI"}, {C, "UC"}, {P, "PP"}, {D, "AXD"}};

// The rows of one kind, ids ascending as the table holds them.
std::vector<PropertyRow> RowsOf(KindRows kind) {
    std::vector<PropertyRow> rows;
    for (const SharedRow& shared : kRows) {
        if ((shared.Kinds & kind.Bit) == 0) continue;
        PropertyRow row = shared.Row;
        // Only rows marked kOwnKind take the kind's text, so row 53 read by an MDIForm shows "MDI"
        // and by a UserControl "UC"; other rows keep their own ShownKind, which is empty for them
        // all.
        if (row.ShownKind == kOwnKind) row.ShownKind = kind.OwnText;
        rows.push_back(row);
    }
    return rows;
}

RowTable Rows(std::size_t kind) {
    // The lambda runs once, on the first call, and builds all five tables together; the vectors
    // live in the static array, so the returned views stay valid.
    static const auto kTables = [] {
        std::array<std::vector<PropertyRow>, std::size(kKinds)> tables;
        for (std::size_t k = 0; k < tables.size(); ++k) tables[k] = RowsOf(kKinds[k]);
        return tables;
    }();
    // kind must be below five; the accessors below pass only 0 to 4.
    return kTables[kind];
}

}  // namespace

RowTable FormRows() { return Rows(0); }
RowTable MdiFormRows() { return Rows(1); }
RowTable UserControlRows() { return Rows(2); }
RowTable PropertyPageRows() { return Rows(3); }
RowTable UserDocumentRows() { return Rows(4); }

}  // namespace redere6
