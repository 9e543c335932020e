/*
 * These tests check six opcode tables, the one-byte table and the FB to FF lead tables, against
 * lists written as an instruction-set listing writes them. Opcodes turns such a list into a set of
 * byte values, and RowsWhere collects the byte values whose rows pass a test. kFacts holds, for
 * each table, the expected unused, variable-length and unknown rows and its count of distinct
 * descriptions. Further tests pin sample rows, exact description texts and rows that must agree.
 * The last test expands each .def file through two macros and requires 256 rows keyed 0–255 that
 * equal the table's rows.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pcode/OpcodeTables.h"

using namespace redere6;

namespace {

// Opcodes written as the instruction-set listing writes them: "00, 04-06, 08".
std::set<int> Opcodes(std::string_view list) {
    std::set<int> out;
    while (!list.empty()) {
        const std::size_t comma = list.find(", ");
        const std::string_view item = list.substr(0, comma);
        // With no comma left, the last item takes the rest of the list and the loop ends.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 2);
        int first = 0, last = 0;
        std::from_chars(item.data(), item.data() + 2, first, 16);
        last = first;
        // Only a five-character item has a second bound. A two-digit item keeps last equal to
        // first and adds just itself.
        if (item.size() == 5) std::from_chars(item.data() + 3, item.data() + 5, last, 16);
        for (int op = first; op <= last; ++op) out.insert(op);
    }
    return out;
}

// The result is the set of byte values, from 0 to the table's size minus 1, whose row passes
// `test`.
std::set<int> RowsWhere(OpcodeTable table, bool (*test)(const OpcodeEntry&)) {
    std::set<int> out;
    const auto& rows = OpcodeRows(table);
    for (std::size_t op = 0; op < rows.size(); ++op)
        if (test(rows[op])) out.insert(static_cast<int>(op));
    return out;
}

// UsedRows must equal 256 minus the number of opcodes in Unused. UnknownRows is the number of
// opcodes in Unknown, stated again as a count.
struct TableFacts {
    OpcodeTable Table;
    const char* Name;
    const char* Unused;
    std::size_t UsedRows;
    const char* VariableLength;
    const char* Unknown;
    std::size_t UnknownRows;
    std::size_t DistinctDescriptions;
};

// The order here matches kDefRows, which the last test relies on when it pairs them by position.
// As a worked count for LeadFF, the unused items 05, 11, 1D, 1F-29, 3F-40 and 46-FF cover
// 1+1+1+11+2+186 = 202 rows, leaving 54 used.
const TableFacts kFacts[] = {
    {OpcodeTable::OneByte, "OneByteOpcodes", "01, 03", 254, "29, 32, 36", "5C", 1, 187},
    {OpcodeTable::LeadFB, "LeadFBOpcodes",
     "00, 04-06, 08, 0C-0E, 10, 14-16, 18, 1C-1E, 20, 24-26, 28, 77-7C, 83, 95, 9D, A1-A3, A5, A9-AB, AD, "
     "B5-B8, BB, BD, C1-C3, C5-C6, CD, D3, DA-DD, E2-E5, EA, F1, F8-F9",
     193, "", "8C-8D", 2, 135},
    {OpcodeTable::LeadFC, "LeadFCOpcodes",
     "03, 09, 0C, 15, 1E, 36-37, 4A, 4C, 6B-6C, 6E, 70, 9E-9F, C5-C7, D2, D6-DF, EE-EF", 225, "79-7C",
     "59, 5B, 5D-5E, 62, 73-74, 79-88, BC-BE, FD-FE", 28, 112},
    {OpcodeTable::LeadFD, "LeadFDOpcodes", "1E-1F, 4F, 65-66, 6D, 7E-7F, 92, 97-98, AE-AF, DE-DF", 241, "",
     "05-06, 08-09, 12-13, 17-18, 2B-2E, 32-3C, 40-4E, 50-60, 63, 87, 8C-8E, BB-BE, EB-EE, F9, FC", 70, 102},
    {OpcodeTable::LeadFE, "LeadFEOpcodes",
     "06, 0B, 16, 1B, 26, 2B, 30-3C, 3E-4C, 50-5C, 5F, 69, 71, 7F, 87, 94, CA-CB, DE-DF, F3-F4", 197, "95-96, B2-B4",
     "1F, 2E-2F, 97, A6-AD, B1, CC, CE-DD, E0-F0", 47, 76},
    {OpcodeTable::LeadFF, "LeadFFOpcodes", "05, 11, 1D, 1F-29, 3F-40, 46-FF", 54, "",
     "03-04, 08-0B, 31-35, 37-38, 3A-3C", 16, 28},
};

}  // namespace

TEST(OpcodeTables, UnusedRowsAreTheListedOnes) {
    for (const TableFacts& facts : kFacts) {
        // A row counts as unused only when all of it equals kUnusedOpcode, compared through
        // OpcodeEntry's ==.
        const std::set<int> unused = RowsWhere(facts.Table, [](const OpcodeEntry& e) { return e == kUnusedOpcode; });
        EXPECT_EQ(unused, Opcodes(facts.Unused)) << facts.Name;
        // This checks the count as well as the set. For OneByte, the unused pair 01 and 03 leaves
        // 256 − 2 = 254 used rows.
        EXPECT_EQ(256 - unused.size(), facts.UsedRows) << facts.Name;
    }
}

TEST(OpcodeTables, VariableLengthRowsAreTheListedOnes) {
    for (const TableFacts& facts : kFacts) {
        // A row is variable-length when its Length is the kVariableLength value rather than a byte
        // count.
        const auto variable = [](const OpcodeEntry& e) { return e.Length == kVariableLength; };
        EXPECT_EQ(RowsWhere(facts.Table, variable), Opcodes(facts.VariableLength)) << facts.Name;
    }
}

TEST(OpcodeTables, UnknownRowsAreTheListedOnes) {
    for (const TableFacts& facts : kFacts) {
        const std::set<int> unknown =
            RowsWhere(facts.Table, [](const OpcodeEntry& e) { return e.Description == "(unknown)"; });
        EXPECT_EQ(unknown, Opcodes(facts.Unknown)) << facts.Name;
        EXPECT_EQ(unknown.size(), facts.UnknownRows) << facts.Name;
    }
}

// The string_view sets compare descriptions by text. The six tables hold 640 distinct descriptions
// between them, but only 471 across all tables, because some texts appear in more than one table.
TEST(OpcodeTables, DistinctDescriptionsPerTableAndInAll) {
    std::set<std::string_view> all;
    for (const TableFacts& facts : kFacts) {
        std::set<std::string_view> mine;
        for (const OpcodeEntry& row : OpcodeRows(facts.Table)) mine.insert(row.Description);
        EXPECT_EQ(mine.size(), facts.DistinctDescriptions) << facts.Name;
        all.insert(mine.begin(), mine.end());
    }
    EXPECT_EQ(all.size(), 471u);
}

TEST(OpcodeTables, EveryRowIsWellFormed) {
    // A mnemonic must be 1 to 22 characters, each a letter, digit or underscore.
    const std::regex mnemonic("[A-Za-z0-9_]{1,22}");
    for (const TableFacts& facts : kFacts) {
        for (std::size_t op = 0; op < 256; ++op) {
            // Every one of the 256 rows is checked, including unused ones, so kUnusedOpcode must
            // meet these rules too.
            const OpcodeEntry& row = OpcodeRows(facts.Table)[op];
            const std::string where = std::string(facts.Name) + " row " + std::to_string(op);
            EXPECT_TRUE(std::regex_match(std::string(row.Mnemonic), mnemonic)) << where;
            EXPECT_TRUE(row.Length == kVariableLength || (row.Length >= 1 && row.Length <= 11)) << where;
            // This is an assertion rather than an expectation, so front() on the next line is
            // never called on an empty description.
            ASSERT_FALSE(row.Description.empty()) << where;
            EXPECT_NE(row.Description.front(), '\'') << where;
        }
    }
}

TEST(OpcodeTables, SampleRowsHaveTheListedLengthAndMnemonic) {
    struct Case {
        OpcodeTable Table;
        std::size_t Opcode;
        int Length;
        std::string_view Mnemonic;
    };
    // Each case names a table, an opcode, the expected Length (either a byte count or
    // kVariableLength) and the expected mnemonic.
    const Case cases[] = {
        {OpcodeTable::OneByte, 0x00, 2, "LargeBos"},
        {OpcodeTable::OneByte, 0x29, kVariableLength, "FFreeAd"},
        {OpcodeTable::OneByte, 0x61, 7, "LateIdLdVar"},
        {OpcodeTable::OneByte, 0xF6, 9, "LitCy"},
        {OpcodeTable::OneByte, 0xFD, 1, "Lead2"},
        {OpcodeTable::LeadFB, 0x07, 3, "ImpVar"},
        {OpcodeTable::LeadFC, 0x74, 9, "FLdLateIdUnkVar"},
        {OpcodeTable::LeadFC, 0xC4, 2, "LargeBos"},
        {OpcodeTable::LeadFD, 0x4E, 1, "InvalidExcode"},
        {OpcodeTable::LeadFD, 0xFF, 5, "DestructOFrame"},
        {OpcodeTable::LeadFE, 0x95, kVariableLength, "OnGosub"},
        {OpcodeTable::LeadFE, 0xAB, 1, "LateIdNamedCallLdVar"},
        {OpcodeTable::LeadFE, 0xC5, 11, "LitVarDate"},
        {OpcodeTable::LeadFF, 0x30, 7, "ExitProcFrameCbHresult"},
    };
    for (const Case& c : cases) {
        const OpcodeEntry& row = OpcodeRows(c.Table)[c.Opcode];
        EXPECT_EQ(row.Length, c.Length) << c.Mnemonic;
        EXPECT_EQ(row.Mnemonic, c.Mnemonic) << c.Opcode;
    }
}

TEST(OpcodeTables, QuotedDescriptionsAreByteExact) {
    struct Case {
        OpcodeTable Table;
        std::size_t Opcode;
        std::string_view Description;
    };
    // The texts must match character for character, including a closing period. OneByte 00 and
    // LeadFC C4 differ only by that period.
    const Case cases[] = {
        {OpcodeTable::OneByte, 0x00, "(Performs no eventfull operation)."},
        {OpcodeTable::LeadFC, 0xC4, "(Performs no eventfull operation)"},
        {OpcodeTable::OneByte, 0x0F, "Retreive address from object's VTable."},
        {OpcodeTable::OneByte, 0x13, "Exit procedure; release class."},
        {OpcodeTable::LeadFC, 0x6D, "Exit procedure; release class"},
        {OpcodeTable::OneByte, 0x36, "Free memory used by multiple Variants."},
        {OpcodeTable::LeadFE, 0xB2, "Free memory used by multiple Variants"},
        {OpcodeTable::OneByte, 0x2D, "Unlock SafeArray"},
        {OpcodeTable::OneByte, 0x62, "Immediated store data argument (VariantDescriptor)."},
        {OpcodeTable::OneByte, 0x67, "End 4-Byte-Inteber based FOR/NEXT loop."},
        {OpcodeTable::OneByte, 0xF6, "Define literal Currency."},
        {OpcodeTable::OneByte, 0xFB, "Select Lead0 opcodes."},
        {OpcodeTable::OneByte, 0xFF, "Select Lead4 opcodes."},
        {OpcodeTable::LeadFB, 0x62, "Perform <LessThan> operation on two Currencys."},
        {OpcodeTable::LeadFB, 0x87, "Use 4-byte Real data types for CASE statement range values."},
        {OpcodeTable::LeadFB, 0xEF, "Perform <Concatination> operation on two Variants."},
        {OpcodeTable::LeadFC, 0x53, "Convert to Boolean data type from 4-Byte data value data type."},
        {OpcodeTable::LeadFC, 0x66, "Define FALSE"},
        {OpcodeTable::LeadFC, 0xAB, "Store single element of array."},
        {OpcodeTable::LeadFD, 0x4E, "(unknown)"},
        {OpcodeTable::LeadFD, 0x96, "Exit procedure."},
        {OpcodeTable::LeadFD, 0xC6, "Move Variant data from stack into memory."},
        {OpcodeTable::LeadFD, 0xD9, "Load 4-byte data value."},
        {OpcodeTable::LeadFD, 0xE9, "Store 4-byte data value."},
        {OpcodeTable::LeadFE, 0x2D, "Call external routine."},
        {OpcodeTable::LeadFE, 0x62, "Begin 1-Byte-Byte based FOR/NEXT loop."},
        {OpcodeTable::LeadFE, 0xBB, "Define 8-Byte literal Data type."},
        {OpcodeTable::LeadFE, 0xF7, "Copy VariantData into memory, erase reference to original variant."},
        {OpcodeTable::LeadFF, 0x30, "Exit procedure with return values."},
        {OpcodeTable::LeadFF, 0x45, "Assign PropertyValue to property."},
    };
    for (const Case& c : cases) EXPECT_EQ(OpcodeRows(c.Table)[c.Opcode].Description, c.Description) << c.Opcode;
}

TEST(OpcodeTables, RowsThatTheDescribersShareAreEqual) {
    // A describer prints line 1 from another row than the opcode's own; these pairs must agree.
    struct Pair {
        OpcodeTable Table;
        std::size_t Own;
        std::size_t Shown;
    };
    const Pair pairs[] = {
        {OpcodeTable::LeadFB, 0x1B, 0x19}, {OpcodeTable::LeadFB, 0x88, 0x87}, {OpcodeTable::LeadFC, 0x3F, 0x40},
        {OpcodeTable::LeadFC, 0x3A, 0x3B}, {OpcodeTable::LeadFC, 0xD5, 0xD3}, {OpcodeTable::LeadFD, 0x18, 0x17},
        {OpcodeTable::LeadFD, 0xCD, 0xCB}, {OpcodeTable::LeadFE, 0xB9, 0xB8}, {OpcodeTable::LeadFE, 0xBE, 0xBD},
    };
    // The whole row must be equal, meaning length, mnemonic and description.
    for (const Pair& p : pairs) EXPECT_EQ(OpcodeRows(p.Table)[p.Own], OpcodeRows(p.Table)[p.Shown]) << p.Own;
    // Two checks cross rows outside the pairs. LeadFE F7 and LeadFF 39 must share a description,
    // while LeadFC 54 and 53 must not.
    EXPECT_EQ(LeadFEOpcodes()[0xF7].Description, LeadFFOpcodes()[0x39].Description);
    EXPECT_NE(LeadFCOpcodes()[0x54].Description, LeadFCOpcodes()[0x53].Description);
}

namespace {

// This is one row as a .def file states it: its key plus the entry it expands to.
struct DefRow {
    int Key;
    OpcodeEntry Row;
};

// Each .def line expands to a DefRow initializer followed by a comma, so an included file becomes
// a list of rows. An unused key takes kUnusedOpcode.
#define REDERE6_OPCODE(key, length, mnemonic, description) DefRow{key, {length, mnemonic, description}},
#define REDERE6_UNUSED(key) DefRow{key, kUnusedOpcode},
// There is one vector per .def file, in kFacts order. The macros are undefined right after so they
// do not reach any later code.
const std::vector<DefRow> kDefRows[] = {
    {
#include "pcode/tables/OneByte.def"
    },
    {
#include "pcode/tables/LeadFB.def"
    },
    {
#include "pcode/tables/LeadFC.def"
    },
    {
#include "pcode/tables/LeadFD.def"
    },
    {
#include "pcode/tables/LeadFE.def"
    },
    {
#include "pcode/tables/LeadFF.def"
    },
};
#undef REDERE6_OPCODE
#undef REDERE6_UNUSED

}  // namespace

TEST(OpcodeTables, EachDefFileKeysEveryByteInOrderAndIsItsTable) {
    for (std::size_t t = 0; t < std::size(kFacts); ++t) {
        const std::vector<DefRow>& rows = kDefRows[t];
        // The row count must be 256 before indexing, so rows[op] below stays in range.
        ASSERT_EQ(rows.size(), 256u) << kFacts[t].Name;
        for (std::size_t op = 0; op < 256; ++op) {
            // With 256 rows, each key equal to its position means the keys run 0 to 255 in order,
            // with none missing or repeated.
            EXPECT_EQ(static_cast<std::size_t>(rows[op].Key), op) << kFacts[t].Name;
            EXPECT_EQ(rows[op].Row, OpcodeRows(kFacts[t].Table)[op]) << kFacts[t].Name << " row " << op;
        }
    }
}
