/*
 * Checks the lookups describers use to name operands. These cover data pool slots reached through
 * the ObjectInfo's pool address, wide strings converted to the target's code page, and object
 * names by ObjectInfo offset, by address or through the object descriptor table. They also cover
 * import names from a prebuilt slot index, and number and label text. Each fixture lays out its
 * structures as little-endian dwords in a zeroed byte image, with addresses given as image base
 * plus file offset. Failed reads set ReadOutside instead of throwing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <string>
#include <vector>

#include "pcode/DataPool.h"
#include "pcode/ImportSlotNames.h"
#include "pcode/InvalidCodeFlow.h"
#include "pcode/ObjectNames.h"
#include "platform/store/FileStore.h"
#include "target/model/NumberText.h"
#include "target/output/SourceDatumSink.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

constexpr std::uint32_t kImageBase = 0x400000;

// Stores value little-endian at at; the caller keeps at + 3 inside bytes.
void PutDWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// An ObjectInfo at 0x100 whose data pool lies at 0x200: slot 0 points to a wide text ("Hi") at
// 0x300, slot 1 holds 0, slot 2 an address below the image base.
struct PoolTarget : pcodetest::PcodeRun {
    // The dword at ObjectInfo + 0x34 holds the pool address. Image base + 0x200 maps to file
    // offset 0x200, because every address here is image base plus file offset.
    explicit PoolTarget(const std::vector<std::uint8_t>& text = {'H', 0, 'i', 0}) {
        std::vector<std::uint8_t> bytes(0x400, 0);
        PutDWord(bytes, 0x100 + 0x34, kImageBase + 0x200);
        PutDWord(bytes, 0x200, kImageBase + 0x300);
        PutDWord(bytes, 0x208, 0x10);
        std::copy(text.begin(), text.end(), bytes.begin() + 0x300);
        Load(bytes);
        ctx.Model.ImageBase = kImageBase;
        ctx.ObjectInfoOffset = 0x100;
    }
};

TEST(PcodeOperandServices, DataPoolSlotsAreReadThroughTheObjectInfo) {
    PoolTarget t;
    PcodeContext pcode = t.Pcode();
    // Slots are picked by byte offset into the pool: 0, 4 and 8 are the three slots.
    EXPECT_EQ(ReadDataPoolSlot(pcode, 0), kImageBase + 0x300);
    EXPECT_EQ(pcode.State.LastReadValue, kImageBase + 0x300);
    EXPECT_EQ(DataPoolSlotFileOffset(pcode, 0), 0x300);
    EXPECT_EQ(DataPoolSlotFileOffset(pcode, 4), 0) << "a slot holding 0 gives 0, not minus the image base";
    EXPECT_EQ(pcode.State.LastReadValue, 0);
    EXPECT_EQ(ReadUnicodeStringAt(pcode, kImageBase + 0x300), "Hi");
    EXPECT_FALSE(pcode.ReadOutside);
}

TEST(PcodeOperandServices, AWideStringComesBackInTheTargetsCodePage) {
    // "Да" then U+4E00, whose low byte is zero: the text ends only at the zero unit.
    PoolTarget t({0x14, 0x04, 0x30, 0x04, 0x00, 0x4E, 0x00, 0x00});
    PcodeContext pcode = t.Pcode();
    // The code page is changed after Pcode() was taken, so the conversion must read the model's
    // code page at each call.
    t.ctx.Model.CodePage = 1251;
    // In 1251, Д and а become C4 and E0; U+4E00 has no 1251 character and becomes '?'.
    EXPECT_EQ(ReadUnicodeStringAt(pcode, kImageBase + 0x300), "\xC4\xE0?");
    t.ctx.Model.CodePage = 936;
    // In 936, each of the three characters becomes two bytes: A7A5, A7D1 and D2BB.
    EXPECT_EQ(ReadUnicodeStringAt(pcode, kImageBase + 0x300), "\xA7\xA5\xA7\xD1\xD2\xBB");
}

TEST(PcodeOperandServices, AnAddressBelowTheImageBaseIsAFailedRead) {
    PoolTarget t;
    PcodeContext pcode = t.Pcode();
    // Slot 8 holds 0x10, which lies below the image base, so reading a string there fails.
    ReadUnicodeStringAt(pcode, ReadDataPoolSlot(pcode, 8));
    EXPECT_TRUE(pcode.ReadOutside);

    PoolTarget noPool;
    noPool.ctx.ObjectInfoOffset = 0x380;  // its pool address reads 0
    PcodeContext noPoolContext = noPool.Pcode();
    EXPECT_EQ(ReadDataPoolSlot(noPoolContext, 0), 0u);
    EXPECT_TRUE(noPoolContext.ReadOutside);

    PoolTarget pastTheEnd;
    pastTheEnd.ctx.ObjectInfoOffset = 0x3D0;  // its pool address field lies past the file's end
    PcodeContext pastTheEndContext = pastTheEnd.Pcode();
    ReadDataPoolSlot(pastTheEndContext, 0);
    EXPECT_TRUE(pastTheEndContext.ReadOutside);
}

// Form2 and Module1 share info 0x700, so the two lookups must visit the lists in different orders
// to give different names.
TEST(PcodeOperandServices, ObjectNamesSearchTheirListsInTheirOwnOrder) {
    pcodetest::PcodeRun run;
    ProjectModel& m = run.ctx.Model;
    m.ImageBase = kImageBase;
    m.Forms = {{"Form1", 0x400, ObjectType::Form}, {"Form2", 0x700, ObjectType::Form}};
    m.Modules = {{"Module1", 0x700, ObjectType::StandardModule}};
    EXPECT_EQ(ObjectNameByInfo(run.ctx.Model, 0x700), "Module1") << "object by object, form entry then module entry";
    EXPECT_EQ(ObjectNameByAddress(run.ctx.Model, kImageBase + 0x700), "Form2") << "every form before the modules";
    EXPECT_EQ(ObjectNameByInfo(run.ctx.Model, 0x400), "Form1");
    // An unmatched info gives "", while an unmatched address gives "(Unknown)".
    EXPECT_EQ(ObjectNameByInfo(run.ctx.Model, 0x999), "");
    EXPECT_EQ(ObjectNameByInfo(run.ctx.Model, 0), "");
    EXPECT_EQ(ObjectNameByAddress(run.ctx.Model, kImageBase + 0x999), "(Unknown)");
    EXPECT_EQ(ObjectNameByAddress(run.ctx.Model, 0x700), "(Unknown)") << "below the image base";
}

// Descriptors sit 0x30 bytes apart from 0x40; each holds the object's address in its first dword
// and its name's address at +24.
TEST(PcodeOperandServices, ObjectNameFromTableFollowsTheMatchingDescriptor) {
    std::vector<std::uint8_t> bytes(0x200, 0);
    PutDWord(bytes, 0x40, kImageBase + 0x111);
    PutDWord(bytes, 0x40 + 24, kImageBase + 0x180);
    PutDWord(bytes, 0x70, kImageBase + 0x222);
    PutDWord(bytes, 0x70 + 24, kImageBase + 0x190);
    PutDWord(bytes, 0xA0, kImageBase + 0x333);  // a third descriptor, its name below the image base
    PutDWord(bytes, 0xA0 + 24, 0x10);
    const std::string name = "Module1";
    std::copy(name.begin(), name.end(), bytes.begin() + 0x190);
    pcodetest::PcodeRun run(bytes);
    run.ctx.Model.ImageBase = kImageBase;
    run.ctx.Model.Map.ObjectArrayOffset = 0x40;
    run.ctx.Model.Map.ObjectCount = 2;
    PcodeContext pcode = run.Pcode();
    EXPECT_EQ(ObjectNameFromTable(pcode, kImageBase + 0x222), "Module1");
    // With ObjectCount 2 the third descriptor is never read, so no read falls outside.
    EXPECT_EQ(ObjectNameFromTable(pcode, kImageBase + 0x333), "");
    EXPECT_FALSE(pcode.ReadOutside);
    run.ctx.Model.Map.ObjectCount = 3;
    // Counting three descriptors, the match's name address 0x10 lies below the image base, giving
    // "" and ReadOutside.
    EXPECT_EQ(ObjectNameFromTable(pcode, kImageBase + 0x333), "");
    EXPECT_TRUE(pcode.ReadOutside);
}

// Each import is named by the address of its import-address-table entry, whatever the entry holds
// (the values below are alike on purpose) and whichever record holds the run-time library.
TEST(PcodeOperandServices, ImportsAreNamedByTheirEntryInEveryRecord) {
    // An entry's address is the image base plus its last field. Names imported from other
    // libraries get the lowercased library name, without ".dll", as a prefix, and a nameless entry
    // gets "#" plus its ordinal. msvbvm60 entries take no prefix, and those imported by ordinal
    // are named from the run-time's exports; an MSVBVM50 entry keeps its prefix. Three entries
    // share 0x200C, and one name is expected for that address.
    pcodetest::PcodeRun run;
    PeModel& pe = run.ctx.Model.Pe;
    pe.Optional.ImageBase = 0x400000;
    pe.Imports = {
        {.DllName = "USER32.dll", .Functions = {{"CallWindowProcA", 30, 7, 0x1000}, {"", 12, 7, 0x1004}}},
        {.DllName = "msvbvm60.DLL",
         .Functions = {{"", 631, 7, 0x2000},
                       {"", 5, 7, 0x2004},
                       {"__vbaFreeStr", 1234, 7, 0x2008},  // imported by name: its Ordinal is a hint
                       {"", 100, 7, 0x200C},
                       {"", 101, 7, 0x200C},
                       {"", 7, 7, 0x200C}}},
        {.DllName = "", .Functions = {{"Lost", 1, 7, 0x3000}}},  // its library's name was left out
        {.DllName = "MSVBVM50.DLL", .Functions = {{"rtcBeep", 1, 7, 0x3004}}},
        {.DllName = "comctl32", .Functions = {{"InitCommonControls", 1, 7, 0x3008}}},
    };
    const std::vector<std::pair<std::uint32_t, std::string>> cases{
        {0x401000, "user32_CallWindowProcA"},
        {0x401004, "user32_#12"},
        {0x402000, "rtcMidCharBstr"},
        {0x402004, ""},  // the run time exports nothing of that ordinal
        {0x402008, "__vbaFreeStr"},
        {0x40200C, "VBDllUnRegisterServer"},
        {0x403000, ""},
        {0x403004, "msvbvm50_rtcBeep"},
        {0x403008, "comctl32_InitCommonControls"},
        {0x402001, ""},
        {7, ""},
    };
    IndexImportSlots(run.ctx.Pcode, pe);
    // Named from the index alone: the imports are not searched again at each call.
    pe.Imports.clear();
    for (const auto& [address, name] : cases) EXPECT_EQ(ImportSlotName(run.ctx.Pcode, address), name) << address;
}

// An entry whose image address passes 4 GiB names nothing, not the entry its low 32 bits would give.
TEST(PcodeOperandServices, ImportEntriesPastFourGigabytesAreNotNamed) {
    // 0xFFFF0000 + 0x20000 is 0x100010000, whose low 32 bits 0x10000 must not match that entry;
    // 0xFFFF0000 + 0x100 = 0xFFFF0100 still fits.
    pcodetest::PcodeRun run;
    PeModel& pe = run.ctx.Model.Pe;
    pe.Optional.ImageBase = 0xFFFF0000;
    pe.Imports = {{.DllName = "MSVBVM60.DLL", .Functions = {{"rtcBeep", 1, 7, 0x20000}, {"rtcMsgBox", 2, 7, 0x100}}}};
    IndexImportSlots(run.ctx.Pcode, pe);
    EXPECT_EQ(ImportSlotName(run.ctx.Pcode, 0x10000), "");
    EXPECT_EQ(ImportSlotName(run.ctx.Pcode, 0xFFFF0100), "rtcMsgBox");
}

// Only CR and LF are replaced; quotes, '#' and every other character pass through unchanged.
TEST(PcodeOperandServices, LineBreaksAreWrittenOut) {
    EXPECT_EQ(OneLine("a\r\nb"), "a<CR><LF>b");
    EXPECT_EQ(OneLine("\n\r"), "<LF><CR>");
    EXPECT_EQ(OneLine("'Keyword: \"PRINT#\"."), "'Keyword: \"PRINT#\".");
}

// Lines are numbered from 1 to kCount: the first four get the fixed warning, and every later line
// is emptied.
TEST(PcodeOperandServices, InvalidCodeFlowReplacesEveryLine) {
    DescriptionLines lines;
    for (int n = 1; n <= DescriptionLines::kCount; ++n) lines[n] = "    'something";
    SetInvalidCodeFlow(lines);
    EXPECT_EQ(lines[1], "'==>INVALID CODE FLOW<==");
    EXPECT_EQ(lines[2], "'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==");
    EXPECT_EQ(lines[3], "'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==");
    EXPECT_EQ(lines[4], "'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==");
    for (int n = 5; n <= DescriptionLines::kCount; ++n) EXPECT_EQ(lines[n], "") << n;
}

// Values are rounded to a whole number, ties going to even (2.5 gives 2, 3.5 gives 4), then
// written as unsigned 32 bits, so -1 gives FFFFFFFF.
TEST(PcodeNumberText, HexOfTakesEveryValueAsA32BitNumber) {
    const std::vector<std::pair<double, std::string>> cases{
        {0, "0"},
        {26, "1A"},
        {0xFFFF, "FFFF"},
        {2147483647.0, "7FFFFFFF"},
        {2147483648.0, "80000000"},
        {4294967295.0, "FFFFFFFF"},
        {-1, "FFFFFFFF"},
        {2.5, "2"},
        {3.5, "4"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(HexOf(value), text) << value;
}

// Up to 15 digits are written plainly; 1e15 and 0.00001 switch to an exponent of at least two
// digits, and negative zero is written "0".
TEST(PcodeNumberText, DecimalOfWritesNumbersAsTheRunTimeDoes) {
    const std::vector<std::pair<double, std::string>> cases{
        {3, "3"},        {2.5, "2.5"},       {-1.5, "-1.5"},
        {0.1, "0.1"},    {-0.0, "0"},        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {0.00001, "1E-05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DecimalOf(value), text) << value;
}

TEST(PcodeNumberText, AWholeNumberIsAppendedAsDecimalOfWritesIt) {
    // The ends of the operand widths the describers append, and the largest size DecimalOf
    // writes without an exponent.
    const std::int64_t cases[] = {
        0,      1,      -1,          -128,       127,        65535,           65536,
        131071, 262140, -2147483648, 2147483647, 4294967295, 999999999999999, -999999999999999};
    // AppendDecimal must append exactly what DecimalOf gives for the same value, down to the
    // 15-digit limit.
    for (const std::int64_t value : cases) {
        std::string text = "x";
        AppendDecimal(text, value);
        EXPECT_EQ(text, "x" + DecimalOf(static_cast<double>(value))) << value;
    }
}

// A numpunct facet whose decimal point is a comma, to stand in for a user's locale.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(PcodeNumberText, DecimalOfIgnoresTheUsersLocale) {
    // The global locale is restored before the check, so later tests see the previous one even if
    // the check fails.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = DecimalOf(2.5);
    std::locale::global(previous);
    EXPECT_EQ(text, "2.5");
}

// OpcodeLabelOf adds ": " to the label; LabelOf keeps the rightmost eight decimal digits, so
// 123456789 gives L23456789 and 4294967301 gives L94967301.
TEST(PcodeNumberText, LabelsAreEightDecimalDigits) {
    EXPECT_EQ(OpcodeLabelOf(0), "L00000000: ");
    EXPECT_EQ(OpcodeLabelOf(12), "L00000012: ");
    EXPECT_EQ(LabelOf(300), "L00000300");
    EXPECT_EQ(LabelOf(123456789), "L23456789") << "of a longer number the rightmost eight digits";
    EXPECT_EQ(LabelOf(99999999), "L99999999");
    EXPECT_EQ(LabelOf(4294967301), "L94967301") << "of a number past 32 bits too";
}

}  // namespace
