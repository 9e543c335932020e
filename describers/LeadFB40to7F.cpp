/*
 * Builds the constant block table for FB 40 to FB 7F: the last three NotEqualTo forms, then
 * LessThanOrEqualTo, GreaterThanOrEqualTo, LessThan, GreaterThan and Like. Most rows go through
 * Comparison, which takes an operand kind, a Relation pairing the operation line with the datum,
 * and the TRUE/FALSE result lines. The Variant rows that store their result go through
 * VariantComparison, whose last argument picks how the stored result is worded. Operand kinds,
 * Integer result lines and both helpers come in through using namespace leadfb; only Relation and
 * result-line constants are local. LeadFB40to7FBlocks returns the array unchanged.
 */
#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"
#include "describers/LeadFBComparisons.h"
#include "describers/SharedSentences.h"

namespace redere6 {

namespace {

using namespace leadfb;

// Every relation in this table carries a Logical datum, while the FB 00-3F table's own kNotEqualTo
// carries an Arithmetic one. Each lives in its own anonymous namespace, so the two names never
// clash.
constexpr Relation kNotEqualTo{"'<NotEqualTo> operation is performed.", "'Logical operation: NotEqualTo."};
// Serves rows 43-4F. Rows 50-5C take kGreaterThanOrEqualTo, except 5B, which takes the apart
// spelling.
constexpr Relation kLessThanOrEqualTo{"'<LessThanOrEqualTo> operation is performed.",
                                      "'Logical operation: LessThanOrEqualTo."};
// Shares its datum with the apart spelling below, so 5A and 5B are both filed under the same
// logical operation.
constexpr Relation kGreaterThanOrEqualTo{"'<GreaterThanOrEqualTo> operation is performed.",
                                         "'Logical operation: GreaterThanOrEqualTo."};
// GeTextVarBool spells its operation apart.
constexpr Relation kGreaterThanOrEqualToApart{"'<GreaterThan Or EqualTo> operation is performed.",
                                              "'Logical operation: GreaterThanOrEqualTo."};
// Serves rows 5D-69, except 66, which takes the unstopped form. GreaterThan serves 6A-76, and Like
// serves only 7D-7F.
constexpr Relation kLessThan{"'<LessThan> operation is performed.", "'Logical operation: LessThan."};
// LtTextStr's datum has no full stop.
constexpr Relation kLessThanUnstopped{"'<LessThan> operation is performed.", "'Logical operation: LessThan"};
constexpr Relation kGreaterThan{"'<GreaterThan> operation is performed.", "'Logical operation: GreaterThan."};
constexpr Relation kLike{"'<Like> operation is performed.", "'Logical operation: Like."};

// The TRUE and FALSE lines of each relation, per operand type: the second value is compared
// with the first.
constexpr Sentences kFourBytesLessOrEqual =
    "'Result of operation = TRUE(-1) if second 4-Byte data value is LessThan or EqualTo first 4-Byte data value.\n"
    "'Result of operation = FALSE(0) if second 4-Byte data value is GreaterThan first 4-Byte data value.";
// Each pair states a relation and its exact complement for one operand kind. For LessThanOrEqualTo
// the FALSE case is strict GreaterThan, so a second Currency of 5 against a first of 3 gives
// FALSE(0).
constexpr Sentences kCurrencyLessOrEqual =
    "'Result of operation = TRUE(-1) if second Currency is LessThan or EqualTo first Currency.\n"
    "'Result of operation = FALSE(0) if second Currency is GreaterThan first Currency.";
// The String and Variant lines compare second with first in the same direction as the numeric
// ones; only the noun changes between these constants.
constexpr Sentences kStringsLessOrEqual =
    "'Result of operation = TRUE(-1) if second String is LessThan or EqualTo first String.\n"
    "'Result of operation = FALSE(0) if second String is GreaterThan first String.";
constexpr Sentences kVariantsLessOrEqual =
    "'Result of operation = TRUE(-1) if second Variant is LessThan or EqualTo first Variant.\n"
    "'Result of operation = FALSE(0) if second Variant is GreaterThan first Variant.";
// The Currency-with-8-Byte rows compare by kind rather than by stack order, so these lines set the
// Currency value against the 8-Byte value instead of a second against a first.
constexpr Sentences kCurrencyEightBytesLessOrEqual =
    "'Result of operation = TRUE(-1) if Currency value is LessThan or EqualTo 8-Byte data value.\n"
    "'Result of operation = FALSE(0) if Currency value is GreaterThan 8-Byte data value.";

// Mirrors the LessThanOrEqualTo set. Its FALSE case is strict LessThan, so two equal Strings give
// TRUE(-1).
constexpr Sentences kFourBytesGreaterOrEqual =
    "'Result of operation = TRUE(-1) if second 4-Byte data value is GreaterThan or EqualTo first 4-Byte data value.\n"
    "'Result of operation = FALSE(0) if second 4-Byte data value is LessThan first 4-Byte data value.";
constexpr Sentences kCurrencyGreaterOrEqual =
    "'Result of operation = TRUE(-1) if second Currency is GreaterThan or EqualTo first Currency.\n"
    "'Result of operation = FALSE(0) if second Currency is LessThan first Currency.";
constexpr Sentences kStringsGreaterOrEqual =
    "'Result of operation = TRUE(-1) if second String is GreaterThan or EqualTo first String.\n"
    "'Result of operation = FALSE(0) if second String is LessThan first String.";
constexpr Sentences kVariantsGreaterOrEqual =
    "'Result of operation = TRUE(-1) if second Variant is GreaterThan or EqualTo first Variant.\n"
    "'Result of operation = FALSE(0) if second Variant is LessThan first Variant.";
constexpr Sentences kCurrencyEightBytesGreaterOrEqual =
    "'Result of operation = TRUE(-1) if Currency value is GreaterThan or EqualTo 8-Byte data value.\n"
    "'Result of operation = FALSE(0) if Currency value is LessThan 8-Byte data value.";

// LessThan and GreaterThan are strict, so their FALSE lines take in the equal case: two equal
// 8-Byte values give FALSE(0) under both.
constexpr Sentences kEightBytesLess =
    "'Result of operation = TRUE(-1) if second 8-Byte data value is LessThan first 8-Byte data value.\n"
    "'Result of operation = FALSE(0) if second 8-Byte data value is GreaterThan or EqualTo first 8-Byte data value.";
constexpr Sentences kCurrencyLess =
    "'Result of operation = TRUE(-1) if second Currency is LessThan first Currency.\n"
    "'Result of operation = FALSE(0) if second Currency is GreaterThan or EqualTo first Currency.";
constexpr Sentences kStringsLess =
    "'Result of operation = TRUE(-1) if second String is LessThan first String.\n"
    "'Result of operation = FALSE(0) if second String is GreaterThan or EqualTo first String.";
constexpr Sentences kVariantsLess =
    "'Result of operation = TRUE(-1) if second Variant is LessThan first Variant.\n"
    "'Result of operation = FALSE(0) if second Variant is GreaterThan or EqualTo first Variant.";
constexpr Sentences kCurrencyEightBytesLess =
    "'Result of operation = TRUE(-1) if Currency value is LessThan 8-Byte data value.\n"
    "'Result of operation = FALSE(0) if Currency value is GreaterThan or EqualTo 8-Byte data value.";

// A second 4-Byte value of 7 against a first of 7 is not GreaterThan, so it falls into the
// FALSE(0) line.
constexpr Sentences kFourBytesGreater =
    "'Result of operation = TRUE(-1) if second 4-Byte data value is GreaterThan first 4-Byte data value.\n"
    "'Result of operation = FALSE(0) if second 4-Byte data value is LessThan or EqualTo first 4-Byte data value.";
constexpr Sentences kCurrencyGreater =
    "'Result of operation = TRUE(-1) if second Currency is GreaterThan first Currency.\n"
    "'Result of operation = FALSE(0) if second Currency is LessThan or EqualTo first Currency.";
constexpr Sentences kStringsGreater =
    "'Result of operation = TRUE(-1) if second String is GreaterThan first String.\n"
    "'Result of operation = FALSE(0) if second String is LessThan or EqualTo first String.";
constexpr Sentences kVariantsGreater =
    "'Result of operation = TRUE(-1) if second Variant is GreaterThan first Variant.\n"
    "'Result of operation = FALSE(0) if second Variant is LessThan or EqualTo first Variant.";
constexpr Sentences kCurrencyEightBytesGreater =
    "'Result of operation = TRUE(-1) if Currency value is GreaterThan 8-Byte data value.\n"
    "'Result of operation = FALSE(0) if Currency value is LessThan or EqualTo 8-Byte data value.";

// Shared by the two Variant Like rows, 7D and 7F. The String Like row at 7E writes its own lines
// inline.
constexpr Sentences kVariantsLike =
    "'Result of operation = TRUE(-1) if second Variant is Like first Variant.\n"
    "'Result of operation = FALSE(0) if second Variant is not Like first Variant.";

// Each relation fills 13 consecutive opcodes in the same order as in FB 00-3F: 43-4F, 50-5C, 5D-69
// and 6A-76. For example, 0x43 + 13 = 0x50 starts the next relation, and 77-7C have no rows. Rows
// whose lines match no local constant, such as 40-42, 67, 74 and 7E, write them inline.
// VariantComparison rows pass kStoredAsResultOfOperation for the or-equal relations,
// kStoredAsResultWithFlag for the strict ones and kStoredAsResult for Like.
constexpr OpcodeBlock kBlocks[] = {
    Comparison(0x40, kVariantsOnStack, kNotEqualTo,
               "'Result of operation = TRUE(-1) if Variants are not equal.\n"
               "'Result of operation = FALSE(0) if Variants are equal."),
    Comparison(0x41, kVariantsOnStack, kNotEqualTo,
               "'Result of operation = TRUE(-1) if Variants are not equal.\n"
               "'Result of operation = FALSE(0)) if Variants are equal."),
    Comparison(0x42, kCurrencyAndEightBytes, kNotEqualTo,
               "'Result of operation = TRUE(-1) if Currency value is not equal to 8-Byte data value.\n"
               "'Result of operation = FALSE(0) if Currency value equals 8-Byte data value."),

    Comparison(0x43, kIntegers, kLessThanOrEqualTo, kIntegerLessThanOrEqualTo),
    Comparison(0x44, kIntegers, kLessThanOrEqualTo, kIntegerLessThanOrEqualTo),
    Comparison(0x45, kIntegers, kLessThanOrEqualTo, kIntegerLessThanOrEqualTo),
    Comparison(0x46, kFourByteValues, kLessThanOrEqualTo, kFourBytesLessOrEqual),
    Comparison(0x47, kFourByteValues, kLessThanOrEqualTo, kFourBytesLessOrEqual),
    Comparison(0x48, kCurrencyDataValues, kLessThanOrEqualTo, kCurrencyLessOrEqual),
    VariantComparison(0x49, kLessThanOrEqualTo, kVariantsLessOrEqual, kStoredAsResultOfOperation),
    Comparison(0x4A, kStrings, kLessThanOrEqualTo, kStringsLessOrEqual),
    VariantComparison(0x4B, kLessThanOrEqualTo, kVariantsLessOrEqual, kStoredAsResultOfOperation),
    Comparison(0x4C, kStrings, kLessThanOrEqualTo, kStringsLessOrEqual),
    Comparison(0x4D, kVariantsOnStack, kLessThanOrEqualTo, kVariantsLessOrEqual),
    Comparison(0x4E, kVariantsOnStack, kLessThanOrEqualTo, kVariantsLessOrEqual),
    Comparison(0x4F, kCurrencyAndEightBytes, kLessThanOrEqualTo, kCurrencyEightBytesLessOrEqual),

    Comparison(0x50, kIntegers, kGreaterThanOrEqualTo, kIntegerGreaterThanOrEqualTo),
    Comparison(0x51, kIntegers, kGreaterThanOrEqualTo, kIntegerGreaterThanOrEqualTo),
    Comparison(0x52, kIntegers, kGreaterThanOrEqualTo, kIntegerGreaterThanOrEqualTo),
    Comparison(0x53, kFourByteValues, kGreaterThanOrEqualTo, kFourBytesGreaterOrEqual),
    Comparison(0x54, kFourByteValues, kGreaterThanOrEqualTo, kFourBytesGreaterOrEqual),
    Comparison(0x55, kCurrencyDataValues, kGreaterThanOrEqualTo, kCurrencyGreaterOrEqual),
    VariantComparison(0x56, kGreaterThanOrEqualTo, kVariantsGreaterOrEqual, kStoredAsResultOfOperation),
    Comparison(0x57, kStrings, kGreaterThanOrEqualTo, kStringsGreaterOrEqual),
    VariantComparison(0x58, kGreaterThanOrEqualTo, kVariantsGreaterOrEqual, kStoredAsResultOfOperation),
    Comparison(0x59, kStrings, kGreaterThanOrEqualTo, kStringsGreaterOrEqual),
    Comparison(0x5A, kVariantsOnStack, kGreaterThanOrEqualTo, kVariantsGreaterOrEqual),
    Comparison(0x5B, kVariantsOnStack, kGreaterThanOrEqualToApart, kVariantsGreaterOrEqual),
    Comparison(0x5C, kCurrencyAndEightBytes, kGreaterThanOrEqualTo, kCurrencyEightBytesGreaterOrEqual),

    Comparison(0x5D, kIntegers, kLessThan, kIntegerLessThan),
    Comparison(0x5E, kIntegers, kLessThan, kIntegerLessThan),
    Comparison(0x5F, kIntegers, kLessThan, kIntegerLessThan),
    // LtR4 speaks of 8-byte values, whatever its row says.
    Comparison(0x60, kEightByteValues, kLessThan, kEightBytesLess),
    Comparison(0x61, kEightByteValues, kLessThan, kEightBytesLess),
    Comparison(0x62, kCurrencyValues, kLessThan, kCurrencyLess),
    VariantComparison(0x63, kLessThan, kVariantsLess, kStoredAsResultWithFlag),
    Comparison(0x64, kStrings, kLessThan, kStringsLess),
    VariantComparison(0x65, kLessThan, kVariantsLess, kStoredAsResultWithFlag),
    Comparison(0x66, kStrings, kLessThanUnstopped, kStringsLess),
    Comparison(0x67, kVariantsOnStack, kLessThan,
               "'Result of operation is TRUE(-1) if second Variant is LessThan first Variant.\n"
               "'Result of operation is FALSE(0)) if second Variant is GreaterThan or EqualTo first Variant."),
    Comparison(0x68, kVariantsOnStack, kLessThan, kVariantsLess),
    Comparison(0x69, kCurrencyAndEightBytes, kLessThan, kCurrencyEightBytesLess),

    Comparison(0x6A, kIntegers, kGreaterThan, kIntegerGreaterThan),
    Comparison(0x6B, kIntegers, kGreaterThan, kIntegerGreaterThan),
    Comparison(0x6C, kIntegers, kGreaterThan, kIntegerGreaterThan),
    Comparison(0x6D, kFourByteValues, kGreaterThan, kFourBytesGreater),
    Comparison(0x6E, kFourByteValues, kGreaterThan, kFourBytesGreater),
    Comparison(0x6F, kCurrencyValues, kGreaterThan, kCurrencyGreater),
    VariantComparison(0x70, kGreaterThan, kVariantsGreater, kStoredAsResultWithFlag),
    Comparison(0x71, kStrings, kGreaterThan, kStringsGreater),
    VariantComparison(0x72, kGreaterThan, kVariantsGreater, kStoredAsResultWithFlag),
    Comparison(0x73, kStrings, kGreaterThan, kStringsGreater),
    // GtVarBool names the operands the other way round.
    Comparison(0x74, kVariantsOnStack, kGreaterThan,
               "'Result of operation is TRUE(-1) if first Variant is GreaterThan second Variant.\n"
               "'Result of operation is FALSE(0)) if first Variant is LessThan or EqualTo second Variant."),
    Comparison(0x75, kVariantsOnStack, kGreaterThan, kVariantsGreater),
    Comparison(0x76, kCurrencyAndEightBytes, kGreaterThan, kCurrencyEightBytesGreater),

    VariantComparison(0x7D, kLike, kVariantsLike, kStoredAsResult),
    Comparison(0x7E, kStrings, kLike,
               "'Result of operation = TRUE(-1) if second String is Like first String.\n"
               "'Result of operation = FALSE(0) if second String is not Like first String."),
    VariantComparison(0x7F, kLike, kVariantsLike, kStoredAsResult),
};

}  // namespace

// Returns the array as its BlockTable; gaps such as 77-7C have no row.
BlockTable LeadFB40to7FBlocks() { return kBlocks; }

}  // namespace redere6
