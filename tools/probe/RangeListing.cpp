/*
 * Produces the text listing for one range of 64 opcodes. RangeCases walks the range, looks up each
 * opcode's row and builds one instruction for each operand pattern: fixed patterns for rows of
 * fixed length, list patterns for rows of variable length. Patterns that give identical bytes are
 * merged into one case. RangeListing then writes the Preamble, an OpcodeHead whenever the opcode
 * changes and a CaseBlock for each case, and every CaseBlock describes its bytes afresh through
 * DescribeBytes at kListingOffset. The preamble is printed from the same constants and pool slots
 * that the image is built from.
 */
#include "tools/probe/RangeListing.h"

#include <algorithm>
#include <array>
#include <span>

#include "pcode/OpcodeTables.h"
#include "target/model/HexText.h"
#include "tools/probe/DescribeCall.h"
#include "tools/probe/HexBytes.h"
#include "tools/probe/ProbeImage.h"

namespace probe {

namespace {

// Operand bytes an instruction takes from the front: enough for the longest row of every table.
struct OperandPattern {
    std::string_view Name;
    std::string_view Hex;
    // Printed only in the preamble; the cases are labelled by Name.
    std::string_view What;
};

// Operands are read as little-endian 16-bit words, so "01 00" means slot 1 and "54 00" means 0x54.
// A fixed-length row takes only Length-1 bytes from the front, so patterns that differ only
// further on collapse into a single case.
constexpr std::array<OperandPattern, 11> kFixedPatterns{{
    {"zeros", "00 00 00 00 00 00 00 00 00 00 00 00", "every operand 0"},
    {"hello", "01 00 02 00 03 00 04 00 05 00 06 00", "P1 slot 1 (\"Hello\"), P2 slot 2 (CR LF)"},
    {"crlf", "02 00 01 00 03 00 04 00 05 00 06 00", "P1 slot 2 (CR LF), P2 slot 1 (\"Hello\")"},
    {"vectored", "03 00 08 00 03 00 04 00 05 00 06 00", "P1 slot 3 (vectored call), P2 8 (2 pops; slot 8)"},
    {"module", "04 00 00 00 03 00 04 00 05 00 06 00", "P1 slot 4 (module procedure stub), P2 0"},
    {"declare", "05 00 0A 00 03 00 04 00 05 00 06 00", "P1 slot 5 (Declare stub), P2 10 (2.5 pops)"},
    {"object", "06 00 07 00 03 00 04 00 05 00 06 00", "P1 slot 6 (frmMain's ObjectInfo), P2 slot 7 (Label GUID)"},
    {"member", "54 00 07 00 03 00 04 00 05 00 06 00", "P1 &h54 (Label's SetCaption in its vtable), P2 slot 7"},
    {"below", "08 00 01 00 03 00 04 00 05 00 06 00", "P1 slot 8 (below the image base), P2 slot 1"},
    {"ones", "FE FF FF FF FF FF FF FF FF FF FF FF", "P1 the special offset FFFE, then -1 everywhere"},
    {"labels", "0C 00 0A 00 03 00 04 00 05 00 06 00", "P1 12 (label L00000012), P2 10 (2.5 pops)"},
}};

// The count word, then the counted bytes.
constexpr std::array<OperandPattern, 3> kListPatterns{{
    {"count0", "00 00", "an empty list"},
    {"count6", "06 00 F0 FE E8 FE E0 FE", "three 2-byte items"},
    {"count5", "05 00 F0 FE E8 FE E0", "two and a half items"},
}};

// Table 0 holds the one-byte opcodes, and lead FB selects table 1 up to lead FF, which selects
// table 5. ParseRangeStart refuses every other lead.
const redere6::OpcodeEntry& RowOf(std::uint8_t lead, std::uint8_t opcode) {
    return redere6::OpcodeRows(static_cast<redere6::OpcodeTable>(lead == 0 ? 0 : lead - 0xFA))[opcode];
}

// A row of kVariableLength takes a count word and the counted bytes instead of a fixed run of
// operand bytes.
bool IsList(const redere6::OpcodeEntry& row) { return row.Length == redere6::kVariableLength; }

// Only the constant patterns above reach this function, and each of them parses, so the result is
// dereferenced without a check.
std::vector<std::uint8_t> BytesOf(std::string_view hex) { return *ParseHex(hex); }

std::string TwoDigits(std::uint8_t byte) {
    std::string text;
    redere6::AppendHexByte(text, byte);
    return text;
}

// The opcodes of the range: 64 of them, one-byte ones only up to FA.
std::uint8_t LastOpcode(RangeStart range) {
    // For the one-byte range C0, C0+63 gives FF, which is capped to FA, so FB to FF are left out.
    // A lead-byte range runs all 64 opcodes, for example FE 40 to FE 7F.
    const int last = range.First + 63;
    return static_cast<std::uint8_t>(range.Lead == 0 ? std::min(last, 0xFA) : last);
}

// The line as ASCII text: a byte below 20 or above 7E as \xHH (CR and LF as \r and \n), a
// backslash doubled.
std::string Shown(std::string_view line) {
    std::string text;
    for (const char c : line) {
        // Compared as unsigned, so the bytes 80 to FF fall under the > 7E test and print as \x
        // followed by their own value.
        const auto byte = static_cast<std::uint8_t>(c);
        // Doubling the backslash keeps a literal "\x" in a line distinct from an escape that Shown
        // writes.
        if (c == '\\')
            text += "\\\\";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (byte < 0x20 || byte > 0x7E)
            text += "\\x" + TwoDigits(byte);
        else
            text += c;
    }
    return text;
}

// Builds the head of the listing: the opcode span, the describer, the run's setting, every pool
// slot and every pattern, all taken from the constants the image and the cases use.
std::string Preamble(RangeStart range) {
    // A one-byte range prints no prefix, so its span reads "00-3F", while a lead range reads "FE
    // 40-FE 7F". The first line still prints the lead, as 00 for a one-byte range.
    const std::string prefix = range.Lead == 0 ? "" : TwoDigits(range.Lead) + " ";
    // The describer is named from the range's first opcode alone.
    std::string text = "# redere6-probe describe-range " + TwoDigits(range.Lead) + " " + TwoDigits(range.First) +
                       ": the " + (range.Lead == 0 ? "one-byte" : "lead-byte") + " opcodes " + prefix +
                       TwoDigits(range.First) + "-" + prefix + TwoDigits(LastOpcode(range)) + " (" +
                       std::string(DescriberName(range.Lead, range.First)) + ")\n#\n";
    text += "# Each instruction is described alone, in a run of its own, at procedure offset " +
            std::to_string(kListingOffset) + ",\n# image address &h" + redere6::Hex(kImageBase + kCodeOffset) +
            ", in the form frmMain (ObjectInfo &h" + redere6::Hex(kImageBase + kObjectInfoOffset) +
            ", data pool at &h" + redere6::Hex(kImageBase + kPoolOffset) + ",\n# image base &h" +
            redere6::Hex(kImageBase) + "). The data pool's slots:\n";
    const auto slots = ProbePoolSlots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        text += "#   slot " + std::to_string(i) + " = &h" + redere6::Hex(slots[i].Value) + ": " +
                std::string(slots[i].What) + "\n";
    // Pool slots are four bytes each, from 0x300 up to the code at 0x800: (0x800-0x300)/4 = 0x140,
    // so slots 9 to 0x13F hold zero and slot 0x140 is the instruction's first four bytes.
    text += "#   slots " + std::to_string(slots.size()) + " to &h" + redere6::Hex((kCodeOffset - kPoolOffset) / 4 - 1) +
            " hold 0; the instruction lies at slot &h" + redere6::Hex((kCodeOffset - kPoolOffset) / 4) +
            ", and the image ends &h" + redere6::Hex(kTrailingZeros) + " bytes after it.\n";
    text += "# An instruction of fixed length takes its operand bytes from the front of each pattern:\n";
    for (const OperandPattern& pattern : kFixedPatterns)
        text += "#   " + std::string(pattern.Name) + ": " + std::string(pattern.Hex) + " (" +
                std::string(pattern.What) + ")\n";
    text += "# An instruction of variable length takes each list pattern (the count word, then the counted bytes):\n";
    for (const OperandPattern& pattern : kListPatterns)
        text += "#   " + std::string(pattern.Name) + ": " + std::string(pattern.Hex) + " (" +
                std::string(pattern.What) + ")\n";
    text +=
        "# Per opcode: \"## \", the opcode, its mnemonic and its length. Per instruction: \"-- \", the patterns\n"
        "# that give it, its bytes; its Object Details lines at option 3; \"source \" and its line of the\n"
        "# rebuilt source file at Composite 4; \"script \" and its operand items for the script (\"none\", the\n"
        "# operand sizes, or \"list\" and the list's byte count). A byte below 20 or above 7E is shown as \\xHH,\n"
        "# CR as \\r, LF as \\n, a backslash as \\\\.\n";
    return text;
}

std::string OpcodeHead(RangeStart range, std::uint8_t opcode) {
    const redere6::OpcodeEntry& row = RowOf(range.Lead, opcode);
    // The leading LF leaves a blank line before each opcode's head.
    std::string text = "\n## " + (range.Lead == 0 ? "" : TwoDigits(range.Lead) + " ") + TwoDigits(opcode) + " " +
                       std::string(row.Mnemonic) + ", ";
    if (IsList(row)) return text + "variable length\n";
    // Length counts the opcode, a Length of 0 is taken as 1, and a lead byte adds one: Length 3
    // under lead FE prints "4 bytes".
    const int length = std::max(row.Length, 1) + (range.Lead == 0 ? 0 : 1);
    return text + std::to_string(length) + (length == 1 ? " byte\n" : " bytes\n");
}

// A one-byte opcode of Length 1 takes no operand bytes, so all 11 fixed patterns give the same
// byte and merge into one "-- every pattern" case. Otherwise the names are listed in pattern
// order.
std::string CaseBlock(const RangeCase& described, std::size_t patternCount) {
    std::string text = "-- ";
    if (described.Patterns.size() == patternCount && patternCount > 1) {
        text += "every pattern";
    } else {
        for (std::size_t i = 0; i < described.Patterns.size(); ++i) {
            if (i > 0) text += ", ";
            text += described.Patterns[i];
        }
    }
    text += ": " + HexText(described.Bytes) + "\n";
    // Each case gets a run of its own at option 3 and kListingOffset, as the preamble states.
    const Described out = DescribeBytes(described.Bytes, 3, kListingOffset);
    for (const std::string& line : out.Details) text += Shown(line) + "\n";
    for (const std::string& line : out.Source) text += "source " + Shown(line) + "\n";
    return text + "script " + out.Script + "\n";
}

}  // namespace

// Requires exactly two characters and exactly one parsed byte. ",," passes the length test but
// parses to no bytes, so the size check catches it.
std::optional<RangeStart> ParseRangeStart(std::string_view lead, std::string_view first) {
    if (lead.size() != 2 || first.size() != 2) return std::nullopt;
    const auto leadByte = ParseHex(lead);
    const auto firstByte = ParseHex(first);
    if (!leadByte || !firstByte || leadByte->size() != 1 || firstByte->size() != 1) return std::nullopt;
    const RangeStart range{leadByte->front(), firstByte->front()};
    // Leads 01 to FA are refused, which leaves only leads that RowOf maps to a table.
    if (range.Lead != 0 && range.Lead < 0xFB) return std::nullopt;
    // 00, 40, 80 and C0 are the only multiples of 64 that fit in a byte.
    if (range.First % 64 != 0) return std::nullopt;
    return range;
}

std::vector<RangeCase> RangeCases(RangeStart range) {
    std::vector<RangeCase> cases;
    for (int opcode = range.First; opcode <= LastOpcode(range); ++opcode) {
        const auto op = static_cast<std::uint8_t>(opcode);
        const redere6::OpcodeEntry& row = RowOf(range.Lead, op);
        const bool list = IsList(row);
        // A row of Length 3 takes two operand bytes from each fixed pattern, while a list row
        // takes its whole list pattern.
        const std::size_t operandBytes = list ? 0 : static_cast<std::size_t>(std::max(row.Length, 1) - 1);
        // The search for duplicates starts at this opcode's first case.
        const std::size_t first = cases.size();
        for (const OperandPattern& pattern :
             list ? std::span<const OperandPattern>(kListPatterns) : std::span<const OperandPattern>(kFixedPatterns)) {
            std::vector<std::uint8_t> bytes;
            // The lead byte, when there is one, comes before the opcode, as in "FE 95 ...".
            if (range.Lead != 0) bytes.push_back(range.Lead);
            bytes.push_back(op);
            const std::vector<std::uint8_t> operands = BytesOf(pattern.Hex);
            const std::size_t taken = list ? operands.size() : operandBytes;
            bytes.insert(bytes.end(), operands.begin(), operands.begin() + static_cast<std::ptrdiff_t>(taken));
            // A duplicate only adds the pattern's name to the earlier case, so each case keeps the
            // position of the first pattern that gave it.
            const auto same = std::find_if(cases.begin() + static_cast<std::ptrdiff_t>(first), cases.end(),
                                           [&](const RangeCase& c) { return c.Bytes == bytes; });
            if (same != cases.end())
                same->Patterns.push_back(pattern.Name);
            else
                cases.push_back({op, {pattern.Name}, std::move(bytes)});
        }
    }
    return cases;
}

std::string RangeListing(RangeStart range) {
    std::string text = Preamble(range);
    // -1 matches no opcode, so the first case always writes a head.
    int opcode = -1;
    for (const RangeCase& described : RangeCases(range)) {
        if (described.Opcode != opcode) {
            opcode = described.Opcode;
            text += OpcodeHead(range, described.Opcode);
        }
        // The count passed is the count of patterns of the row's own kind, so "every pattern"
        // means all the patterns of that kind.
        const bool list = IsList(RowOf(range.Lead, described.Opcode));
        text += CaseBlock(described, list ? kListPatterns.size() : kFixedPatterns.size());
    }
    return text;
}

}  // namespace probe
