// Member names read at target addresses: they end at their terminator, at the file's end or at
// 64 KiB, and only an address the file does not hold is a failed read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pcode/DataPool.h"
#include "pcode/TargetNames.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

constexpr std::uint32_t kImageBase = 0x400000;

// A file of `size` bytes of 'A' (each unit "AA", read as U+4141) with the bytes `tail` at its end.
struct NameFile : pcodetest::PcodeRun {
    NameFile(std::size_t size, const std::vector<std::uint8_t>& tail) {
        std::vector<std::uint8_t> bytes(size, 'A');
        std::copy(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size()));
        Load(bytes);
        ctx.Model.ImageBase = kImageBase;
    }
};

struct Read {
    std::string Name;
    bool Outside;
};

Read ReadAt(NameFile& file, std::uint32_t address) {
    PcodeContext pcode = file.Pcode();
    std::string name = ReadTargetName(pcode, address);
    return {std::move(name), pcode.ReadOutside};
}

TEST(TargetNames, ANameEndsAtItsTerminatorOrTheFilesEnd) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> tail;  // the file's last bytes; the name starts at the tail
        std::string name;
    };
    const Case cases[] = {
        {"a terminated name", {'O', 0, 'K', 0, 0, 0, 'X', 0}, "OK"},
        {"an empty name", {0, 0, 'X', 0}, ""},
        {"a name running to the file's end", {'E', 0, 'n', 0, 'd', 0}, "End"},
        {"a last odd byte is dropped", {'O', 0, 'd', 0, 'd'}, "Od"},
        {"a single byte left", {'Z'}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameFile file(0x100, c.tail);
        const Read read = ReadAt(file, kImageBase + 0x100 - static_cast<std::uint32_t>(c.tail.size()));
        EXPECT_EQ(read.Name, c.name);
        EXPECT_FALSE(read.Outside);
    }
}

// A name read again, from the same or another address, is that address's own name, however the
// reads alternate.
TEST(TargetNames, ANameReadAgainIsTheNameAtItsAddress) {
    NameFile file(0x100, {'O', 0, 'K', 0, 0, 0, 'N', 0, 'O', 0, 0, 0});
    const std::uint32_t ok = kImageBase + 0x100 - 12;
    const std::uint32_t no = ok + 6;
    const std::pair<std::uint32_t, const char*> reads[] = {{ok, "OK"}, {ok, "OK"}, {no, "NO"},
                                                           {ok, "OK"}, {no, "NO"}, {no, "NO"}};
    for (const auto& [address, name] : reads) {
        const Read read = ReadAt(file, address);
        EXPECT_EQ(read.Name, name);
        EXPECT_FALSE(read.Outside);
    }
    const Read outside = ReadAt(file, kImageBase + 0x100);
    EXPECT_EQ(outside.Name, "");
    EXPECT_TRUE(outside.Outside);
}

TEST(TargetNames, ANameStopsAt64KiB) {
    const std::uint32_t cap = kMaxTargetNameBytes / 2;
    NameFile file(2 * kMaxTargetNameBytes, {});
    PcodeContext pcode = file.Pcode();
    const std::string name = ReadUnicodeStringAt(pcode, kImageBase + 4);
    EXPECT_FALSE(pcode.ReadOutside);
    // Each unit U+4141 is one unmappable character of the code page.
    EXPECT_EQ(name, std::string(cap, '?'));
}

TEST(TargetNames, AnAddressTheFileDoesNotHoldIsAFailedRead) {
    const std::uint32_t cases[] = {0, 0x1000, kImageBase - 1, kImageBase + 0x100, kImageBase + 0x20000, 0xFFFFFFFF};
    for (const std::uint32_t address : cases) {
        SCOPED_TRACE(address);
        NameFile file(0x100, {'O', 0, 0, 0});
        const Read read = ReadAt(file, address);
        EXPECT_EQ(read.Name, "");
        EXPECT_TRUE(read.Outside);
    }
}

}  // namespace
