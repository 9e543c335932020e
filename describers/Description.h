#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "describers/ScriptOperands.h"
#include "pcode/DescriptionLines.h"
#include "pcode/ExitInstructions.h"

namespace redere6 {

// The items a described piece of code gives the script, all at one image address.
struct ScriptItems {
    std::uint64_t Address = 0;
    // 1 or 2 when a lead byte (with its opcode byte, when the code holds it) is marked as one
    // item; 0 without a lead byte.
    int LeadBytes = 0;
    // The name and comment of the item; no annotation while Named is false.
    bool Named = false;
    std::string_view Name;
    std::string_view Comment;
    // The instruction's operand items, and the byte count of an operand list.
    ScriptOperands Operands;
    std::uint32_t ListLength = 0;
    // The label and the description lines are always added as one block.
};

// What describing one decoded item gives its sinks (Object Details, the rebuilt source, the
// script): the label, the head line that shows its bytes, the description lines, the datum for
// the source file and the script items. The walk reads the exit kind; Failed marks a
// description that was replaced by the INVALID CODE FLOW lines.
struct Description {
    // "L", the offset as eight decimal digits, ": ".
    std::string Label;
    // The opcode line: the bytes of the instruction with its mnemonic.
    std::string HeadLine;
    DescriptionLines Lines;
    // The comment line for the rebuilt source file; "" for none.
    std::string Datum;
    // An item of a lead-byte table: the most detailed Object Details set it apart by a blank line.
    bool SetApart = false;
    ScriptItems Script;
    ExitKind Exit = ExitKind::None;
    bool Failed = false;

    // Empties every part, keeping the texts' storage for the next item.
    void Clear() {
        Label.clear();
        HeadLine.clear();
        Lines.Clear();
        Datum.clear();
        SetApart = false;
        Script = {};
        Exit = ExitKind::None;
        Failed = false;
    }
};

}  // namespace redere6
