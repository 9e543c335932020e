#include <gtest/gtest.h>

#include "target/HexText.h"
#include "target/TargetReader.h"

using namespace redere6;

namespace {

TargetImage ImageOf(std::initializer_list<std::uint8_t> bytes) { return TargetImage(std::vector<std::uint8_t>(bytes)); }

TEST(TargetReader, NumbersAreUnsignedLittleEndian) {
    const TargetImage image = ImageOf({0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12});
    TargetReader r(&image);
    EXPECT_EQ(r.ReadDWord(), 4294967295u);
    EXPECT_EQ(r.ReadWord(), 0x1234);
    EXPECT_FALSE(r.Overran());
}

TEST(TargetReader, ReadPastTheEndYieldsZeroAndMarksTheReader) {
    const TargetImage image = ImageOf({0x41});
    TargetReader r(&image);
    EXPECT_EQ(r.ReadWord(), 0x41);
    EXPECT_TRUE(r.Overran());
    r.ClearOverrun();
    r.Seek(1000);
    EXPECT_EQ(r.ReadDWord(), 0u);
    EXPECT_TRUE(r.Overran());
}

TEST(TargetReader, AnsiTextEndsAtZeroWhichIsConsumed) {
    const TargetImage image = ImageOf({'V', 'B', 0, 'X'});
    TargetReader r(&image);
    EXPECT_EQ(r.ReadAnsiZ(), "VB");
    EXPECT_EQ(r.Position(), 3u);
}

TEST(TargetReader, AnsiTextWithoutTerminatorStopsAtTheFileEnd) {
    const TargetImage image = ImageOf({'a', 'b', 'c'});
    TargetReader r(&image);
    EXPECT_EQ(r.ReadAnsiZ(), "abc");
    EXPECT_TRUE(r.Overran());
}

TEST(TargetReader, WideTextKeepsEveryUnitAndEndsAtAZeroUnit) {
    // U+4E00 has a zero low byte: only a zero unit ends the text.
    const TargetImage both = ImageOf({0x41, 0x00, 0x00, 0x4E, 0x42, 0x01, 0x00, 0x00, 0x43, 0x00});
    TargetReader r(&both);
    EXPECT_EQ(r.ReadUtf16Z(), std::u16string(u"A\u4E00\u0142"));
    EXPECT_EQ(r.Position(), 8u);

    TargetReader limited(&both);
    EXPECT_EQ(limited.ReadUtf16Z(2), std::u16string(u"A\u4E00"));
    EXPECT_EQ(limited.Position(), 4u);

    const TargetImage cut = ImageOf({0x41, 0x00, 0x42});
    TargetReader s(&cut);
    EXPECT_EQ(s.ReadUtf16Z(), std::u16string(u"A"));
    EXPECT_TRUE(s.Overran());
}

TEST(TargetReader, WideCountedTextKeepsZeroCharacters) {
    const TargetImage image = ImageOf({'x', 0, 0, 0, 'y', 0x04});
    TargetReader r(&image);
    EXPECT_EQ(r.ReadUtf16N(0), std::u16string());
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_EQ(r.ReadUtf16N(3), std::u16string(u"x\0\u0479", 3));
    EXPECT_EQ(r.ReadUtf16N(1), std::u16string());
    EXPECT_TRUE(r.Overran());
}

TEST(TargetReader, PositionGuardRestoresOnEveryPath) {
    const TargetImage image = ImageOf({1, 2, 3, 4});
    TargetReader r(&image);
    r.Seek(2);
    {
        PositionGuard guard(r);
        r.Seek(0);
        r.ReadDWord();
    }
    EXPECT_EQ(r.Position(), 2u);
}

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

TEST(HexText, NumberToHex32) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},   {65535, "FFFF"}, {65536, "10000"}, {1048577, "100001"}, {4294967295.0, "FFFFFFFF"},
        {2.5, "2"}, {3.5, "4"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberToHex32(value), text) << value;
}

TEST(HexText, DigitValueIsUpperCaseOnly) {
    EXPECT_EQ(HexDigitValue("F"), 15);
    EXPECT_EQ(HexDigitValue("7"), 7);
    EXPECT_EQ(HexDigitValue("f"), 0);
}

}  // namespace
