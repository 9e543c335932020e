#pragma once

// The DOS header and stub, the PE signature, file header, optional header and section table,
// written into the first 0x1000 bytes of the file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TargetDescription.h"
#include "tests/support/TargetLayout.h"

namespace testsupport {

inline constexpr uint32_t kAlignment = 0x1000;  // both section and file alignment
inline constexpr uint32_t kSizeOfHeaders = 0x1000;

struct SectionHeader {
    SectionLayout placement;
    uint32_t characteristics = 0;
};

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct PeHeaderValues {
    uint32_t entryRva = 0;
    uint32_t sizeOfCode = 0;
    uint32_t sizeOfInitializedData = 0;
    uint32_t baseOfData = 0;
    uint32_t sizeOfImage = 0;
    std::array<DataDirectory, 16> directories{};
    std::vector<SectionHeader> sections;
};

namespace directory {
inline constexpr size_t Export = 0;
inline constexpr size_t Import = 1;
inline constexpr size_t Resource = 2;
inline constexpr size_t ImportAddressTable = 12;
}  // namespace directory

// Fills the header offsets of the layout.
void WritePeHeaders(std::vector<uint8_t>& file, const TargetSpec& spec, const PeHeaderValues& values,
                    TargetLayout& layout);

// The checksum of the optional header, computed as the Windows image loader does.
uint32_t PeChecksum(const std::vector<uint8_t>& file, uint32_t checksumOffset);

inline uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

}  // namespace testsupport
