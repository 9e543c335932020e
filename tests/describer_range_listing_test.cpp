// The range listings of the probe: every opcode of a describer's range under fixed operand
// patterns, byte for byte against tests/data/describer/range-*.out (scripts/rebase-golden
// rewrites them with `redere6-probe describe-range`), and the image they are described against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pcode/DataPool.h"
#include "pcode/GuidText.h"
#include "pcode/ImportSlotNames.h"
#include "pcode/ObjectNames.h"
#include "target/model/Cursor.h"
#include "tests/PcodeTestContext.h"
#include "tests/ProbeRun.h"
#include "tools/probe/DescribeCall.h"
#include "tools/probe/HexBytes.h"
#include "tools/probe/ProbeImage.h"
#include "tools/probe/RangeListing.h"
#include "vocabulary/ClassOfGuid.h"

namespace {

namespace fs = std::filesystem;

// One golden file under tests/data/describer, with its lead and first opcode as the two-digit hex
// texts that ParseRangeStart takes.
struct ListingFile {
    const char* Name;
    const char* Lead;
    const char* First;
};

// Six leads (00 for no lead, then FB to FF) times four ranges of 40 opcodes each.
constexpr ListingFile kListings[] = {
    {"range-00-3F.out", "00", "00"},    {"range-40-7F.out", "00", "40"},    {"range-80-BF.out", "00", "80"},
    {"range-C0-FF.out", "00", "C0"},    {"range-FB-00-3F.out", "FB", "00"}, {"range-FB-40-7F.out", "FB", "40"},
    {"range-FB-80-BF.out", "FB", "80"}, {"range-FB-C0-FF.out", "FB", "C0"}, {"range-FC-00-3F.out", "FC", "00"},
    {"range-FC-40-7F.out", "FC", "40"}, {"range-FC-80-BF.out", "FC", "80"}, {"range-FC-C0-FF.out", "FC", "C0"},
    {"range-FD-00-3F.out", "FD", "00"}, {"range-FD-40-7F.out", "FD", "40"}, {"range-FD-80-BF.out", "FD", "80"},
    {"range-FD-C0-FF.out", "FD", "C0"}, {"range-FE-00-3F.out", "FE", "00"}, {"range-FE-40-7F.out", "FE", "40"},
    {"range-FE-80-BF.out", "FE", "80"}, {"range-FE-C0-FF.out", "FE", "C0"}, {"range-FF-00-3F.out", "FF", "00"},
    {"range-FF-40-7F.out", "FF", "40"}, {"range-FF-80-BF.out", "FF", "80"}, {"range-FF-C0-FF.out", "FF", "C0"},
};

// Binary mode keeps the CR LF endings as they are, so the comparison is byte for byte.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path ListingPath(const ListingFile& listing) {
    return fs::path(REDERE6_TEST_DATA_DIR) / "describer" / listing.Name;
}

// All the starts in kListings are ones that ParseRangeStart accepts, as
// RangeStartsAreALeadAndAMultipleOf40 shows for their forms.
probe::RangeStart RangeOf(const ListingFile& listing) { return *probe::ParseRangeStart(listing.Lead, listing.First); }

// The text from the head line ("## ") of the opcode block that holds `at` to the next head line.
std::string BlockAround(const std::string& text, std::size_t at) {
    // Searches backward from at, clamped to the text's end, so a difference past the end of the
    // shorter text still finds its last block. When no head line exists before at, the block
    // starts at 0, and head+1 skips the newline.
    const std::size_t head = text.rfind("\n## ", std::min(at, text.size()));
    const std::size_t start = head == std::string::npos ? 0 : head + 1;
    // Starting the search at start+1 skips the block's own head, so the next head ends the block.
    // With no next head, the block runs to the end.
    const std::size_t end = text.find("\n## ", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(RangeListings, EachListingMatchesItsOutFile) {
    for (const ListingFile& listing : kListings) {
        SCOPED_TRACE(listing.Name);
        const std::string expected = ReadFile(ListingPath(listing));
        const std::string actual = probe::RangeListing(RangeOf(listing));
        if (actual == expected) continue;
        // The four-iterator mismatch stops at the shorter text, so texts of different lengths are
        // compared safely.
        const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
        const auto at = static_cast<std::size_t>(differ.first - actual.begin());
        ADD_FAILURE() << "first difference in\n expected:\n"
                      << BlockAround(expected, at) << "\n actual:\n"
                      << BlockAround(actual, at);
    }
}

// The probe program must print exactly the same text as the in-process listing. A first opcode of
// 20 is rejected with a usage line.
TEST(RangeListings, TheProbeWritesTheListings) {
    for (const ListingFile& listing : kListings)
        EXPECT_TRUE(probetest::RunProbe(std::string("describe-range ") + listing.Lead + " " + listing.First) ==
                    ReadFile(ListingPath(listing)))
            << listing.Name;
    EXPECT_EQ(probetest::RunProbe("describe-range 00 20").rfind("usage:", 0), 0u)
        << "a range starts at a multiple of 40";
}

// The lead is 00 or FB to FF, and the first opcode is a multiple of 40. Each is exactly two hex
// digits; lower case is accepted, and a trailing space or a single digit is rejected.
TEST(RangeListings, RangeStartsAreALeadAndAMultipleOf40) {
    struct Case {
        const char* Lead;
        const char* First;
        std::optional<std::pair<int, int>> Range;
    };
    const Case cases[] = {
        {"00", "00", std::pair{0x00, 0x00}}, {"00", "C0", std::pair{0x00, 0xC0}}, {"FB", "40", std::pair{0xFB, 0x40}},
        {"ff", "80", std::pair{0xFF, 0x80}}, {"FA", "00", std::nullopt},          {"01", "00", std::nullopt},
        {"00", "3F", std::nullopt},          {"00", "0", std::nullopt},           {"FE", "C0 ", std::nullopt},
        {"0", "00", std::nullopt},           {"GG", "00", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto range = probe::ParseRangeStart(c.Lead, c.First);
        const auto got = range ? std::optional(std::pair<int, int>{range->Lead, range->First}) : std::nullopt;
        EXPECT_EQ(got, c.Range) << c.Lead << " " << c.First;
    }
}

// The one-byte range C0 ends at FA, since FB and above are leads, while a lead range runs through
// FF. Cases of one opcode must differ in their bytes.
TEST(RangeListings, OneByteRangesStopBeforeTheLeadBytesAndIdenticalInstructionsAreListedOnce) {
    const auto last = probe::RangeCases({0x00, 0xC0});
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.front().Opcode, 0xC0);
    EXPECT_EQ(last.back().Opcode, 0xFA);
    const auto lead = probe::RangeCases({0xFF, 0xC0});
    EXPECT_EQ(lead.back().Opcode, 0xFF);
    EXPECT_EQ(lead.back().Bytes.front(), 0xFF) << "a lead-byte instruction starts with its lead";

    for (const auto& cases : {probe::RangeCases({0x00, 0x00}), probe::RangeCases({0xFE, 0x80})})
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Compares only within a run of consecutive cases with the same opcode, so it relies
            // on each opcode's cases being adjacent.
            for (std::size_t k = i + 1; k < cases.size() && cases[k].Opcode == cases[i].Opcode; ++k) {
                EXPECT_NE(cases[k].Bytes, cases[i].Bytes) << probe::HexText(cases[k].Bytes);
            }
        }
}

// Each instruction of the listings, and of the first range of each lead byte, at options 1, 2
// and 3. Describing reads no option, so one description serves the three.
TEST(RangeListings, OptionsOneAndTwoListWhatOptionThreeListsLess) {
    std::vector<probe::RangeStart> ranges;
    for (const ListingFile& listing : kListings) ranges.push_back(RangeOf(listing));
    // The uint8_t counter wraps from FF to 0, which ends the loop after FF.
    for (std::uint8_t lead = 0xFB; lead != 0; ++lead) ranges.push_back({lead, 0x00});
    for (const probe::RangeStart range : ranges) {
        for (const probe::RangeCase& c : probe::RangeCases(range)) {
            SCOPED_TRACE(probe::HexText(c.Bytes));
            const auto [one, two, three] = probe::DetailsAtEachOption(c.Bytes, probe::kListingOffset);
            ASSERT_GE(three.size(), 3u);
            // Option 1 is the first two lines at option 3. Option 2 is option 3 without the
            // trailing empty line of a lead-byte instruction.
            EXPECT_EQ(one, std::vector<std::string>(three.begin(), three.begin() + 2));
            const bool setApart = range.Lead != 0;
            EXPECT_EQ(three.back().empty(), setApart) << "a lead-byte instruction ends with an empty line";
            EXPECT_EQ(two, std::vector<std::string>(three.begin(), three.end() - (setApart ? 1 : 0)));
        }
    }
}

// The image's slots reach what the listings' preamble says they reach.
TEST(ProbeImage, PoolSlotsReachWhatTheyAreSaidToHold) {
    // An image with no code, to check only its pool and the data the slots reach.
    pcodetest::PcodeRun run(probe::ProbeImage({}));
    probe::SetProbeModel(run.ctx);
    redere6::PcodeContext pcode = run.Pcode();
    // Slot n lies 4·n bytes into the data pool.
    const auto slot = [&](std::uint32_t index) { return redere6::ReadDataPoolSlot(pcode, 4 * index); };
    const auto read = [&](std::uint32_t address) { return redere6::Cursor(pcode.File, pcode.OffsetOf(address)); };
    const auto slots = probe::ProbePoolSlots();
    for (std::uint32_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slot(i), slots[i].Value) << i;
    EXPECT_EQ(slot(9), 0u);
    EXPECT_EQ(redere6::ReadUnicodeStringAt(pcode, slot(1)), "Hello");
    EXPECT_EQ(redere6::ReadUnicodeStringAt(pcode, slot(2)), "One\r\nTwo");

    // Slot 3 reaches bytes whose dword at offset 2 is the import entry named rtcMsgBox.
    auto vectored = read(slot(3));
    EXPECT_EQ(vectored.ReadByte(), 0xFF);
    vectored.ReadByte();
    const std::uint32_t entry = vectored.ReadDWord();
    EXPECT_EQ(redere6::ImportSlotName(pcode.State, entry), "rtcMsgBox");
    EXPECT_TRUE(vectored.Ok() && read(entry).Ok());

    auto moduleStub = read(slot(4));
    EXPECT_EQ(moduleStub.ReadByte(), 0xBA);
    auto descriptor = read(moduleStub.ReadDWord());
    EXPECT_EQ(moduleStub.ReadByte(), 0xB9);
    moduleStub.Skip(4);
    EXPECT_EQ(moduleStub.ReadWord(), 0xE1FF);
    // The descriptor holds an address, and subtracting the image base turns it into the
    // object-info offset named modCalls.
    EXPECT_EQ(redere6::ObjectNameByInfo(pcode.Model, descriptor.ReadDWord() - probe::kImageBase), "modCalls");
    EXPECT_TRUE(moduleStub.Ok() && descriptor.Ok());

    auto declareStub = read(slot(5));
    EXPECT_EQ(declareStub.ReadByte(), 0xA1);
    declareStub.Skip(4);
    EXPECT_EQ(declareStub.ReadDWord(), 0x0274C00Bu);
    EXPECT_EQ(declareStub.ReadWord(), 0xE0FF);
    EXPECT_EQ(declareStub.ReadByte(), 0x68);
    auto record = read(declareStub.ReadDWord());
    auto library = read(record.ReadDWord());
    auto routine = read(record.ReadDWord());
    EXPECT_EQ(library.ReadAnsiZ(), "user32");
    EXPECT_EQ(routine.ReadAnsiZ(), "MessageBoxA");
    EXPECT_TRUE(declareStub.Ok() && record.Ok() && library.Ok() && routine.Ok());

    EXPECT_EQ(redere6::ObjectNameByAddress(pcode.Model, slot(6)), "frmMain");

    redere6::FileOffset guid = pcode.OffsetOf(slot(7));
    const std::string guidText = redere6::FormatGuid(pcode, guid);
    EXPECT_EQ(guidText, "33AD4ED9-6699-11CF-B70C00AA0060D393");
    // The GUID's text resolves to the class Label.
    EXPECT_EQ(redere6::ClassNameOfGuid(pcode.File, guidText, guid, {}, pcode.Model), "Label");

    // Slot 8 lies below the image base, so reading a string there must set ReadOutside, which was
    // clear until then.
    EXPECT_LT(slot(8), probe::kImageBase);
    EXPECT_FALSE(pcode.ReadOutside);
    redere6::ReadUnicodeStringAt(pcode, slot(8));
    EXPECT_TRUE(pcode.ReadOutside) << "the address below the image base lies in no file";
}

}  // namespace
