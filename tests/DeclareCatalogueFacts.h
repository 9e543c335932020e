/*
 * Records, for each of the thirteen catalogues, how many rows its table holds and which rows
 * depart from that catalogue's usual shape, as row indices into the span its Table function
 * returns. The facts are phrased in the terms of the part readers of DeclareStatementParts.h, such
 * as LibTextOf, AliasOf, AfterParametersOf and KeyOf, so a test can read each row and compare it
 * with them. AllCatalogueFacts builds its vector on first call, in the order of kAllCatalogues,
 * and returns the same reference afterwards. kRepeatedKeys names pairs of rows within one
 * catalogue that declare the same export, each with the earlier index first.
 */
#pragma once

// What is known of each catalogue's rows as a whole, and the exports that two of its entries declare.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tests/DeclareStatementParts.h"

namespace declareparts {

// A row index with the text expected of that row, such as its Lib text, its Alias or what follows
// its parameter list.
struct IndexedText {
    std::size_t Index;
    std::string_view Text;
};

// The vectors left out of an entry stay empty, meaning no row departs that way; designated
// initialisers let each entry name only the fields it needs, in declaration order.
struct CatalogueFacts {
    // The catalogue whose table the indices below point into.
    NamedCatalogue Catalogue;
    // The number of rows the table must hold, 136 for advapi32.
    std::size_t Count;
    // The Lib text of every row not listed in OtherLibTexts; it is not the catalogue's Library
    // name and may or may not end in ".dll", as gdi32's "gdi32" against advapi32's "advapi32.dll"
    // shows.
    std::string_view UsualLibText;
    // Rows whose Lib text differs from UsualLibText, even by letter case only, as kernel32's
    // "KERNEL32" rows 311 to 317 and 392.
    std::vector<IndexedText> OtherLibTexts;
    // Rows declared as a Sub rather than a Function.
    std::vector<std::size_t> Subs;
    // Rows with no Alias part; netapi32 lists 11 of its 12 rows here.
    std::vector<std::size_t> WithoutAlias;
    // The entry that stops right after the word Alias: no Alias, parameters or return type.
    std::optional<std::size_t> EndsAfterAlias;
    // A count of rows, not an index; with AliasIsNameWithA, WithoutAlias and OtherAliases it
    // accounts for advapi32's rows, 81 + 51 + 3 + 1 = 136.
    std::size_t AliasIsName;
    // Also a count; netapi32's 0 stands beside one AliasIsName row and eleven rows without an
    // Alias, 1 + 0 + 11 = 12.
    std::size_t AliasIsNameWithA;
    // Every other Alias, exactly as it stands between its quotes.
    std::vector<IndexedText> OtherAliases;
    // Functions followed by something other than " As Long" after their parameter list.
    std::vector<IndexedText> OtherReturns;
    // Entries holding two blanks in a row, and entries ending with a blank.
    std::vector<std::size_t> DoubledBlanks;
    // Advapi32 row 93 is listed here because its trailing comment ends "By Value. " with a blank,
    // while row 99, which has the same comment without that blank, is not.
    std::vector<std::size_t> EndsWithBlank;
    // The entries with an empty parameter list, where that is known for the whole catalogue.
    std::optional<std::vector<std::size_t>> EmptyParameterLists;
};

// The static local is initialised once, so the returned reference stays valid for the whole
// program.
inline const std::vector<CatalogueFacts>& AllCatalogueFacts() {
    // Only gdi32 and user32 set EmptyParameterLists; for every other catalogue it stays nullopt,
    // so no row of theirs is held to having or lacking an empty list.
    static const std::vector<CatalogueFacts> facts = {
        {.Catalogue = kAdvapi32,
         .Count = 136,
         .UsualLibText = "advapi32.dll",
         .OtherLibTexts =
             {{25, "kernel32"}, {127, "advapi32"}, {128, "advapi32"}, {129, "advapi32"}, {130, "advapi32"}},
         .Subs = {34, 43},
         .WithoutAlias = {132, 133, 134},
         .AliasIsName = 81,
         .AliasIsNameWithA = 51,
         .OtherAliases = {{135, "LookupAccountSidW"}},
         .OtherReturns =
             {{36, " As SID_IDENTIFIER_AUTHORITY"},
              {38, " As Byte"},
              {93,
               " As Long         ' Note that if you declare the lpData parameter as String, you must pass it "
               "By Value. "},
              {99,
               " As Long         ' Note that if you declare the lpData parameter as String, you must pass it "
               "By Value."}},
         .DoubledBlanks = {93, 99},
         .EndsWithBlank = {93}},
        {.Catalogue = kComdlg32,
         .Count = 10,
         .UsualLibText = "comdlg32.dll",
         .AliasIsName = 1,
         .AliasIsNameWithA = 9,
         .OtherReturns = {{2, " As Integer"}}},
        {.Catalogue = kGdi32,
         .Count = 272,
         .UsualLibText = "gdi32",
         .OtherLibTexts = {{39, "winspool.drv"}, {154, "kernel32"}},
         .WithoutAlias = {90},
         .AliasIsName = 224,
         .AliasIsNameWithA = 47,
         .EmptyParameterLists = std::vector<std::size_t>{233, 235}},
        {.Catalogue = kImm32, .Count = 39, .UsualLibText = "imm32.dll", .AliasIsName = 22, .AliasIsNameWithA = 17},
        {.Catalogue = kKernel32,
         .Count = 416,
         .UsualLibText = "kernel32",
         .OtherLibTexts = {{103, "user32"},
                           {105, "user32"},
                           {281, "advapi32.dll"},
                           {282, "advapi32.dll"},
                           {283, "advapi32.dll"},
                           {284, "advapi32.dll"},
                           {285, "advapi32.dll"},
                           {286, "advapi32.dll"},
                           {289, "advapi32.dll"},
                           {311, "KERNEL32"},
                           {312, "KERNEL32"},
                           {313, "KERNEL32"},
                           {314, "KERNEL32"},
                           {315, "KERNEL32"},
                           {316, "KERNEL32"},
                           {317, "KERNEL32"},
                           {392, "KERNEL32"}},
         .Subs = {0,   10,  11,  21,  24,  25,  26,  27,  35,  36,  71,  98,  102, 103,
                  105, 163, 173, 175, 184, 217, 219, 221, 374, 385, 386, 392, 396},
         .WithoutAlias = {414, 415},
         .AliasIsName = 279,
         .AliasIsNameWithA = 124,
         .OtherAliases = {{0, "RtlMoveMemory"},
                          {1, "GetTickCount"},
                          {249, "_lopen"},
                          {250, "_lclose"},
                          {251, "_lcreat"},
                          {252, "_llseek"},
                          {253, "_lread"},
                          {254, "_lwrite"},
                          {255, "_hread"},
                          {256, "_hwrite"},
                          {392, "RtlMoveMemory"}},
         .OtherReturns = {{12, " As String"},
                          {122, " As Integer"},
                          {123, " As Integer"},
                          {124, " As Integer"},
                          {174, " As String"},
                          {305, " As Integer"},
                          {306, " As Integer"},
                          {329, " As COORD"}},
         .DoubledBlanks = {392}},
        {.Catalogue = kLz32,
         .Count = 10,
         .UsualLibText = "lz32.dll",
         .OtherLibTexts = {{7, "lz32"}, {8, "lz32"}, {9, "lz32"}},
         .Subs = {6, 9},
         .AliasIsName = 8,
         .AliasIsNameWithA = 2},
        {.Catalogue = kMpr,
         .Count = 17,
         .UsualLibText = "mpr.dll",
         .OtherLibTexts = {{16, "mpr"}},
         .WithoutAlias = {15},
         .AliasIsName = 3,
         .AliasIsNameWithA = 13},
        {.Catalogue = kNetapi32,
         .Count = 12,
         .UsualLibText = "Netapi32.dll",
         .OtherLibTexts = {{0, "netapi32.dll"}, {5, "netapi32"}, {10, "netapi32.dll"}, {11, "netapi32.dll"}},
         .WithoutAlias = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         .AliasIsName = 1,
         .AliasIsNameWithA = 0,
         .OtherReturns = {{0, " As Byte"}}},
        {.Catalogue = kShell32,
         .Count = 21,
         .UsualLibText = "shell32.dll",
         .OtherLibTexts = {{20, "shell32"}},
         .Subs = {2, 3, 15, 16},
         .AliasIsName = 6,
         .AliasIsNameWithA = 13,
         .OtherAliases = {{8, "ExtractAssociateIconA"}, {20, "CommandLineToArgvW"}},
         .OtherReturns = {{12, " As String"}}},
        {.Catalogue = kUser32,
         .Count = 407,
         .UsualLibText = "user32",
         .Subs = {32, 121, 122},
         .WithoutAlias = {358},
         .AliasIsName = 283,
         .AliasIsNameWithA = 121,
         .OtherAliases = {{67, "CheckDLGButtonA"}, {262, "GetWindow"}},
         .OtherReturns = {{97, " As String"},
                          {99, " As String"},
                          {101, " As String"},
                          {102, " As String"},
                          {111, " As Integer"},
                          {112, " As Integer"},
                          {120, " As Integer"},
                          {248, " As Integer"},
                          {327, " As Integer"},
                          {330, " As Integer"},
                          {384, " As Integer"},
                          {402, " As Integer"},
                          {406, " As Integer"}},
         .EmptyParameterLists =
             std::vector<std::size_t>{5,   18,  19,  20,  29,  33,  34,  58,  74,  78,  79,  81,  86,  89, 92,
                                      108, 109, 110, 124, 126, 128, 149, 150, 163, 171, 216, 219, 221, 256}},
        {.Catalogue = kVersion,
         .Count = 5,
         .UsualLibText = "version.dll",
         .EndsAfterAlias = 3,
         .AliasIsName = 1,
         .AliasIsNameWithA = 3,
         .DoubledBlanks = {3},
         .EndsWithBlank = {3}},
        {.Catalogue = kWinmm,
         .Count = 140,
         .UsualLibText = "winmm.dll",
         .OtherLibTexts = {{136, "winmm"}, {137, "winmm"}, {138, "winmm"}, {139, "winmm"}},
         .Subs = {29},
         .AliasIsName = 115,
         .AliasIsNameWithA = 24,
         .OtherAliases = {{108, "joyGetNumDev"}},
         .OtherReturns = {{138, " As Integer"}}},
        {.Catalogue = kWinspool,
         .Count = 58,
         .UsualLibText = "winspool.drv",
         .AliasIsName = 16,
         .AliasIsNameWithA = 42},
    };
    return facts;
}

// Two entries of one catalogue that declare the same export (their Keys are equal ignoring letter case):
// only one answers for it, the one named as the export, else the earlier.
struct RepeatedKey {
    // The catalogue both indices point into.
    NamedCatalogue Catalogue;
    // Always the lower index of the pair, so that "else the earlier" picks this row.
    std::size_t Earlier;
    // The higher index of the pair.
    std::size_t Later;
    // True when both rows carry the same Name; false when one row's Alias makes its key match a
    // differently named row.
    bool SameName;
    // A note for a reader of the table, saying how the two rows come to share a key.
    std::string_view Why;
};

// For kernel32 rows 0 and 392, both carry the Alias RtlMoveMemory, and neither row is named
// RtlMoveMemory, so the earlier row 0 answers for that export.
inline constexpr RepeatedKey kRepeatedKeys[] = {
    {kKernel32, 0, 392, false, "ZeroMemory carries CopyMemory's Alias RtlMoveMemory"},
    {kKernel32, 1, 231, false, "GetCurrentTime carries the Alias GetTickCount"},
    {kKernel32, 96, 415, true, "GetCurrentProcess again, without an Alias part"},
    {kKernel32, 287, 413, true, "the same GetComputerName statement twice"},
    {kUser32, 230, 333, true, "ChildWindowFromPoint again, with a POINTAPI parameter"},
    {kUser32, 262, 265, false, "GetNextWindow carries the Alias GetWindow"},
    {kGdi32, 185, 259, true, "EndDoc again, its parameter written hDC"},
    {kMpr, 1, 12, true, "WNetAddConnection2 again"},
    {kMpr, 5, 13, true, "WNetOpenEnum again"},
    {kMpr, 6, 14, true, "WNetEnumResource again"},
    {kMpr, 7, 15, true, "WNetCloseEnum again, without an Alias part"},
    {kAdvapi32, 17, 133, true, "OpenProcessToken again, without an Alias part"},
    {kAdvapi32, 19, 134, true, "GetTokenInformation again, without an Alias part"},
};

}  // namespace declareparts
