/*
 * Checks the readers of literal operands: Single and Double floats, Currency as text, and GUID
 * text read from the file. Literal builds a DecodedInstruction whose operand bytes are given
 * directly, with no decoding. Failing reads throw DescriptionFailure. FormatGuid reads through a
 * PcodeContext, which records the last byte read and whether a read fell outside the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pcode/CurrencyText.h"
#include "pcode/DescriptionFailure.h"
#include "pcode/FloatLiterals.h"
#include "pcode/GuidText.h"
#include "tests/PcodeTestContext.h"

using namespace redere6;

namespace {

// An instruction whose operand bytes are exactly these.
struct Literal {
    std::vector<std::uint8_t> bytes;
    DecodedInstruction instruction;

    // Count is one more than the number of operand bytes, counting the opcode byte.
    explicit Literal(std::vector<std::uint8_t> operandBytes) : bytes(std::move(operandBytes)) {
        instruction.OperandBytes = bytes;
        instruction.Count = static_cast<std::uint32_t>(bytes.size()) + 1;
    }
};

// Each value is rounded at the sixth decimal: CD CC CC 3D is about 0.10000000149 and compares as
// 0.1. The denormal 01 00 00 00 rounds to 0, and 00 00 00 80, a negative zero, also equals 0.
TEST(PcodeLiterals, SingleIsRoundedAtTheSixthDecimal) {
    const std::vector<std::pair<std::vector<std::uint8_t>, double>> cases{
        {{0x00, 0x00, 0x80, 0x3F}, 1},
        {{0x00, 0x00, 0xC0, 0xBF}, -1.5},
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x00, 0x80}, 0},
        {{0xCD, 0xCC, 0xCC, 0x3D}, 0.1},
        {{0x01, 0x00, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x80, 0x7F}, std::ldexp(1.0, 128)},  // no infinity: every exponent is a number
    };
    for (const auto& [bytes, value] : cases) {
        const Literal literal(bytes);
        EXPECT_EQ(DecodeSingle(literal.instruction), value) << bytes[3];
    }
}

// DecodeDouble is given the same eight bytes behind two other operand bytes (11 22) and must yield
// the same value DoubleFromBytes reads from the bare bytes.
TEST(PcodeLiterals, DoubleIsTheIeeeValueBehindItsOwnLeadingBytes) {
    const std::vector<std::pair<std::vector<std::uint8_t>, double>> cases{
        {{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1},
        {{0, 0, 0, 0, 0, 0, 0xF0, 0xBF}, -1},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{1, 0, 0, 0, 0, 0, 0, 0}, std::ldexp(1.0, -1074)},
        {{0, 0, 0, 0, 0, 0, 0x10, 0x00}, std::ldexp(1.0, -1022)},
    };
    for (const auto& [bytes, value] : cases) {
        const Literal plain(bytes);
        EXPECT_EQ(DoubleFromBytes(plain.instruction), value);
        std::vector<std::uint8_t> behind{0x11, 0x22};
        behind.insert(behind.end(), bytes.begin(), bytes.end());
        const Literal variant(behind);
        EXPECT_EQ(DecodeDouble(variant.instruction), value);
    }
    const Literal minusZero({0, 0, 0, 0, 0, 0, 0, 0x80});
    EXPECT_TRUE(std::signbit(DoubleFromBytes(minusZero.instruction)));
}

// An all-ones exponent (infinity) is refused, and so is any operand shorter than its type's width.
TEST(PcodeLiterals, DoubleWithoutAValueOrWithoutItsBytesFails) {
    const Literal infinity({0, 0, 0, 0, 0, 0, 0xF0, 0x7F});
    EXPECT_THROW(DoubleFromBytes(infinity.instruction), DescriptionFailure);
    const Literal shortOne({0, 0, 0, 0, 0, 0, 0xF0});
    EXPECT_THROW(DoubleFromBytes(shortOne.instruction), DescriptionFailure);
    EXPECT_THROW(DecodeSingle(Literal({0, 0, 0x80}).instruction), DescriptionFailure);
}

// The eight bytes are a signed little-endian count of ten-thousandths, written with four decimals
// and no zero before the point. 0x2710 = 10000 gives "1.0000", 0xBC614E = 12345678 gives
// "1234.5678", and all-FF is -1, giving "-.0001".
TEST(PcodeLiterals, CurrencyCountsTenThousandthsInTwosComplement) {
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> cases{
        {{0x10, 0x27, 0, 0, 0, 0, 0, 0}, "1.0000"},
        {{0x4E, 0x61, 0xBC, 0, 0, 0, 0, 0}, "1234.5678"},
        {{0x88, 0x13, 0, 0, 0, 0, 0, 0}, ".5000"},
        {{0xF4, 0x01, 0, 0, 0, 0, 0, 0}, ".0500"},
        {{0, 0, 0, 0, 0, 0, 0, 0}, ".0000"},
        {{0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-1.0000"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "922337203685477.5807"},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, "-922337203685477.5808"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-.0001"},
    };
    for (const auto& [bytes, text] : cases) {
        const Literal literal(bytes);
        EXPECT_EQ(CurrencyToText(literal.instruction), text);
    }
}

// The second argument is the index of the first currency byte: from 2 the eight bytes fit, while
// from 3 only seven remain.
TEST(PcodeLiterals, CurrencyBehindOtherOperandBytesIsReadFromWhereItStands) {
    const Literal variant({0xAA, 0xBB, 0x10, 0x27, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(CurrencyToText(variant.instruction, 2), "1.0000");
    EXPECT_THROW(CurrencyToText(variant.instruction, 3), DescriptionFailure);
}

// The first three GUID fields are read little-endian (D1 4E AD 33 gives 33AD4ED1), and the last
// eight bytes are written in file order.
TEST(PcodeLiterals, GuidTextReadsItsFieldsLittleEndian) {
    std::vector<std::uint8_t> bytes{0xEE, 0xD1, 0x4E, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11,
                                    0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};
    bytes.resize(40, 0);
    pcodetest::PcodeRun run(bytes);
    PcodeContext pcode = run.Pcode();
    EXPECT_EQ(FormatGuid(pcode, FileOffset(1)), "33AD4ED1-6699-11CF-B70C00AA0060D393");
    // LastReadValue holds the GUID's last byte, read from file offset 16.
    EXPECT_EQ(pcode.State.LastReadValue, 0x93);
    EXPECT_EQ(FormatGuid(pcode, FileOffset(20)), "00000000-0000-0000-0000000000000000");
    // Offset 24 reads bytes 24 to 39, ending on the last byte of the 40-byte file.
    EXPECT_EQ(FormatGuid(pcode, FileOffset(24)), "00000000-0000-0000-0000000000000000") << "the last byte of the file";
    EXPECT_FALSE(pcode.ReadOutside);
    FormatGuid(pcode, FileOffset(30));
    EXPECT_TRUE(pcode.ReadOutside) << "a GUID past the end of the file is no GUID";
}

}  // namespace
