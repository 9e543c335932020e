#pragma once

// What a run with Object Details option 3 and Composite option 4 says of a program's P-code: the
// procedures of its Object Details (their instruction labels, the labels their descriptions name,
// their opcode lines) and the datums of its rebuilt source files, each in its object and procedure.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testcorpus {

// An instruction's opcode line: "    'FE 21, ImpAdCallI4, 02, 00, 10, 00".
struct OpcodeLine {
    int Lead = 0;  // 0 for a one-byte instruction
    int Opcode = 0;
    std::string Mnemonic;
    std::vector<std::uint8_t> Operands;
    std::string Label;                     // the instruction's label, "L00000017"
    std::vector<std::string> Description;  // the lines after the opcode line, line 1 included, as written
};
std::optional<OpcodeLine> ParseOpcodeLine(std::string_view line);

// How far an instruction's description goes: on after line 1 (its body), the five lines of an
// unused row, line 1 and the bare "(unknown)" of a row without text of its own, or line 1 alone.
enum class DescriptionReach { Body, UnusedRow, UnknownRow, LineOneOnly };
DescriptionReach ReachOf(const OpcodeLine& instruction);

// The text between the double quotes of the first description line that begins with the
// sentence's beginning and a double quote ("'NativeCode routine accesses Parent library " gives
// user32 of its line); nullopt when no line does.
std::optional<std::string> QuotedInDescription(const OpcodeLine& instruction, std::string_view beginning);

// Whether a description line begins with the sentence's beginning.
bool DescriptionSays(const OpcodeLine& instruction, std::string_view beginning);

// A procedure as the Object Details list walks it.
struct DetailsProcedure {
    std::string Object;
    std::string Name;
    std::vector<std::string> Labels;                           // its instructions' labels, in order
    std::vector<std::pair<std::string, std::string>> Targets;  // label named, and the line naming it
    std::vector<OpcodeLine> Instructions;
};

struct ObjectDetails {
    std::vector<DetailsProcedure> Procedures;
    std::map<std::string, std::uint32_t> DataPools;  // object -> the data pool address its lines name
};

// Reads the Object Details of a report: procedures begin at their header line, their object is the
// one whose "contained events" or "contained procedures" block holds them.
ObjectDetails ReadObjectDetails(const std::string& report);

// A datum line of a rebuilt source file: "    L00000018:      'Flow control: Exit procedure."
struct Datum {
    std::string File;
    std::string Object;     // its file's Attribute VB_Name
    std::string Procedure;  // the stub that holds it
    std::string Label;
    std::string Sentence;  // from the apostrophe on
};
std::vector<Datum> ReadDatums(const std::string& file, const std::string& bytes);

// The text between the quotes of a datum of the given beginning ("'String data: "), the final
// ".", and nothing else; nullopt for another sentence.
std::optional<std::string> QuotedDatum(std::string_view sentence, std::string_view beginning);

// The labels a datum names: each "L" and eight digits in it ("'Flow control: If False Goto
// L00000123."), a Gosub's eight digits without "L" ("'Flow control: Gosub 00000123.") and an error
// handler's offset in plain decimal ("'Error handler: Goto 123."); "Goto 0" turns the handler off
// and names none.
std::vector<std::string> LabelsNamed(std::string_view sentence);

// The library and routine of the Declare stub that a data-pool slot points to, "lib_routine", read
// from the target's bytes as the one-byte ImpAdCall instructions read them; nullopt when the slot
// or the stub is not one.
std::optional<std::string> DeclareStubTarget(std::string_view exe, std::uint32_t dataPool, std::uint16_t index);

}  // namespace testcorpus
