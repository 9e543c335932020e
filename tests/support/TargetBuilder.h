#pragma once

// Writes VB6 standard EXEs (PE32) from a TargetSpec, laid out as the VB6 linker lays them
// out. The same description always gives the same bytes.
//
// A field that a reader must refuse is set either through TargetSpec::overrides before the
// build, or by patching the built bytes at the offsets of BuiltTarget::layout afterwards.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/TargetDescription.h"
#include "tests/support/TargetLayout.h"

namespace testsupport {

struct BuiltTarget {
    std::vector<uint8_t> bytes;
    TargetLayout layout;
    uint32_t imageBase = 0;

    // The image address of a file offset in the code section, where RVA equals offset.
    uint32_t AddressOf(uint32_t fileOffset) const { return imageBase + fileOffset; }

    uint8_t Byte(uint32_t offset) const;
    uint16_t Word(uint32_t offset) const;
    uint32_t Dword(uint32_t offset) const;

    void PatchByte(uint32_t offset, uint8_t value);
    void PatchWord(uint32_t offset, uint16_t value);
    void PatchDword(uint32_t offset, uint32_t value);

    void Save(const std::filesystem::path& path) const;
};

// Throws std::invalid_argument when the description names a start-up object it does not hold.
BuiltTarget BuildTarget(const TargetSpec& spec);

}  // namespace testsupport
