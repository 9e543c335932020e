/*
 * Tests the byte cursor's reads and the hex text helpers. Each cursor test builds an Over, which
 * owns a byte vector and a Cursor that starts at offset 0 of it, then reads numbers or text and
 * checks both the value and where the cursor stops. Number reads that run out of bytes keep the
 * bytes that were there and read the rest as zero. They still move the offset by the full width
 * and leave the cursor failed. The hex tests check parsing and padding of hex text, rounding, and
 * formatting without leading zeros.
 */
#include <gtest/gtest.h>

#include "target/model/Cursor.h"
#include "target/model/HexText.h"

using namespace redere6;

namespace {

// A cursor over the whole of `bytes`.
struct Over {
    // bytes is declared before cursor, so the vector is filled before the cursor's view of it is
    // built; swapping the two fields would give the cursor a view of an empty vector.
    explicit Over(std::initializer_list<std::uint8_t> list) : bytes(list), cursor(TargetView(bytes), FileOffset(0)) {}
    // Finish runs as each test ends, and its result is discarded through the cast.
    ~Over() { static_cast<void>(cursor.Finish(RunError::InternalFileError)); }
    std::uint64_t At() const { return cursor.Offset().Value(); }
    std::vector<std::uint8_t> bytes;
    Cursor cursor;
};

// FF FF FF FF reads as 4294967295, not -1, and then 34 12 reads low byte first as 0x1234.
TEST(CursorReads, NumbersAreUnsignedLittleEndian) {
    Over r{0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12};
    EXPECT_EQ(r.cursor.ReadDWord(), 4294967295u);
    EXPECT_EQ(r.cursor.ReadWord(), 0x1234);
    EXPECT_FALSE(r.cursor.Failed());
}

// The single byte 0x41 is kept as the low byte and the missing high byte reads as zero. After
// Forgive, a read at offset 1000, far past the one-byte file, gives 0 and marks the cursor again.
TEST(CursorReads, ReadPastTheEndYieldsZeroAndMarksTheCursor) {
    Over r{0x41};
    EXPECT_EQ(r.cursor.ReadWord(), 0x41);
    EXPECT_TRUE(r.cursor.Failed());
    r.cursor.Forgive();
    r.cursor.Seek(FileOffset(1000));
    EXPECT_EQ(r.cursor.ReadDWord(), 0u);
    EXPECT_TRUE(r.cursor.Failed());
}

TEST(CursorReads, NumbersStraddlingASliceEndKeepTheBytesInsideAndMarkWhereTheReadStopped) {
    // A slice of bytes 2 to 6 of the file: reads are checked against the slice, not the file.
    const std::vector<std::uint8_t> file{0xA0, 0xA1, 0x11, 0x22, 0x33, 0x44, 0x55, 0xA7};
    // at is the file offset the read starts from, dword picks a 4-byte read over a 2-byte one, and
    // value and failed are the expected results.
    struct Case {
        std::uint64_t at;
        bool dword;
        std::uint32_t value;
        bool failed;
    };
    for (const Case c :
         {Case{2, true, 0x44332211u, false}, Case{3, true, 0x55443322u, false}, Case{4, true, 0x00554433u, true},
          Case{6, true, 0x55u, true}, Case{1, true, 0x33221100u, true}, Case{5, false, 0x5544u, false},
          Case{6, false, 0x0055u, true}, Case{7, false, 0u, true}, Case{1, false, 0x1100u, true}}) {
        ReadMark mark;
        // The slice covers file offsets 2 to 6, so 0xA0, 0xA1 and 0xA7 are outside it. A dword at
        // 4 therefore keeps 33 44 55 and gives 0x00554433, and one at 1 gives 0x33221100.
        const TargetView slice = TargetView(file, &mark).Slice(FileOffset(2), 5);
        Cursor cursor(slice, FileOffset(c.at));
        const std::uint32_t value = c.dword ? cursor.ReadDWord() : cursor.ReadWord();
        const std::uint64_t width = c.dword ? 4 : 2;
        EXPECT_EQ(value, c.value) << c.at << (c.dword ? " dword" : " word");
        EXPECT_EQ(cursor.Failed(), c.failed) << c.at;
        // Even a failed read moves the offset and the mark's end by the full width, e.g. a word at
        // 7 ends at 9.
        EXPECT_EQ(cursor.Offset().Value(), c.at + width) << c.at;
        EXPECT_EQ(mark.End.Value(), c.at + width) << c.at;
        static_cast<void>(cursor.Ok());
    }
}

// The offset of 3 is the two characters plus the zero, and 'X' is left unread.
TEST(CursorReads, AnsiTextEndsAtZeroWhichIsConsumed) {
    Over r{'V', 'B', 0, 'X'};
    EXPECT_EQ(r.cursor.ReadAnsiZ(), "VB");
    EXPECT_EQ(r.At(), 3u);
}

TEST(CursorReads, AnsiTextWithoutTerminatorStopsAtTheFileEnd) {
    Over r{'a', 'b', 'c'};
    EXPECT_EQ(r.cursor.ReadAnsiZ(), "abc");
    EXPECT_TRUE(r.cursor.Failed());
}

// The units are 0x0041, 0x4E00, 0x0142 and then 0x0000, so the text ends after 8 bytes. With a
// limit of 2 units the read stops at offset 4 without needing a terminator.
TEST(CursorReads, WideTextKeepsEveryUnitAndEndsAtAZeroUnit) {
    // U+4E00 has a zero low byte: only a zero unit ends the text.
    Over r{0x41, 0x00, 0x00, 0x4E, 0x42, 0x01, 0x00, 0x00, 0x43, 0x00};
    EXPECT_EQ(r.cursor.ReadUtf16Z(), std::u16string(u"A\u4E00\u0142"));
    EXPECT_EQ(r.At(), 8u);

    Over limited{0x41, 0x00, 0x00, 0x4E, 0x42, 0x01, 0x00, 0x00, 0x43, 0x00};
    EXPECT_EQ(limited.cursor.ReadUtf16Z(2), std::u16string(u"A\u4E00"));
    EXPECT_EQ(limited.At(), 4u);

    // The lone trailing byte 0x42 cannot make a unit, so only "A" is returned and the cursor
    // fails.
    Over cut{0x41, 0x00, 0x42};
    EXPECT_EQ(cut.cursor.ReadUtf16Z(), std::u16string(u"A"));
    EXPECT_TRUE(cut.cursor.Failed());
}

// A count of 0 returns nothing and does not move the cursor. Three units give 'x', a zero
// character and 0x0479. A further unit read at the end of the six bytes returns nothing and fails.
TEST(CursorReads, WideCountedTextKeepsZeroCharacters) {
    Over r{'x', 0, 0, 0, 'y', 0x04};
    EXPECT_EQ(r.cursor.ReadUtf16N(0), std::u16string());
    EXPECT_EQ(r.At(), 0u);
    EXPECT_EQ(r.cursor.ReadUtf16N(3), std::u16string(u"x\0\u0479", 3));
    EXPECT_EQ(r.cursor.ReadUtf16N(1), std::u16string());
    EXPECT_TRUE(r.cursor.Failed());
}

// The text is passed by reference and is left-padded with zeros to eight digits. A ninth leading
// digit is dropped, as in 123456789, which becomes 23456789. Lower-case digits count as zero, so
// "e9" is 9.
TEST(HexText, TextToNumber) {
    struct Case {
        std::string text;
        double value;
        std::string padded;
    };
    for (Case c : {Case{"80000000", 2147483648.0, "80000000"}, Case{"E9", 233, "000000E9"}, Case{"e9", 9, "000000e9"},
                   Case{"", 0, "0000000"}, Case{"123456789", 0x23456789, "23456789"}}) {
        std::string text = c.text;
        EXPECT_EQ(HexTextToNumber(text), c.value) << c.text;
        EXPECT_EQ(text, c.padded) << c.text;
    }
}

// Fractions round halfway cases to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
TEST(HexText, NumberToHex32) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},   {65535, "FFFF"}, {65536, "10000"}, {1048577, "100001"}, {4294967295.0, "FFFFFFFF"},
        {2.5, "2"}, {3.5, "4"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberToHex32(value), text) << value;
}

TEST(HexText, HexHasNoLeadingZerosUpToSixteenDigits) {
    const std::pair<std::uint64_t, const char*> cases[] = {{0, "0"},
                                                           {0xA, "A"},
                                                           {0x10, "10"},
                                                           {0x400300, "400300"},
                                                           {0xFFFFFFFF, "FFFFFFFF"},
                                                           {0x8000000000000000, "8000000000000000"},
                                                           {0xFFFFFFFFFFFFFFFF, "FFFFFFFFFFFFFFFF"}};
    // AppendHex must add the same digits as Hex after any text already in the string, here "&h".
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Hex(value), text) << text;
        std::string appended = "&h";
        AppendHex(appended, value);
        EXPECT_EQ(appended, std::string("&h") + text);
    }
}

TEST(HexText, DigitValueIsUpperCaseOnly) {
    EXPECT_EQ(HexDigitValue("F"), 15);
    EXPECT_EQ(HexDigitValue("7"), 7);
    EXPECT_EQ(HexDigitValue("f"), 0);
}

}  // namespace
