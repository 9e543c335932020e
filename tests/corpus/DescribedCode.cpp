/*
 * Parses what a report run writes about a program's P-code and checks parts of it against the
 * executable's bytes. ReadObjectDetails walks a report, tracking the current object from its
 * "contained" block and the current procedure from its header, and files labels, opcode lines,
 * their description lines, the labels those lines name and each object's data pool. ReadDatums
 * does the same for a rebuilt source file's datum lines, and DeclareStubTarget follows a data-pool
 * slot through the executable to a Declare's names.
 */
#include "tests/corpus/DescribedCode.h"

#include <algorithm>
#include <regex>

namespace testcorpus {

namespace {

// The lines of a written file, CR LF or LF ended.
std::vector<std::string> Lines(const std::string& bytes) {
    // A last newline adds no empty line and a CR before each LF is dropped: "a\r\nb\n" gives "a"
    // and "b".
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

int HexByte(std::string_view text) { return std::stoi(std::string(text), nullptr, 16); }

// The 32-bit little-endian value at a file offset; nullopt past the end.
std::optional<std::uint32_t> Dword(std::string_view exe, std::uint64_t at) {
    // The bytes are assembled from the last down, so 78 56 34 12 at the offset give 0x12345678.
    if (at + 4 > exe.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<std::uint8_t>(exe[at + static_cast<unsigned>(k)]);
    return value;
}

// The PE header's offset is stored at 0x3C; 24 bytes past it (signature and file header) the
// optional header starts, and its image base field sits 28 bytes in for a 32-bit image.
std::optional<std::uint32_t> ImageBase(std::string_view exe) {
    const auto header = Dword(exe, 0x3C);
    if (!header) return std::nullopt;
    return Dword(exe, std::uint64_t{*header} + 24 + 28);
}

// A zero-terminated name at an image address, at most 255 bytes.
std::optional<std::string> NameAt(std::string_view exe, std::uint32_t imageBase, std::uint32_t address) {
    // An address becomes a file offset by subtracting the image base alone, and the terminating
    // zero must come within the first 256 bytes.
    if (address < imageBase || address - imageBase >= exe.size()) return std::nullopt;
    const std::string_view rest = exe.substr(address - imageBase);
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos || end > 255) return std::nullopt;
    return std::string(rest.substr(0, end));
}

}  // namespace

// A line with lowercase hex, another indent or anything trailing doesn't match and gives nullopt.
std::optional<OpcodeLine> ParseOpcodeLine(std::string_view line) {
    static const std::regex opcode(R"(^    '(?:([0-9A-F]{2}) )?([0-9A-F]{2}), ([^,]+)((?:, [0-9A-F]{2})*)$)");
    std::cmatch match;
    if (!std::regex_match(line.data(), line.data() + line.size(), match, opcode)) return std::nullopt;
    OpcodeLine parsed;
    if (match[1].matched) parsed.Lead = HexByte(match[1].str());
    parsed.Opcode = HexByte(match[2].str());
    parsed.Mnemonic = match[3];
    const std::string operands = match[4];
    // The operand text reads ", 02, 00, ...", so each byte starts two characters in and the next
    // four further on.
    for (std::size_t at = 2; at + 2 <= operands.size(); at += 4)
        parsed.Operands.push_back(static_cast<std::uint8_t>(HexByte(operands.substr(at, 2))));
    return parsed;
}

DescriptionReach ReachOf(const OpcodeLine& instruction) {
    const std::vector<std::string>& lines = instruction.Description;
    if (lines.size() < 2) return DescriptionReach::LineOneOnly;
    if (lines[0] == "    'Unused/Unassigned opcode." && lines[1] == "    'This opcode is unused.")
        return DescriptionReach::UnusedRow;
    if (lines.size() == 2 && lines[1] == "(unknown)") return DescriptionReach::UnknownRow;
    return DescriptionReach::Body;
}

// Only lines indented by four spaces are searched; the beginning must be followed at once by a
// double quote, and a line with no closing quote is passed over.
std::optional<std::string> QuotedInDescription(const OpcodeLine& instruction, std::string_view beginning) {
    for (std::string_view line : instruction.Description) {
        if (line.rfind("    ", 0) != 0) continue;
        line.remove_prefix(4);
        if (line.size() <= beginning.size() || line.substr(0, beginning.size()) != beginning ||
            line[beginning.size()] != '"')
            continue;
        line.remove_prefix(beginning.size() + 1);
        const std::size_t end = line.find('"');
        if (end != std::string_view::npos) return std::string(line.substr(0, end));
    }
    return std::nullopt;
}

bool DescriptionSays(const OpcodeLine& instruction, std::string_view beginning) {
    return std::any_of(instruction.Description.begin(), instruction.Description.end(), [&](std::string_view line) {
        return line.rfind("    ", 0) == 0 && line.substr(4, beginning.size()) == beginning;
    });
}

// The state is the object of the last block line and a pointer to the open procedure, which is set
// right after each push_back and cleared before the next, so while set it names the last procedure
// read.
ObjectDetails ReadObjectDetails(const std::string& report) {
    static const std::regex block(R"(^---Begin (.+) contained (?:events|procedures)---$)");
    // "Sub Form_Load( )", "Proc Proc_h4027B8( )", and a numbered stub without keyword: "tab_Event17( ) ".
    static const std::regex header(R"(^(?:[A-Za-z][A-Za-z ]* )?([^ (]+) ?\(.*\) ?$)");
    static const std::regex label(R"(^(L\d{8}): $)");
    static const std::regex named(R"(\bL\d{8}\b)");
    static const std::regex dataPool(R"('Data pool location = &h([0-9A-F]+)\.)");
    ObjectDetails details;
    std::string object;
    DetailsProcedure* procedure = nullptr;
    for (const std::string& line : Lines(report)) {
        std::smatch match;
        // The banner of a spilled list stands between two instructions of a procedure.
        if (line == "******************************" || line == "         LIST OVERFLOW        ") continue;
        if (std::regex_match(line, match, label)) {
            if (procedure) procedure->Labels.push_back(match[1]);
            continue;
        }
        // Description lines, and the lines of a failed or unknown description that stand without blanks.
        if (line.rfind("    ", 0) == 0 || line.rfind('\'', 0) == 0 || line == "unknown" || line == "(unknown)") {
            if (!procedure) continue;
            if (auto opcode = ParseOpcodeLine(line)) {
                // Each instruction takes the latest label of its procedure, or "" when none has
                // been seen yet.
                opcode->Label = procedure->Labels.empty() ? "" : procedure->Labels.back();
                procedure->Instructions.push_back(std::move(*opcode));
                continue;
            }
            // Lines before a procedure's first opcode line belong to no instruction, but are still
            // scanned for targets and a data pool below.
            if (!procedure->Instructions.empty()) procedure->Instructions.back().Description.push_back(line);
            // An OnErrorGoto's offsets 65534 and 65535 turn the handler off or resume with the next
            // line: they name no instruction.
            const bool errorHandler =
                !procedure->Instructions.empty() && procedure->Instructions.back().Mnemonic == "OnErrorGoto";
            for (auto it = std::sregex_iterator(line.begin(), line.end(), named); it != std::sregex_iterator(); ++it)
                if (!errorHandler || (it->str() != "L00065534" && it->str() != "L00065535"))
                    procedure->Targets.emplace_back(it->str(), line);
            if (std::regex_search(line, match, dataPool) && !object.empty())
                details.DataPools[object] = static_cast<std::uint32_t>(std::stoul(match[1], nullptr, 16));
            continue;
        }
        if (line.empty() || line == " ") continue;  // blank items stand inside a procedure too
        // Any other line ends the procedure; a header opens a new one only after some block line
        // has named its object.
        procedure = nullptr;
        if (std::regex_match(line, match, block)) {
            object = match[1];
        } else if (std::regex_match(line, match, header) && !object.empty()) {
            details.Procedures.push_back({object, match[1], {}, {}, {}});
            procedure = &details.Procedures.back();
        }
    }
    return details;
}

// The object is set once, from the first VB_Name line; a header sets the procedure and a line
// starting "End " clears it, so datums outside any procedure carry an empty Procedure.
std::vector<Datum> ReadDatums(const std::string& file, const std::string& bytes) {
    static const std::regex name(R"re(^Attribute VB_Name = "(.*)"$)re");
    static const std::regex header(
        R"(^ ?(?:Public |Private |Friend )?(?:Static )?(?:Sub|Function|Proc|Property Get|Property Let|Property Set) ([^ (]+) ?\()");
    static const std::regex datum(R"(^    (L\d{8}): +('.*)$)");
    std::vector<Datum> datums;
    std::string object;
    std::string procedure;
    for (const std::string& line : Lines(bytes)) {
        std::smatch match;
        if (object.empty() && std::regex_match(line, match, name))
            object = match[1];
        else if (std::regex_search(line, match, header))
            procedure = match[1];
        else if (line.rfind("End ", 0) == 0)
            procedure.clear();
        else if (std::regex_match(line, match, datum))
            datums.push_back({file, object, procedure, match[1], match[2]});
    }
    return datums;
}

// With beginning "'String data: ", the sentence 'String data: "Hi". gives Hi, and 'String data:
// "". gives an empty string; quotes inside the text aren't checked.
std::optional<std::string> QuotedDatum(std::string_view sentence, std::string_view beginning) {
    if (sentence.size() < beginning.size() + 3 || sentence.substr(0, beginning.size()) != beginning ||
        sentence[beginning.size()] != '"' || sentence.substr(sentence.size() - 2) != "\".")
        return std::nullopt;
    return std::string(sentence.substr(beginning.size() + 1, sentence.size() - beginning.size() - 3));
}

std::vector<std::string> LabelsNamed(std::string_view sentence) {
    static const std::regex label(R"(\bL\d{8}\b)");
    static const std::regex gosub(R"(^'Flow control: Gosub (\d{8})\.$)");
    static const std::regex handler(R"(^'Error handler: Goto (\d+)\.$)");
    std::vector<std::string> labels;
    const std::string text(sentence);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it)
        labels.push_back(it->str());
    std::smatch match;
    if (std::regex_match(text, match, gosub)) labels.push_back("L" + match[1].str());
    if (std::regex_match(text, match, handler) && match[1] != "0") {
        // The decimal offset is padded with zeros and cut to its last eight digits: "Goto 123"
        // gives "0000000123", then "00000123" and L00000123.
        const std::string digits = "0000000" + match[1].str();
        labels.push_back("L" + digits.substr(digits.size() - 8));
    }
    return labels;
}

// The slot at dataPool + 4 * index holds the stub's address; after the stub's fixed bytes sits the
// Declare record's address, whose first two dwords point to the library and routine names, so
// kernel32 and Sleep give "kernel32_Sleep".
std::optional<std::string> DeclareStubTarget(std::string_view exe, std::uint32_t dataPool, std::uint16_t index) {
    const auto imageBase = ImageBase(exe);
    if (!imageBase || dataPool < *imageBase) return std::nullopt;
    const auto stub = Dword(exe, std::uint64_t{dataPool} - *imageBase + 4u * index);
    if (!stub || *stub < *imageBase) return std::nullopt;
    const std::uint64_t at = *stub - *imageBase;
    // A1, 4 bytes, 0B C0 74 02, FF E0, 68, the address of the Declare record.
    static constexpr std::string_view kShape = "\x0B\xC0\x74\x02\xFF\xE0\x68";
    // at + 16 covers the record address read at at + 12; at + 5 skips the A1 byte and its
    // four-byte operand.
    if (at + 16 > exe.size() || exe[at] != '\xA1' || exe.substr(at + 5, kShape.size()) != kShape) return std::nullopt;
    const auto record = Dword(exe, at + 12);
    if (!record || *record < *imageBase) return std::nullopt;
    const auto library = Dword(exe, std::uint64_t{*record} - *imageBase);
    const auto routine = Dword(exe, std::uint64_t{*record} - *imageBase + 4);
    if (!library || !routine) return std::nullopt;
    const auto libraryName = NameAt(exe, *imageBase, *library);
    const auto routineName = NameAt(exe, *imageBase, *routine);
    if (!libraryName || !routineName) return std::nullopt;
    return *libraryName + "_" + *routineName;
}

}  // namespace testcorpus
