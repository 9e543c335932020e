#pragma once

// The synthetic P-code target of the describer benchmark: modules of random procedures of every
// used opcode row, whose FE and FF instructions get the operands of RealisticOperands.h, and the
// things their data-pool slots lead to, appended behind the built image.

#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/PcodeStream.h"
#include "bench/RealisticOperands.h"
#include "tests/support/TargetBuilder.h"

namespace redere6 {

inline constexpr std::uint8_t kSyntheticEndProc = 0x14;
inline constexpr std::size_t kSyntheticProcedureSize = 16u << 10;
inline constexpr std::size_t kSyntheticMethodsPerModule = 32;

// Every module's data pool: its two Declare stubs, then the entries of the appendix.
inline constexpr PoolSlots kSyntheticPoolSlots{
    .DeclareStubs = {0, 1}, .VectoredStub = 2, .ModuleStub = 3, .NativeStub = 4, .FirstName = 5, .Names = 4};
inline constexpr std::string_view kSyntheticMemberNames[] = {"Caption", "Refresh", "Item", "ListIndex"};

// What the pool entries after the Declare stubs lead to, appended behind the built image: a
// stub through the first import entry, a module procedure stub and a native-code thunk of the
// first procedure of Module1, and the member names in UTF-16.
struct SyntheticAppendix {
    static constexpr std::uint32_t kVectoredStub = 0x00, kModuleStub = 0x10, kNativeStub = 0x20, kNames = 0x40;
    static constexpr std::uint32_t kNameSpacing = 0x20;
    std::uint32_t Offset = 0;  // its file offset, where RVA equals file offset

    std::vector<std::uint32_t> PoolEntries(std::uint32_t imageBase) const {
        std::vector<std::uint32_t> entries = {imageBase + Offset + kVectoredStub, imageBase + Offset + kModuleStub,
                                              imageBase + Offset + kNativeStub};
        for (std::uint32_t k = 0; k < std::size(kSyntheticMemberNames); ++k)
            entries.push_back(imageBase + Offset + kNames + k * kNameSpacing);
        return entries;
    }

    std::vector<std::uint8_t> Bytes(std::uint32_t imageBase, const testsupport::TargetLayout& layout) const {
        std::vector<std::uint8_t> bytes(kNames + std::size(kSyntheticMemberNames) * kNameSpacing, 0);
        const auto dword = [&](std::uint32_t at, std::uint32_t value) {
            for (int k = 0; k < 4; ++k)
                bytes[at + static_cast<unsigned>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
        };
        const std::uint32_t descriptor = imageBase + layout.objects.front().procedureDescriptors.front();
        bytes[kVectoredStub] = 0xFF;
        bytes[kVectoredStub + 1] = 0x25;
        dword(kVectoredStub + 2, imageBase + layout.importAddressTable);
        bytes[kModuleStub] = 0xBA;
        dword(kModuleStub + 1, descriptor);
        bytes[kModuleStub + 5] = 0xB9;
        bytes[kModuleStub + 10] = 0xFF;
        bytes[kModuleStub + 11] = 0xE1;
        bytes[kNativeStub] = 0xB8;
        bytes[kNativeStub + 5] = 0x66;
        bytes[kNativeStub + 9] = 0xBA;
        dword(kNativeStub + 10, descriptor);
        bytes[kNativeStub + 14] = 0x68;
        bytes[kNativeStub + 19] = 0xC3;
        for (std::uint32_t k = 0; k < std::size(kSyntheticMemberNames); ++k) {
            std::uint32_t at = kNames + k * kNameSpacing;
            for (char c : kSyntheticMemberNames[k]) {
                bytes[at] = static_cast<std::uint8_t>(c);
                at += 2;
            }
        }
        return bytes;
    }
};

// A random instruction of a used row; an FE or FF instruction gets the operands it would have in
// a compiled program.
inline void AppendSyntheticInstruction(std::mt19937& random, std::vector<std::uint8_t>& code) {
    const std::size_t length = AppendRandomInstruction(random, code);
    const std::span<std::uint8_t> instruction = std::span(code).last(length);
    if (length < 2 || (instruction[0] != 0xFE && instruction[0] != 0xFF)) return;
    GiveRealisticOperands(instruction[0], instruction[1], instruction.subspan(2), kSyntheticPoolSlots, random);
}

// Modules of random procedures of about 16 KiB, each ending with EndProc, together about
// `pcodeBytes` of P-code; every module's data pool holds two Declare stubs, the stubs and member
// names of the appendix.
inline testsupport::BuiltTarget SyntheticPcodeTarget(std::size_t pcodeBytes) {
    testsupport::TargetSpec target;
    target.exeName = "Described";
    target.title = "Described Target";
    target.projectName = "DescribedProject";
    std::mt19937 random(6);
    std::size_t made = 0;
    for (int module = 1; made < pcodeBytes; ++module) {
        testsupport::ObjectSpec object{.name = "Module" + std::to_string(module),
                                       .typeFlags = testsupport::objecttype::Module,
                                       .declares = {{"kernel32", "GetTickCount"}, {"user32", "MessageBeep"}},
                                       .extraPoolEntries = SyntheticAppendix{}.PoolEntries(0)};
        for (std::size_t k = 1; k <= kSyntheticMethodsPerModule && made < pcodeBytes; ++k) {
            std::vector<std::uint8_t> code;
            while (code.size() < kSyntheticProcedureSize) AppendSyntheticInstruction(random, code);
            code.push_back(kSyntheticEndProc);
            made += code.size();
            object.methods.push_back({"Method" + std::to_string(k), std::move(code)});
        }
        target.objects.push_back(std::move(object));
    }
    target.startup = testsupport::StartupSpec::SubMain("Module1");
    // The appendix's address is known once the image is laid out; the entries pointing at it take
    // no more room than the placeholders, so the second build lays it out alike.
    const testsupport::BuiltTarget draft = testsupport::BuildTarget(target);
    const SyntheticAppendix appendix{.Offset =
                                         static_cast<std::uint32_t>((draft.bytes.size() + 15) & ~std::size_t{15})};
    for (testsupport::ObjectSpec& object : target.objects)
        object.extraPoolEntries = appendix.PoolEntries(draft.imageBase);
    testsupport::BuiltTarget built = testsupport::BuildTarget(target);
    built.bytes.resize(appendix.Offset, 0);
    const std::vector<std::uint8_t> tail = appendix.Bytes(built.imageBase, built.layout);
    built.bytes.insert(built.bytes.end(), tail.begin(), tail.end());
    return built;
}

}  // namespace redere6
