#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pcode/DecodedInstruction.h"

namespace redere6 {

// The interface of the object call being described.
struct InterfaceReference {
    std::string GuidText;       // in the text form of FormatGuid
    std::uint32_t Address = 0;  // image address of the interface GUID
    std::string ClassName;      // "Unknown" when the GUID names no control class
};

// A routine imported through one import-address-table entry.
struct ImportSlot {
    std::uint32_t Library = 0;  // its library among ImportSlotIndex::Libraries
    std::string_view Routine;   // its name; "" for an import by an ordinal that no name is known for
    std::uint16_t Ordinal = 0;  // the ordinal, or the hint of an import by name
};

// The imported routines by the image address of their import-address-table entries
// (IndexImportSlots).
struct ImportSlotIndex {
    // The libraries as a call names them ("user32"); "" for the run-time library, whose routines a
    // call names alone.
    std::vector<std::string> Libraries;
    std::unordered_map<std::uint64_t, ImportSlot> BySlot;
};

// What the P-code decoding carries from one instruction to the next within a run.
struct PcodeState {
    DecodedInstruction CurrentOpcode;
    // The opcode byte (never the lead byte) of the instruction described before; -1 at first.
    int PreviousOpcode = -1;
    // The object that the last object-loading instruction referenced.
    std::string CurrentObject;
    InterfaceReference CurrentInterface;
    std::string MemberStackEffect;
    // An exit was described; an exit that returns the procedure's value was described.
    bool ProcedureEndSeen = false;
    bool ProcedureIsFunction = false;
    // Image address of the first byte of the instruction being decoded.
    std::uint64_t OpcodeAddress = 0;
    // The last value the walk or an operand service read, as the error report of the run keeps it.
    double LastReadValue = 0;
    ImportSlotIndex ImportSlots;
    // The instructions described so far in the run, for the measures of its speed.
    std::uint64_t InstructionsDescribed = 0;
    // The name ReadTargetName read last, at its image address in a code page, and the bytes it
    // took: a target may name one long text from thousands of instructions, which then read and
    // convert it once.
    struct {
        bool Held = false;
        std::uint32_t Address = 0;
        int CodePage = 0;
        std::size_t Bytes = 0;
        std::string Text;
    } LastName;
};

}  // namespace redere6
