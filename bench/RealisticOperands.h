#pragma once

// Operands that a compiler would give the FE and FF instructions which follow their data pool or
// decode a value: a pool index that leads to what the describer follows there (a call stub of a
// shape the opcode accepts, a member name), and a date that fits its text. Random bytes would
// send nearly every one of them down the failure path and leave its description unmeasured.

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>

namespace redere6 {

// What an operand of an instruction must lead to.
enum class OperandKind {
    DeclareStub,   // pool index of a Declare stub (A1 ... 68)
    VectoredStub,  // pool index of a stub FF 25 through an import entry
    ModuleStub,    // pool index of a module procedure stub (BA ... FF E1)
    NativeStub,    // pool index of a native-code thunk (B8 ... C3)
    MemberName,    // pool index of a UTF-16 member name
    PoolAddress,   // pool index of a slot holding an image address, which the describer only shows
    Date,          // eight bytes: a date within the years 1900 to 2100
};

struct RealisticOperand {
    std::uint8_t Lead, Opcode;
    std::uint8_t At;  // the operand's first byte, counted from the first operand byte
    OperandKind Kind;
};

inline constexpr RealisticOperand kRealisticOperands[] = {
    {0xFE, 0x20, 0, OperandKind::ModuleStub},   {0xFE, 0x21, 0, OperandKind::DeclareStub},
    {0xFE, 0x22, 0, OperandKind::DeclareStub},  {0xFE, 0x23, 0, OperandKind::VectoredStub},
    {0xFE, 0x24, 0, OperandKind::VectoredStub}, {0xFE, 0x25, 0, OperandKind::ModuleStub},
    {0xFE, 0x27, 0, OperandKind::DeclareStub},  {0xFE, 0x28, 0, OperandKind::DeclareStub},
    {0xFE, 0x29, 0, OperandKind::DeclareStub},  {0xFE, 0x2A, 0, OperandKind::ModuleStub},
    {0xFE, 0x2C, 0, OperandKind::VectoredStub}, {0xFE, 0x2D, 2, OperandKind::ModuleStub},
    {0xFE, 0x4F, 0, OperandKind::VectoredStub}, {0xFE, 0x60, 0, OperandKind::PoolAddress},
    {0xFE, 0x88, 2, OperandKind::PoolAddress},  {0xFE, 0x8B, 2, OperandKind::PoolAddress},
    {0xFE, 0x8D, 0, OperandKind::PoolAddress},  {0xFE, 0x98, 0, OperandKind::MemberName},
    {0xFE, 0x99, 2, OperandKind::MemberName},   {0xFE, 0x9A, 2, OperandKind::MemberName},
    {0xFE, 0x9B, 0, OperandKind::MemberName},   {0xFE, 0x9C, 0, OperandKind::MemberName},
    {0xFE, 0x9D, 0, OperandKind::MemberName},   {0xFE, 0xBF, 0, OperandKind::MemberName},
    {0xFE, 0xC5, 2, OperandKind::Date},         {0xFE, 0xC6, 2, OperandKind::MemberName},
    {0xFE, 0xF5, 0, OperandKind::PoolAddress},  {0xFE, 0xF6, 2, OperandKind::PoolAddress},
    {0xFF, 0x0D, 0, OperandKind::PoolAddress},  {0xFF, 0x0E, 0, OperandKind::PoolAddress},
    {0xFF, 0x0F, 0, OperandKind::PoolAddress},  {0xFF, 0x10, 0, OperandKind::PoolAddress},
    {0xFF, 0x16, 0, OperandKind::PoolAddress},  {0xFF, 0x17, 0, OperandKind::PoolAddress},
    {0xFF, 0x18, 0, OperandKind::PoolAddress},  {0xFF, 0x19, 0, OperandKind::PoolAddress},
    {0xFF, 0x1E, 0, OperandKind::NativeStub},   {0xFF, 0x2A, 0, OperandKind::PoolAddress},
    {0xFF, 0x3D, 2, OperandKind::MemberName},   {0xFF, 0x3E, 2, OperandKind::MemberName},
    {0xFF, 0x41, 2, OperandKind::MemberName},   {0xFF, 0x42, 2, OperandKind::MemberName},
    {0xFF, 0x43, 0, OperandKind::MemberName},   {0xFF, 0x44, 0, OperandKind::MemberName},
};

// The data-pool slots of an object, by what they lead to.
struct PoolSlots {
    std::uint16_t DeclareStubs[2];
    std::uint16_t VectoredStub, ModuleStub, NativeStub;
    std::uint16_t FirstName, Names;
};

// Gives the operand bytes of one instruction (`operands`, its bytes after the opcode) what its
// row of kRealisticOperands asks for; other instructions keep their bytes.
inline void GiveRealisticOperands(std::uint8_t lead, std::uint8_t opcode, std::span<std::uint8_t> operands,
                                  const PoolSlots& slots, std::mt19937& random) {
    for (const RealisticOperand& operand : kRealisticOperands) {
        if (operand.Lead != lead || operand.Opcode != opcode) continue;
        const auto word = [&](std::uint16_t value) {
            operands[operand.At] = static_cast<std::uint8_t>(value);
            operands[operand.At + 1u] = static_cast<std::uint8_t>(value >> 8);
        };
        switch (operand.Kind) {
            case OperandKind::DeclareStub: word(slots.DeclareStubs[random() % 2]); break;
            case OperandKind::VectoredStub: word(slots.VectoredStub); break;
            case OperandKind::ModuleStub: word(slots.ModuleStub); break;
            case OperandKind::NativeStub: word(slots.NativeStub); break;
            case OperandKind::MemberName:
            case OperandKind::PoolAddress:
                word(static_cast<std::uint16_t>(slots.FirstName + random() % slots.Names));
                break;
            case OperandKind::Date: {
                const double days =
                    1.0 + static_cast<double>(random() % 73000) + static_cast<double>(random() % 96) / 96.0;
                std::array<std::uint8_t, sizeof days> bytes;
                std::memcpy(bytes.data(), &days, sizeof days);
                std::memcpy(&operands[operand.At], bytes.data(), bytes.size());
                break;
            }
        }
    }
}

}  // namespace redere6
