#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "pcode/DecodedInstruction.h"

namespace redere6 {

// The interface of the object call being described.
struct InterfaceReference {
    std::string GuidText;       // in the text form of FormatGuid
    std::uint32_t Address = 0;  // image address of the interface GUID
    std::string ClassName;      // "Unknown" when the GUID names no control class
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
    // The run-time routines' names by import-address-table value (IndexRuntimeImports): views into
    // the run's import names or the run-time library's export table.
    std::unordered_map<std::uint32_t, std::string_view> RuntimeImportNames;
};

}  // namespace redere6
