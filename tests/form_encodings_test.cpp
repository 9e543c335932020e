// The value encodings of property streams: every encoding with the bytes it takes and the size the
// script is given, counted data refused before it is read when it leaves the file, the font and
// data-format blocks, and the single bit patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "formdata/SingleFromBits.h"
#include "formdata/ValueEncodings.h"
#include "platform/CodePage.h"
#include "tests/support/ByteBuffer.h"

using namespace redere6;
using testsupport::ByteBuffer;

namespace {

// A stretch of form data: the value, then a byte the value must not take.
std::vector<std::uint8_t> Value(const std::function<void(ByteBuffer&)>& write) {
    // The value is written first and 0xEE last, so a reader that takes even one byte too many
    // moves the cursor past the value and the exact Taken checks fail; no expected Taken or Size
    // count includes this byte.
    ByteBuffer out;
    write(out);
    out.U8(0xEE);
    return out.Take();
}

// The outcome of one read: Ok joins the reader's result with the cursor's state, Taken is where
// the cursor stopped, and Value, Font and Format are the blocks the reader is handed to fill.
struct Read {
    bool Ok = false;
    std::uint64_t Taken = 0;
    EncodedValue Value;
    FontBlock Font;
    DataFormatBlock Format;
};

// Reads one value of the given encoding from offset 0 with the default code page; since the cursor
// starts at 0, its final offset is the count of bytes taken.
Read ReadAll(const std::vector<std::uint8_t>& bytes, Encoding encoding) {
    Read read;
    const TargetView view(bytes);
    Cursor at(view, FileOffset(0));
    read.Ok = ReadEncodedValue(at, encoding, read.Value, read.Font, read.Format, kDefaultCodePage);
    // A read that returns true while the cursor has gone bad still counts as a failure, so both
    // must hold.
    read.Ok = at.Ok() && read.Ok;
    read.Taken = at.Offset().Value();
    return read;
}

// Writes a font block of three words, a size dword, a one-byte name length and the name bytes: 11
// bytes plus the name, so "Arial" gives 16 and an empty name 11.
void FontOf(ByteBuffer& out, std::uint16_t charset, std::uint16_t flags, std::uint16_t weight, std::uint32_t size,
            std::string_view name) {
    out.U16(charset);
    out.U16(flags);
    out.U16(weight);
    out.U32(size);
    out.U8(static_cast<std::uint8_t>(name.size()));
    for (const char c : name) out.U8(static_cast<std::uint8_t>(c));
}

// Writes a zero word and then the value, four bytes in all.
void Pair(ByteBuffer& out, std::uint16_t value) {
    out.U16(0);
    out.U16(value);
}

// Casting through uint8_t first makes a char above 0x7F give a code unit of 0x80 to 0xFF, not a
// sign-extended one.
void Wide(ByteBuffer& out, std::string_view text) {
    for (const char c : text) out.U16(static_cast<std::uint8_t>(c));
}

// A data format of a type other than Boolean and Checkbox, with its format text.
void GeneralFormat(ByteBuffer& out, std::uint16_t type, std::string_view format, std::uint16_t subType) {
    // A dword and three words with the type last make 10 bytes, four pairs 26, a word 28, six wide
    // characters 40, the format text two bytes a character, then four words; with "0.00" that is
    // 48 plus 8, the 56 the encoding test expects.
    out.U32(0);
    out.U16(0);
    out.U16(0);
    out.U16(type);
    Pair(out, 2);  // FirstDayOfWeek
    Pair(out, 3);  // FirstWeekOfYear
    // The length pair counts characters, not bytes.
    Pair(out, static_cast<std::uint16_t>(format.size()));
    Pair(out, 1);  // HaveTrueFalseNull
    out.U16(0);
    Wide(out, "xxxxxx");
    Wide(out, format);
    // Read back as the Lcid.
    out.U16(1033);
    out.U16(0);
    // Read back as the SubFormatType.
    out.U16(subType);
    out.U16(0);
}

// One encoding case: Taken is how far the cursor must move and Size is what the read reports in
// Value.Size; they differ where a length word, terminator or marker is taken but not counted.
struct EncodingCase {
    const char* Name;
    Encoding Enc;
    std::function<void(ByteBuffer&)> Write;
    std::uint64_t Taken;
    std::uint64_t Size;
};

// Each case must read without error, stop exactly before the trailing 0xEE, and report its own
// size.
TEST(ValueEncodings, EachEncodingTakesItsBytesAndGivesTheScriptItsSize) {
    const EncodingCase cases[] = {
        {"byte", Encoding::Byte, [](ByteBuffer& o) { o.U8(7); }, 1, 1},
        {"flag", Encoding::Flag, [](ByteBuffer& o) { o.U8(0); }, 1, 1},
        {"word", Encoding::Word, [](ByteBuffer& o) { o.U16(0x1234); }, 2, 2},
        {"index", Encoding::Index, [](ByteBuffer& o) { o.U16(3); }, 2, 2},
        {"dword", Encoding::DWord, [](ByteBuffer& o) { o.U32(0x8000000F); }, 4, 4},
        {"single bits", Encoding::SingleBits, [](ByteBuffer& o) { o.U32(0x43610000); }, 4, 4},
        {"text", Encoding::Text,
         [](ByteBuffer& o) {
             o.U16(99);  // the length word does not bound the text
             o.AnsiZ("abc");
         },
         6, 3},
        {"wide text", Encoding::WideText,
         [](ByteBuffer& o) {
             // Length word 2, then two characters of two bytes each: 6 bytes taken, size 2.
             o.U16(2);
             Wide(o, "hi");
         },
         6, 2},
        {"one-character text", Encoding::CharText,
         [](ByteBuffer& o) {
             // The length word and the terminated "**" take 2 plus 3 bytes, yet the size is one
             // character.
             o.U16(2);
             o.AnsiZ("**");
         },
         5, 1},
        {"empty one-character text", Encoding::CharText,
         [](ByteBuffer& o) {
             // An empty text still takes its length word and terminator, 3 bytes, and still
             // reports size 1.
             o.U16(0);
             o.AnsiZ("");
         },
         3, 1},
        {"form position", Encoding::FormPosition,
         [](ByteBuffer& o) {
             for (int i = 0; i < 4; ++i) o.U32(100);
         },
         16, 16},
        {"control position, short", Encoding::ControlPosition,
         [](ByteBuffer& o) {
             // Without the 0x8000 marker the four values are words: 8 bytes.
             for (int i = 0; i < 4; ++i) o.U16(120);
         },
         8, 8},
        {"control position, long", Encoding::ControlPosition,
         [](ByteBuffer& o) {
             // The 0x8000 marker word switches to four dwords; it is taken but not counted in the
             // size, 18 against 16.
             o.U16(0x8000);
             for (int i = 0; i < 4; ++i) o.U32(70000);
         },
         18, 16},
        {"scale block", Encoding::ScaleBlock,
         [](ByteBuffer& o) {
             // With 3 in the first byte the block stays at 4 bytes.
             o.Append(std::vector<std::uint8_t>{3, 0, 0x22, 0});
         },
         4, 4},
        {"scale block with a user scale", Encoding::ScaleBlock,
         [](ByteBuffer& o) {
             // With a first byte of 0 the block holds 16 more bytes between its first two and last
             // two, 20 in all.
             o.U8(0);
             o.U8(0);
             o.Zeros(16);
             o.U8(0);
             o.U8(0);
         },
         20, 20},
        {"empty list", Encoding::List, [](ByteBuffer& o) { o.U16(0); }, 2, 2},
        {"list", Encoding::List,
         [](ByteBuffer& o) {
             // Each item here is a zero word, a length word and that many bytes: 2 + (4 + 5) + (4
             // + 4) = 19.
             o.U16(3);
             o.U16(0);
             o.U16(5);
             o.Append(std::vector<std::uint8_t>{'a', 'l', 'p', 'h', 'a'});
             o.U16(0);
             o.U16(4);
             o.Append(std::vector<std::uint8_t>{'b', 'e', 't', 'a'});
         },
         19, 19},
        {"font", Encoding::Font, [](ByteBuffer& o) { FontOf(o, 1, 0, 400, 82500, "Arial"); }, 16, 16},
        {"font without a name", Encoding::Font, [](ByteBuffer& o) { FontOf(o, 1, 0, 400, 82500, ""); }, 11, 11},
        {"data format", Encoding::DataFormat, [](ByteBuffer& o) { GeneralFormat(o, 1, "0.00", 1); }, 56, 56},
        {"picture", Encoding::Picture,
         [](ByteBuffer& o) {
             // Three dwords, the third giving the byte count of the data that follows: 12 + 3 =
             // 15.
             o.U32(0);
             o.U32(0);
             o.U32(3);
             o.Append(std::vector<std::uint8_t>{'B', 'M', 0});
         },
         15, 15},
        {"default form icon", Encoding::FormIcon, [](ByteBuffer& o) { o.U32(0xFFFFFFFF); }, 4, 4},
        {"form icon", Encoding::FormIcon,
         [](ByteBuffer& o) {
             // Without the 0xFFFFFFFF mark the icon reads like a picture: 12 + 4 = 16.
             o.U32(0);
             o.U32(0);
             o.U32(4);
             o.Append(std::vector<std::uint8_t>{0, 0, 1, 0});
         },
         16, 16},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Read read = ReadAll(Value(c.Write), c.Enc);
        ASSERT_TRUE(read.Ok);
        EXPECT_EQ(read.Taken, c.Taken);
        EXPECT_EQ(read.Value.Size, c.Size);
    }
}

// Whatever the length word says, the read keeps the first character of the terminated text, or a
// blank when the text is empty.
TEST(ValueEncodings, AOneCharacterTextKeepsItsFirstCharacterOrABlank) {
    for (const auto& [text, kept] : {std::pair{"**", "*"}, std::pair{"", " "}, std::pair{"x", "x"}}) {
        SCOPED_TRACE(text);
        // A structured binding cannot be captured by a lambda before C++20, so it is copied in by
        // an init-capture.
        const Read read = ReadAll(Value([written = text](ByteBuffer& o) {
                                      // The length word 7 fits none of the texts and does not
                                      // decide what is kept.
                                      o.U16(7);
                                      o.AnsiZ(written);
                                  }),
                                  Encoding::CharText);
        ASSERT_TRUE(read.Ok);
        EXPECT_EQ(read.Value.Text, kept);
    }
}

TEST(ValueEncodings, ValuesComeBackAsTheStreamHoldsThem) {
    const Read text = ReadAll(Value([](ByteBuffer& o) {
                                  // The length word 1 is shorter than the text, and the whole
                                  // terminated text comes back.
                                  o.U16(1);
                                  o.AnsiZ("longer than its word");
                              }),
                              Encoding::Text);
    EXPECT_EQ(text.Value.Text, "longer than its word");

    // A list item of length 0 adds nothing, not even its carriage return.
    const Read list = ReadAll(Value([](ByteBuffer& o) {
                                  // Two items follow; the expected text puts a carriage return
                                  // after each.
                                  o.U16(3);
                                  o.U16(0);
                                  o.U16(2);
                                  o.Append(std::vector<std::uint8_t>{'p', '1'});
                                  o.U16(0);
                                  o.U16(2);
                                  o.Append(std::vector<std::uint8_t>{'p', '2'});
                              }),
                              Encoding::List);
    EXPECT_EQ(list.Value.Text, "p1\rp2\r");

    const Read wide = ReadAll(Value([](ByteBuffer& o) {
                                  o.U16(2);
                                  o.U16(0x0441);  // a character the code page cannot hold
                                  o.U16('b');
                              }),
                              Encoding::WideText);
    // The character the code page cannot hold comes back as '?'.
    EXPECT_EQ(wide.Value.Text, "?b");

    const Read position = ReadAll(Value([](ByteBuffer& o) {
                                      o.U16(0x8000);
                                      // 0xFFFFFFF6 is 4294967286, which a signed reading would
                                      // make -10.
                                      o.U32(0xFFFFFFF6);
                                      o.U32(1);
                                      o.U32(2);
                                      o.U32(3);
                                  }),
                                  Encoding::ControlPosition);
    EXPECT_TRUE(position.Value.LongPositions);
    EXPECT_EQ(position.Value.Bounds[0], 4294967286.0);  // unsigned as read; the display signs it
    EXPECT_EQ(position.Value.Bounds[3], 3);

    const Read scale = ReadAll(Value([](ByteBuffer& o) {
                                   // The first byte 3 comes back as the scale mode; the third byte
                                   // 0x22 has two bits set, and both flags below come back true.
                                   o.Append(std::vector<std::uint8_t>{3, 0, 0x22, 0});
                               }),
                               Encoding::ScaleBlock);
    EXPECT_EQ(scale.Value.ScaleMode, 3);
    EXPECT_TRUE(scale.Value.AutoRedraw);
    EXPECT_TRUE(scale.Value.FontTransparent);

    const Read icon = ReadAll(Value([](ByteBuffer& o) { o.U32(0xFFFFFFFF); }), Encoding::FormIcon);
    EXPECT_TRUE(icon.Value.Picture.DefaultIcon);
    // Anywhere but the form's Icon, 0xFFFFFFFF is an ordinary first dword.
    const Read picture = ReadAll(Value([](ByteBuffer& o) {
                                     o.U32(0xFFFFFFFF);
                                     o.U32(0);
                                     o.U32(1);
                                     o.U8('x');
                                 }),
                                 Encoding::Picture);
    EXPECT_FALSE(picture.Value.Picture.DefaultIcon);
    EXPECT_EQ(picture.Value.Picture.Data, FileOffset(12));
    EXPECT_EQ(picture.Value.Picture.Size, 1u);
}

// Built without Value, so nothing follows the cut data: each case declares more bytes than remain,
// and the read must fail.
TEST(ValueEncodings, CountedDataThatLeavesTheFileIsRefused) {
    const EncodingCase cases[] = {
        {"wide text", Encoding::WideText, [](ByteBuffer& o) { o.U16(0xFFFF); }, 0, 0},
        {"list item", Encoding::List,
         [](ByteBuffer& o) {
             o.U16(1);
             o.U16(0);
             // The item's length word claims 0xFFFF bytes where none follow.
             o.U16(0xFFFF);
         },
         0, 0},
        {"picture", Encoding::Picture,
         [](ByteBuffer& o) {
             o.U32(0);
             o.U32(0);
             // The data count 0xFFFFFFF0 goes far past the 12 bytes the file holds.
             o.U32(0xFFFFFFF0);
         },
         0, 0},
        {"font name", Encoding::Font, [](ByteBuffer& o) { FontOf(o, 1, 0, 400, 1, "Arial"); }, 2, 0},
        {"data format text", Encoding::DataFormat, [](ByteBuffer& o) { GeneralFormat(o, 1, "0.00", 1); }, 12, 0},
        {"form position", Encoding::FormPosition, [](ByteBuffer& o) { o.U32(1); }, 0, 0},
    };
    // Taken: the bytes cut from the end, so that the font and the data format end inside a text.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ByteBuffer out;
        c.Write(out);
        std::vector<std::uint8_t> bytes = out.Take();
        // Cutting 2 bytes from the font leaves 3 of the 5 name bytes its length byte promises;
        // cutting 12 from the 56-byte data format ends it at 44, inside the format text that runs
        // from 40 to 48.
        bytes.resize(bytes.size() - c.Taken);
        EXPECT_FALSE(ReadAll(bytes, c.Enc).Ok);
    }
}

// The charset is the high byte of the first word (0xEE01 gives 238, 0xCC00 gives 204), flag bits
// 0x0200, 0x0400 and 0x0800 give Italic, Underline and Strikethrough as -1 for true, and the size
// dword is divided by 10000, so 82500 is 8.25.
TEST(FontBlock, CharsetFlagsWeightAndSizeAreDecoded) {
    struct FontCase {
        std::uint16_t Charset, Flags, Weight;
        std::uint32_t Size;
        std::int16_t WantCharset, WantBold, WantItalic, WantUnderline, WantStrike;
        double WantSize;
    };
    const FontCase cases[] = {
        {0x0001, 0, 400, 82500, 0, 0, 0, 0, 0, 8.25},
        {0xEE01, 0x0200, 700, 85000, 238, -1, -1, 0, 0, 8.5},
        {0xCC00, 0x0400, 800, 0, 204, 0, 0, -1, 0, 0},
        {0x0000, 0x0800, 700, 120000, 0, -1, 0, 0, -1, 12},
    };
    for (const FontCase& c : cases) {
        // Traced by the charset word, which differs in every case.
        SCOPED_TRACE(c.Charset);
        const Read read = ReadAll(
            Value([&](ByteBuffer& o) { FontOf(o, c.Charset, c.Flags, c.Weight, c.Size, "Tahoma"); }), Encoding::Font);
        ASSERT_TRUE(read.Ok);
        EXPECT_EQ(read.Font.Name, "Tahoma");
        EXPECT_EQ(read.Font.Charset, c.WantCharset);
        EXPECT_EQ(read.Font.Bold, c.WantBold);
        EXPECT_EQ(read.Font.Italic, c.WantItalic);
        EXPECT_EQ(read.Font.Underline, c.WantUnderline);
        EXPECT_EQ(read.Font.Strikethrough, c.WantStrike);
        // Real forms keep fractional sizes such as 8.25: the size is not rounded.
        EXPECT_EQ(read.Font.Size, c.WantSize);
    }
}

TEST(DataFormatBlock, EachTypeReadsItsOwnFields) {
    // A custom format keeps its double quotes doubled.
    Read custom = ReadAll(Value([](ByteBuffer& o) { GeneralFormat(o, 1, "0 \"kg\"", 0); }), Encoding::DataFormat);
    ASSERT_TRUE(custom.Ok);
    EXPECT_EQ(custom.Format.Format, "0 \"\"kg\"\"");
    EXPECT_EQ(custom.Format.Type, 1);
    EXPECT_EQ(custom.Format.FirstDayOfWeek, 2);
    EXPECT_EQ(custom.Format.FirstWeekOfYear, 3);
    EXPECT_EQ(custom.Format.HaveTrueFalseNull, 1);
    EXPECT_EQ(custom.Format.Lcid, 1033);

    // Without a format text the block has none, whatever an earlier control's block held.
    DataFormatBlock kept;
    kept.Format = "earlier";
    kept.TrueValue = "earlier";
    const std::vector<std::uint8_t> noText = Value([](ByteBuffer& o) { GeneralFormat(o, 1, "", 3); });
    // ReadDataFormatBlock is called directly so the block it fills is the one filled above.
    Cursor at(TargetView(noText), FileOffset(0));
    ASSERT_TRUE(ReadDataFormatBlock(at, kept, kDefaultCodePage));
    EXPECT_TRUE(at.Ok());
    EXPECT_EQ(kept.Format, "");
    EXPECT_EQ(kept.TrueValue, "");
    EXPECT_EQ(kept.SubFormatType, 3);

    // A Boolean block keeps its format as read and its three texts.
    const Read boolean = ReadAll(Value([](ByteBuffer& o) {
                                     o.U32(0);
                                     o.U16(0);
                                     o.U16(0);
                                     // Type 5 is the Boolean block.
                                     o.U16(5);
                                     // After first day 1, first week 1, format length 3 and
                                     // HaveTrueFalseNull 1, the pairs 3, 2 and 1 match the lengths
                                     // of "Yes", "No" and "-".
                                     for (const int v : {1, 1, 3, 1, 3, 2, 1}) Pair(o, static_cast<std::uint16_t>(v));
                                     o.U16(0);
                                     Wide(o, "\"x\"");
                                     // Sixteen zero bytes separate each text from the next.
                                     o.Zeros(16);
                                     Wide(o, "Yes");
                                     o.Zeros(16);
                                     Wide(o, "No");
                                     o.Zeros(16);
                                     Wide(o, "-");
                                     o.U16(1031);
                                     o.U16(0);
                                     // Read back as SubFormatType 7.
                                     o.U16(7);
                                     o.U16(0);
                                 }),
                                 Encoding::DataFormat);
    ASSERT_TRUE(boolean.Ok);
    EXPECT_EQ(boolean.Format.Format, "\"x\"");
    EXPECT_EQ(boolean.Format.TrueValue, "Yes");
    EXPECT_EQ(boolean.Format.FalseValue, "No");
    EXPECT_EQ(boolean.Format.NullValue, "-");
    EXPECT_EQ(boolean.Format.SubFormatType, 7);

    // A Checkbox block has no format and no lengths.
    const Read checkbox = ReadAll(Value([](ByteBuffer& o) {
                                      o.U32(0);
                                      o.U16(0);
                                      o.U16(0);
                                      // Type 4 is the Checkbox block.
                                      o.U16(4);
                                      Pair(o, 1);
                                      Pair(o, 1);
                                      // Ten zero bytes stand where the general block has two more
                                      // pairs and a word, so the block is 10 + 8 + 10 + 12 + 8 =
                                      // 48 bytes.
                                      o.Zeros(10);
                                      Wide(o, "xxxxxx");
                                      o.U16(1033);
                                      o.U16(0);
                                      o.U16(8);
                                      o.U16(0);
                                  }),
                                  Encoding::DataFormat);
    ASSERT_TRUE(checkbox.Ok);
    EXPECT_EQ(checkbox.Value.Size, 48u);
    EXPECT_EQ(checkbox.Format.SubFormatType, 8);
    EXPECT_EQ(checkbox.Format.Format, "");
}

// The bits are read as an IEEE 754 single into a double: 0x43610000 has exponent 0x86, 134 - 127 =
// 7, and fraction 0.7578125, so 128 x 1.7578125 = 225.
TEST(SingleFromBits, PatternsGiveTheirNumbers) {
    struct SingleCase {
        std::uint32_t Bits;
        double Number;
    };
    const SingleCase cases[] = {
        {0x43610000, 225},
        {0x3F800000, 1},
        {0xBF800000, -1},
        {0x41200000, 10},
        {0xC1200000, -10},
        {0x00000001, std::ldexp(1.0, -149)},
        {0x00000000, 0},
        {0x7F800000, std::ldexp(1.0, 128)},  // no infinity: the exponent 255 is decoded like any other
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.Bits);
        EXPECT_EQ(SingleFromBits(c.Bits), c.Number);
    }
    // Negative zero keeps its sign bit yet compares equal to 0.0, so the sign is checked on its
    // own.
    EXPECT_TRUE(std::signbit(SingleFromBits(0x80000000)));
    EXPECT_EQ(SingleFromBits(0x80000000), 0.0);
}

}  // namespace
