// Writes seeds of the describers' fuzzer from the probe's range listings: every instruction of
// the one-byte listings and the first of each lead-byte opcode, behind the choice byte and the
// data-pool slots of the probe's own image.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/probe/HexBytes.h"
#include "tools/probe/ProbeImage.h"
#include "tools/probe/RangeListing.h"

namespace {

namespace fs = std::filesystem;

// Object Details at its most detailed, the datum kept.
constexpr std::uint8_t kChoice = 3 | 4;
// The slots the fuzzer reads from its input.
constexpr std::size_t kPoolSlots = 12;

std::vector<std::uint8_t> Seed(const std::vector<std::uint8_t>& instruction) {
    std::vector<std::uint8_t> seed{kChoice};
    const auto slots = probe::ProbePoolSlots();
    for (std::size_t i = 0; i < kPoolSlots; ++i) {
        const std::uint32_t value = i < slots.size() ? slots[i].Value : 0;
        for (int shift = 0; shift < 32; shift += 8) seed.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    seed.insert(seed.end(), instruction.begin(), instruction.end());
    return seed;
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-describer-seeds SEED_FOLDER\n");
        return 2;
    }
    try {
        fs::create_directories(argv[1]);
        for (int lead : {0x00, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
            for (int first = 0x00; first < 0x100; first += 0x40) {
                const probe::RangeStart range{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(first)};
                int previous = -1;
                int n = 0;
                for (const probe::RangeCase& c : probe::RangeCases(range)) {
                    if (lead != 0 && c.Opcode == previous) continue;
                    previous = c.Opcode;
                    const std::string name = probe::HexText(std::vector<std::uint8_t>{range.Lead}) +
                                             probe::HexText(std::vector<std::uint8_t>{range.First}) + "-" +
                                             std::to_string(++n);
                    Write(fs::path(argv[1]) / name, Seed(c.Bytes));
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-describer-seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
