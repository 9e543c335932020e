/*
 * Builds the Menu kind's line table once and returns the same static table on each call. Its
 * Shortcut and NegotiatePosition values are written through two enumerations of the kind's own.
 * Every one of its nine slots is written, in name order.
 */
#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

// The shortcut as the form file writes it, in SendKeys notation.
constexpr EnumText kShortcutRows[] = {
    {0, "0 - None"}, {1, "^A"},       {2, "^B"},       {3, "^C"},         {4, "^D"},         {5, "^E"},
    {6, "^F"},       {7, "^G"},       {8, "^H"},       {9, "^I"},         {10, "^J"},        {11, "^K"},
    {12, "^L"},      {13, "^M"},      {14, "^N"},      {15, "^O"},        {16, "^P"},        {17, "^Q"},
    {18, "^R"},      {19, "^S"},      {20, "^T"},      {21, "^U"},        {22, "^V"},        {23, "^W"},
    {24, "^X"},      {25, "^Y"},      {26, "^Z"},      {27, "{F1}"},      {28, "{F2}"},      {29, "{F3}"},
    {30, "{F4}"},    {31, "{F5}"},    {32, "{F6}"},    {33, "{F7}"},      {34, "{F8}"},      {35, "{F9}"},
    {36, "{F10}"},   {37, "{F11}"},   {38, "{F12}"},   {39, "^{F1}"},     {40, "^{F2}"},     {41, "^{F3}"},
    {42, "^{F4}"},   {43, "^{F5}"},   {44, "^{F6}"},   {45, "^{F7}"},     {46, "^{F8}"},     {47, "^{F9}"},
    {48, "^{F10}"},  {49, "^{F11}"},  {50, "^{F12}"},  {51, "+{F1}"},     {52, "+{F2}"},     {53, "+{F3}"},
    {54, "+{F4}"},   {55, "+{F5}"},   {56, "+{F6}"},   {57, "+{F7}"},     {58, "+{F8}"},     {59, "+{F9}"},
    {60, "+{F10}"},  {61, "+{F11}"},  {62, "+{F12}"},  {63, "+^{F1}"},    {64, "+^{F2}"},    {65, "+^{F3}"},
    {66, "+^{F4}"},  {67, "+^{F5}"},  {68, "+^{F6}"},  {69, "+^{F7}"},    {70, "+^{F8}"},    {71, "+^{F9}"},
    {72, "+^{F10}"}, {73, "+^{F11}"}, {74, "+^{F12}"}, {75, "^{Insert}"}, {76, "+{Insert}"}, {77, "{DEL}"},
    {78, "+{DEL}"},
};
// Values 0 to 78 each have a row. A Shortcut outside that range, whether negative or above 78,
// takes the second text, "%{BKSP}".
const Enumeration kMenuShortcut{kShortcutRows, "%{BKSP}"};

constexpr EnumText kPositionRows[] = {{2, "2  'Middle"}, {3, "3  'Right"}};
// Only 2 and 3 are named; 1, 0 and any other value write "1  'Left".
const Enumeration kMenuNegotiatePosition{kPositionRows, "1  'Left"};

}  // namespace

// The separator flag, the child-level flag and the unnamed text write no line. The Index is the
// record's double, so the header's index of an array member is written as it stands.
const LineTable& MenuLineTable() {
    using namespace rows;
    // Visible, Checked, Enabled and WindowList are fixed texts; the rest read the record fields of
    // the same name. Ids with no row, such as 6, 7, 9 and 10, write nothing.
    static const LineTable table{
        "Menu",
        "  ",
        4,
        {{1, {Number("Index", "Index")}},
         {2, {Fixed("Visible", kFalse3)}},
         {3, {Quoted("Caption", "Caption")}},
         {4, {Fixed("Checked", kTrue2)}},
         {5, {Fixed("Enabled", kFalse3)}},
         {8, {Enum("Shortcut", "Shortcut", kMenuShortcut)}},
         {11, {Fixed("WindowList", kTrue2)}},
         {12, {Number("HelpContextID", "HelpContextID")}},
         {13, {Enum("NegotiatePosition", "NegotiatePosition", kMenuNegotiatePosition)}}},
        {Always("Caption"), Always("Checked"), Always("Enabled"), Always("HelpContextID"), Always("Index"),
         Always("NegotiatePosition"), Always("Shortcut"), Always("Visible"), Always("WindowList")}};
    return table;
}

}  // namespace redere6
