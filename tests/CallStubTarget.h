#pragma once

// A target whose pool slot points to an external call's stub, with the three stubs the calls
// recognise: the vectored jump, the module procedure and the Declare.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "tests/DescriberCases.h"

namespace pcodetest {

inline constexpr std::size_t kCallStub = 0x400;

// The module procedure stub naming its descriptor at 0x480 and the Declare stub naming its record at
// 0x520, as the builders below write them.
inline const Bytes kModuleProcedureStub{0xBA, 0x80, 0x04, 0x40, 0x00, 0xB9, 1, 2, 3, 4, 0xFF, 0xE1};
inline const Bytes kDeclareStub{0xA1, 1, 2, 3, 4, 0x0B, 0xC0, 0x74, 0x02, 0xFF, 0xE0, 0x68, 0x20, 0x05, 0x40, 0x00};

// The slot given points to the stub at 0x400. The module "modMain" has its ObjectInfo at 0x600; the
// import-table entry at 0x700 is the run-time import rtcMsgBox's when it holds 0x660010, as an
// unbound image's entry holds the place of its routine's name.
struct CallStubTarget : PoolTarget {
    std::string declared;

    CallStubTarget(std::size_t slot, std::string declaredRoutine) : declared(std::move(declaredRoutine)) {
        Slot(slot, kImageBase + kCallStub);
        ctx.Model.Modules.push_back({"modMain", 0x600, 0});
    }

    // FF 25, the import-table entry at 0x700 that holds the routine's value.
    void VectoredCall(std::uint32_t routine) {
        Put(kCallStub, {0xFF, 0x25});
        PutDWord(kCallStub + 2, kImageBase + 0x700);
        PutDWord(0x700, routine);
        if (routine == 0x660010) ctx.Pcode.ImportSlots = {{""}, {{kImageBase + 0x700, {0, "rtcMsgBox"}}}};
    }
    // BA, the descriptor at 0x480, B9, 4 bytes, FF E1; the descriptor names the ObjectInfo and a
    // code length of 0x40.
    void ModuleProcedureStub(std::uint32_t info) {
        Put(kCallStub, kModuleProcedureStub);
        PutDWord(0x480, info);
        PutDWord(0x488, 0x40);
    }
    // A1, 4 bytes, 0B C0 74 02, FF E0, 68, the Declare record at 0x520 naming "user32" and the
    // declared routine.
    void DeclareStub() {
        Put(kCallStub, kDeclareStub);
        PutDWord(0x520, kImageBase + 0x540);
        PutDWord(0x524, kImageBase + 0x550);
        PutAnsi(0x540, "user32");
        PutAnsi(0x550, declared);
    }
};

}  // namespace pcodetest
