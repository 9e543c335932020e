/*
 * Decodes one property value at the cursor by its encoding: numbers, texts, positions, scale and
 * list blocks and pictures go into an EncodedValue, while fonts and data formats go into the
 * FontBlock and DataFormatBlock the caller keeps. Readers let reads run on and check at.Failed()
 * at the end; bulk reads first check Holds and, when short, call LeftTheFile. ReadEncodedValue
 * resets the value, dispatches, then sets Size: a fixed width, a character count, or for blocks
 * the bytes consumed.
 */
#include "formdata/ValueEncodings.h"

#include "formdata/PictureReader.h"
#include "formdata/SingleFromBits.h"
#include "platform/CodePage.h"

#include <cmath>

namespace redere6 {

namespace {

// A first word equal to this marks the long form of a control position.
constexpr std::uint16_t kLongPosition = 0x8000;
constexpr std::uint8_t kUserScale = 0;
// The user scale: the singles ScaleLeft and ScaleTop, then two twips-per-unit factors.
constexpr std::uint8_t kAutoRedrawBit = 0x20;
constexpr std::uint8_t kFontTransparentBit = 0x02;

// Marks the cursor failed, as a read past the file does.
bool LeftTheFile(Cursor& at) {
    at.Seek(at.View().End());
    at.ReadByte();
    return false;
}

// `count` bytes taken one character each, once they are known to lie in the file.
bool ReadCountedBytes(Cursor& at, std::uint64_t count, std::string& text) {
    // The length is checked before the view is sliced, so text is untouched when the bytes run
    // out.
    if (!at.Holds(count)) return LeftTheFile(at);
    const auto bytes = at.View().BytesFrom(at.Offset()).first(count);
    text.append(bytes.begin(), bytes.end());
    at.Skip(count);
    return true;
}

// `count` UTF-16 units, appended as text of the code page.
bool ReadWideUnits(Cursor& at, std::uint64_t count, int codePage, std::string& text) {
    if (!at.Holds(count * 2)) return LeftTheFile(at);
    std::u16string units;
    units.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) units.push_back(static_cast<char16_t>(at.ReadWord()));
    text += ToCodePage(units, codePage);
    return true;
}

void SkipWords(Cursor& at, int count) {
    for (int i = 0; i < count; ++i) at.ReadWord();
}

// A pair of words of a data-format block: the first not used, the second the value.
std::uint16_t ReadPair(Cursor& at) {
    at.ReadWord();
    return at.ReadWord();
}

// Doubles each double quote, so a"b becomes a""b; only the format text of a data format whose Type
// is neither 4 nor 5 goes through it.
std::string DoubledQuotes(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out;
}

bool ReadControlPosition(Cursor& at, EncodedValue& value) {
    const std::uint16_t first = at.ReadWord();
    // A first word of 0x8000 is only a marker and dwords follow (Size 16); any other first word is
    // itself the first bound and the rest are words (Size 8), e.g. a first word of 120 gives
    // Bounds[0] 120.
    value.LongPositions = first == kLongPosition;
    if (value.LongPositions) {
        for (double& bound : value.Bounds) bound = at.ReadDWord();
        value.Size = 16;
    } else {
        value.Bounds[0] = first;
        for (std::size_t i = 1; i < value.Bounds.size(); ++i) value.Bounds[i] = at.ReadWord();
        value.Size = 8;
    }
    return !at.Failed();
}

// A Single as VB writes it: to seven significant digits (0.1, not 0.100000001490116).
double SingleDigits(double value) {
    // Zero and non-finite values skip the rounding, since log10 of zero is minus infinity; a
    // negative zero comes back as 0.
    if (!std::isfinite(value) || value == 0) return std::isfinite(value) ? 0 : value;
    // Keeps seven significant digits: for 0.100000001490116 floor(log10) is -1, the scale 10^7,
    // rounding gives 1000000 and the result 0.1; for 1234.5678 the scale is 10^3 and the result
    // 1234.568.
    const double scale = std::pow(10.0, 6 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    return std::round(value * scale) / scale;
}

bool ReadScaleBlock(Cursor& at, EncodedValue& value) {
    value.ScaleMode = at.ReadByte();
    at.ReadByte();
    // Only the user scale carries the four singles; ScaleLeft and ScaleTop are rounded to seven
    // digits while the twips factors are kept exact.
    if (value.ScaleMode == kUserScale) {
        value.ScaleLeft = SingleDigits(SingleFromBits(at.ReadDWord()));
        value.ScaleTop = SingleDigits(SingleFromBits(at.ReadDWord()));
        value.TwipsPerUnitX = SingleFromBits(at.ReadDWord());
        value.TwipsPerUnitY = SingleFromBits(at.ReadDWord());
    }
    const std::uint8_t flags = at.ReadByte();
    at.ReadByte();
    value.AutoRedraw = (flags & kAutoRedrawBit) != 0;
    value.FontTransparent = (flags & kFontTransparentBit) != 0;
    return !at.Failed();
}

bool ReadList(Cursor& at, EncodedValue& value) {
    // A count of zero ends the list at once, without the word that otherwise follows the count.
    const std::uint16_t count = at.ReadWord();
    if (count == 0 || at.Failed()) return !at.Failed();
    at.ReadWord();
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t length = at.ReadWord();
        if (at.Failed()) return false;
        // An empty entry adds nothing, not even a separator; every other entry is followed by a
        // carriage return, so entries ab, empty, c give ab CR c CR.
        if (length == 0) continue;
        if (!ReadCountedBytes(at, length, value.Text)) return false;
        value.Text.push_back('\r');
    }
    return true;
}

// The size is the count of characters stored, however many bytes the code page gives them.
bool ReadWideText(Cursor& at, int codePage, EncodedValue& value) {
    const std::uint16_t count = at.ReadWord();
    if (at.Failed() || !ReadWideUnits(at, count, codePage, value.Text)) return false;
    value.Size = count;
    return true;
}

bool ReadText(Cursor& at, EncodedValue& value) {
    // The word before the text is kept in Number; Size is the byte length of the text ReadAnsiZ
    // returns.
    value.Number = at.ReadWord();
    value.Text = at.ReadAnsiZ();
    value.Size = value.Text.size();
    return !at.Failed();
}

// A TextBox's PasswordChar field holds one character whatever the text's length.
bool ReadCharText(Cursor& at, EncodedValue& value) {
    if (!ReadText(at, value)) return false;
    // An empty text becomes one space and a longer one keeps its first byte, e.g. abc gives a.
    value.Text = value.Text.empty() ? std::string(" ") : value.Text.substr(0, 1);
    value.Size = 1;
    return true;
}

}  // namespace

// Reads three words, a size dword and a name length byte, then the name, and derives the flags
// from them; a RawSize of 82500 gives Size 8.25.
bool ReadFontBlock(Cursor& at, FontBlock& font) {
    font.CharsetWord = at.ReadWord();
    font.FlagsWord = at.ReadWord();
    font.Weight = at.ReadWord();
    font.RawSize = at.ReadDWord();
    const std::uint8_t length = at.ReadByte();
    if (at.Failed()) return false;
    font.NameLength = length;
    font.Name.clear();
    if (!ReadCountedBytes(at, length, font.Name)) return false;
    const auto flags = static_cast<std::uint16_t>(font.FlagsWord);
    // Only a weight of exactly 700 counts as bold (800 does not); the flags are -1 or 0, VB's True
    // and False.
    font.Bold = font.Weight == 700 ? -1 : 0;
    // The charset is the high byte of its word: 0x8600 gives 134.
    font.Charset = static_cast<std::int16_t>(static_cast<std::uint16_t>(font.CharsetWord) / 256);
    font.Italic = (flags & 0x0200) != 0 ? -1 : 0;
    font.Underline = (flags & 0x0400) != 0 ? -1 : 0;
    font.Strikethrough = (flags & 0x0800) != 0 ? -1 : 0;
    // Real forms keep fractional sizes ("Size = 8.25"): the size is not rounded to whole points.
    font.Size = font.RawSize / 10000;
    return true;
}

// The layout depends on Type: 5 holds four counted texts with eight skipped words between them, 4
// holds six units that are discarded, and any other type six discarded units then one format text;
// every type ends with the same tail of Lcid and SubFormatType.
bool ReadDataFormatBlock(Cursor& at, DataFormatBlock& format, int codePage) {
    // Nothing of an earlier control's format is carried into this one (a block without a format
    // text has none).
    format = DataFormatBlock{};
    at.ReadDWord();
    SkipWords(at, 2);
    format.Type = static_cast<std::int16_t>(at.ReadWord());
    std::string unused;
    if (format.Type == 5) {
        format.FirstDayOfWeek = static_cast<std::int16_t>(ReadPair(at));
        format.FirstWeekOfYear = static_cast<std::int16_t>(ReadPair(at));
        const std::uint16_t formatLength = ReadPair(at);
        format.HaveTrueFalseNull = static_cast<std::int16_t>(ReadPair(at));
        const std::uint16_t trueLength = ReadPair(at);
        const std::uint16_t falseLength = ReadPair(at);
        const std::uint16_t nullLength = ReadPair(at);
        at.ReadWord();
        if (at.Failed()) return false;
        format.Format.clear();
        format.TrueValue.clear();
        format.FalseValue.clear();
        format.NullValue.clear();
        if (!ReadWideUnits(at, formatLength, codePage, format.Format)) return false;
        SkipWords(at, 8);
        if (!ReadWideUnits(at, trueLength, codePage, format.TrueValue)) return false;
        SkipWords(at, 8);
        if (!ReadWideUnits(at, falseLength, codePage, format.FalseValue)) return false;
        SkipWords(at, 8);
        if (!ReadWideUnits(at, nullLength, codePage, format.NullValue)) return false;
    } else if (format.Type == 4) {
        format.FirstDayOfWeek = static_cast<std::int16_t>(ReadPair(at));
        format.FirstWeekOfYear = static_cast<std::int16_t>(ReadPair(at));
        SkipWords(at, 5);
        if (!ReadWideUnits(at, 6, codePage, unused)) return false;
    } else {
        format.FirstDayOfWeek = static_cast<std::int16_t>(ReadPair(at));
        format.FirstWeekOfYear = static_cast<std::int16_t>(ReadPair(at));
        const std::uint16_t formatLength = ReadPair(at);
        format.HaveTrueFalseNull = static_cast<std::int16_t>(ReadPair(at));
        at.ReadWord();
        if (!ReadWideUnits(at, 6, codePage, unused)) return false;
        // A zero length leaves Format empty from the reset; quotes are doubled only in this
        // branch.
        if (formatLength > 0) {
            std::string text;
            if (!ReadWideUnits(at, formatLength, codePage, text)) return false;
            format.Format = DoubledQuotes(text);
        }
    }
    // The tail is read for every type, each value followed by a skipped word, and failure is
    // checked once at the end.
    format.Lcid = static_cast<std::int16_t>(at.ReadWord());
    at.ReadWord();
    format.SubFormatType = static_cast<std::int16_t>(at.ReadWord());
    at.ReadWord();
    return !at.Failed();
}

bool ReadEncodedValue(Cursor& at, Encoding encoding, EncodedValue& value, FontBlock& font, DataFormatBlock& dataFormat,
                      int codePage) {
    value = EncodedValue{};
    const FileOffset start = at.Offset();
    bool read = true;
    switch (encoding) {
        case Encoding::Byte:
        case Encoding::Flag:
            value.Number = at.ReadByte();
            value.Size = 1;
            break;
        case Encoding::TruthByte:
            // TruthByte turns any nonzero byte into -1, while Byte and Flag keep the raw byte,
            // e.g. 1 stays 1.
            value.Number = at.ReadByte() != 0 ? -1 : 0;
            value.Size = 1;
            break;
        // Read by the stream reader, which knows the control's block.
        case Encoding::OleObjectData: break;
        case Encoding::Word:
        case Encoding::Index:
            value.Number = at.ReadWord();
            value.Size = 2;
            break;
        case Encoding::SignedWord:
            // Cast through int16: 0xFFFF reads as -1 here but as 65535 under Word.
            value.Number = static_cast<std::int16_t>(at.ReadWord());
            value.Size = 2;
            break;
        case Encoding::DWord:
        case Encoding::SingleBits:
            value.Number = at.ReadDWord();
            value.Size = 4;
            break;
        case Encoding::Text: read = ReadText(at, value); break;
        case Encoding::CharText: read = ReadCharText(at, value); break;
        case Encoding::WideText: read = ReadWideText(at, codePage, value); break;
        case Encoding::FormPosition:
            for (double& bound : value.Bounds) bound = at.ReadDWord();
            value.Size = 16;
            break;
        case Encoding::ControlPosition: read = ReadControlPosition(at, value); break;
        case Encoding::ScaleBlock: read = ReadScaleBlock(at, value); break;
        case Encoding::List: read = ReadList(at, value); break;
        case Encoding::Font: read = ReadFontBlock(at, font); break;
        case Encoding::DataFormat: read = ReadDataFormatBlock(at, dataFormat, codePage); break;
        case Encoding::Picture:
        case Encoding::FormIcon: {
            // A picture of any kind; the stream reader reads one by its property's own kinds.
            const PictureProperty any{0, {}, {}, kEveryPicture, encoding == Encoding::FormIcon};
            // Whatever error ReadPictureValue returns is reduced to false here.
            read = ReadPictureValue(at, any, RunError::InternalFileError, value.Picture) == RunError::None;
            break;
        }
    }
    if (!read || at.Failed()) return false;
    switch (encoding) {
        case Encoding::ScaleBlock:
        case Encoding::List:
        case Encoding::Font:
        case Encoding::DataFormat:
        case Encoding::Picture:
        // Blocks take their Size from the bytes consumed: a user scale block is 2 + 16 + 2 = 20
        // bytes, any other scale mode 4.
        case Encoding::FormIcon: value.Size = at.Offset() - start; break;
        default: break;
    }
    return true;
}

}  // namespace redere6
