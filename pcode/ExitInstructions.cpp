#include "pcode/ExitInstructions.h"

#include <array>

namespace redere6 {

namespace {

struct ExitRange {
    std::uint8_t Lead;
    std::uint8_t First;
    std::uint8_t Last;
    ExitKind Kind;
    bool InTail;
};

// An exit returns a value when it hands the procedure's result back: the typed exits (Integer,
// Single, Double, Currency, Byte, String) and the callback exits that copy the result into the
// caller's memory. ExitProcHresult, EndProc and ExitProcCbStack hand back nothing of the
// procedure's own.
constexpr std::array<ExitRange, 12> kExits{{
    {0x00, 0x13, 0x14, ExitKind::Exit, true},       // ExitProcHresult, EndProc
    {0x00, 0x15, 0x18, ExitKind::ValueExit, true},  // ExitProcI2 .. ExitProcCy
    {0xFC, 0x6D, 0x6D, ExitKind::Exit, true},       // ExitProcHresult
    {0xFC, 0xCC, 0xD1, ExitKind::ValueExit, true},  // ExitProcUI1 .. ExitProcCy
    {0xFC, 0xD3, 0xD5, ExitKind::ValueExit, true},  // ExitProcStr
    {0xFD, 0x95, 0x95, ExitKind::ValueExit, true},  // ExitProcCb
    {0xFD, 0x96, 0x96, ExitKind::Exit, true},       // ExitProcCbStack
    {0xFE, 0x9E, 0x9E, ExitKind::ValueExit, true},  // ExitProcFrameCb
    {0xFE, 0x9F, 0x9F, ExitKind::ValueExit, true},  // ExitProcFrameCbStack
    {0xFF, 0x2F, 0x2F, ExitKind::ValueExit, true},  // ExitProcCbHresult
    {0xFF, 0x30, 0x30, ExitKind::ValueExit, true},  // ExitProcFrameCbHresult
    {0xFF, 0x31, 0x31, ExitKind::Exit, false},      // EraseDestrKeepData
}};

const ExitRange* FindExit(std::uint8_t lead, std::uint8_t opcode) {
    for (const ExitRange& exit : kExits)
        if (exit.Lead == lead && opcode >= exit.First && opcode <= exit.Last) return &exit;
    return nullptr;
}

}  // namespace

ExitKind ExitKindOf(std::uint8_t lead, std::uint8_t opcode) {
    const ExitRange* exit = FindExit(lead, opcode);
    return exit ? exit->Kind : ExitKind::None;
}

bool EndsProcedureTail(std::uint8_t lead, std::uint8_t opcode) {
    const ExitRange* exit = FindExit(lead, opcode);
    return exit && exit->InTail;
}

}  // namespace redere6
