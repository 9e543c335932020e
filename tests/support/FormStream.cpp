/*
 * Turns description structs into VB6 form data bytes for tests. The prop functions encode one
 * property item each, and Font, DataFormat and Picture items use the block builders below them.
 * TreeWriter walks a FormStreamSpec in a fixed order: the form's property stream and its closing
 * 255, a signature byte, the controls level by level, then the menus. Each control block gets a
 * placeholder length that is patched once the block is written. The optional override fields
 * (blockLength, signatureAfter, length words, claimedSize) replace the value the description would
 * otherwise produce, so malformed data can be written on purpose.
 */
#include "tests/support/FormStream.h"

#include <algorithm>
#include <bit>
#include <map>

#include "tests/support/ByteBuffer.h"

namespace testsupport {
namespace {

// ControlPosition switches to the long form when Left is -32768, because the short form would then
// begin with this word and read as the long-form mark.
constexpr uint16_t kLongPosition = 0x8000;
// Or-ed into a block's length after it is measured, so the low bits still count the bytes.
constexpr uint32_t kArrayMember = 0x80000000u;
// The OLE picture stream's header: its size, this mark, the picture's size.
constexpr uint32_t kPictureMark = 0x746C;
constexpr uint16_t kFontVersion = 1;  // the low byte of the first word, beside the character set
// Bits of the Scale item's flag byte; AutoRedraw and FontTransparent both set give 0x22.
constexpr uint8_t kAutoRedrawFlag = 0x20;
constexpr uint8_t kFontTransparentFlag = 0x02;
// DataFormat Type values that choose the Boolean and Checkbox layouts; any other Type takes the
// general layout.
constexpr uint16_t kBooleanFormat = 5;
constexpr uint16_t kCheckboxFormat = 4;
// The count of 16-bit units zeroed in the Checkbox and general layouts.
constexpr size_t kUnusedTextUnits = 6;

PropertyItem Item(uint8_t id, ByteBuffer value) { return {id, value.Take()}; }

bool FitsShort(int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

// Widens each byte to one 16-bit unit. The uint8_t cast stops bytes above 0x7F from
// sign-extending, so 0xE9 becomes 0x00E9; UTF-8 text is not decoded and gives one unit per byte.
void WideUnits(ByteBuffer& out, std::string_view text) {
    for (char c : text) out.U16(static_cast<uint8_t>(c));
}

// A data-format field takes four bytes: a zero word, then the value.
void Pair(ByteBuffer& out, uint16_t value) {
    out.U16(0);
    out.U16(value);
}

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// Writes the tree of one form: numbers the controls by name and joins the blocks by markers.
class TreeWriter {
public:
    // The first marker is Children, else Menus, else FormEnd. For one childless control and no
    // menus the output is: properties, FF, 01, the block ending in FF, 02, 04.
    std::vector<uint8_t> Form(const FormStreamSpec& form) {
        WriteItems(form.properties);
        out_.U8(kEndOfStream);
        const bool hasControls = !form.controls.empty();
        const uint8_t next = hasControls          ? signature::Children
                             : form.menus.empty() ? signature::FormEnd
                                                  : signature::Menus;
        // The override replaces only this marker; the later markers still follow the description.
        out_.U8(form.signatureAfter.value_or(next));
        if (hasControls) {
            Level(form.controls);
            out_.U8(form.menus.empty() ? signature::FormEnd : signature::Menus);
        }
        if (!form.menus.empty()) {
            MenuLevel(form.menus);
            out_.U8(signature::FormEnd);
        }
        return Take();
    }

    std::vector<uint8_t> Take() { return out_.Take(); }

    // A Label named "A" with no properties takes 11 bytes: length 4, id 1, name word 2, name and 0
    // byte 2, kind 1, closing FF 1. As an array member it takes 13 bytes and its length is written
    // as 0x8000000D.
    void Block(const ControlSpec& control, uint8_t id, bool menu) {
        const size_t start = out_.Size();
        out_.U32(0);
        out_.U8(id);
        // The index word comes before the name's length word.
        if (control.arrayIndex) out_.U16(*control.arrayIndex);
        out_.U16(static_cast<uint16_t>(control.name.size()));
        out_.AnsiZ(control.name);
        out_.U8(control.kind);
        if (control.kind == controlkind::External) {
            out_.U16(static_cast<uint16_t>(control.externalClass.size()));
            out_.AnsiZ(control.externalClass);
            out_.Append(control.externalData);
        } else if (menu && !control.children.empty()) {
            WriteItems(WithIndentNext(control.properties));
        } else {
            WriteItems(control.properties);
        }
        out_.U8(kEndOfStream);
        // A blockLength override replaces the whole dword, array bit included.
        uint32_t length = static_cast<uint32_t>(out_.Size() - start);
        if (control.arrayIndex) length |= kArrayMember;
        out_.PatchU32(start, control.blockLength.value_or(length));
    }

private:
    // An explicit id wins and never enters the map. Otherwise each new name takes the next number
    // and a repeated name reuses its number, so names A, B, A get 1, 2, 1.
    uint8_t IdOf(const ControlSpec& control) {
        if (control.id) return *control.id;
        const auto [at, added] = ids_.try_emplace(control.name, static_cast<uint8_t>(ids_.size() + 1));
        return at->second;
    }

    void WriteItems(const std::vector<PropertyItem>& items) {
        for (const PropertyItem& item : items) {
            out_.U8(item.id);
            out_.Append(item.value);
        }
    }

    // Inserts the flag before the first item whose id is above 7, so ids 1, 5, 9 become 1, 5, 7,
    // 9. When no id is above 7 the flag goes last.
    static std::vector<PropertyItem> WithIndentNext(std::vector<PropertyItem> items) {
        const bool held =
            std::any_of(items.begin(), items.end(), [](const PropertyItem& i) { return i.id == kMenuIndentNext; });
        if (held) return items;
        const auto at =
            std::find_if(items.begin(), items.end(), [](const PropertyItem& i) { return i.id > kMenuIndentNext; });
        items.insert(at, prop::Flag(kMenuIndentNext));
        return items;
    }

    // Controls of one level, each followed by the sibling marker, the last by the level's end.
    void Level(const std::vector<ControlSpec>& controls) {
        for (size_t i = 0; i < controls.size(); ++i) {
            const ControlSpec& control = controls[i];
            Block(control, IdOf(control), false);
            // A container's signatureAfter override replaces its Children marker; the marker after
            // its children always follows the description.
            const uint8_t after = i + 1 < controls.size() ? signature::Sibling : signature::LevelEnd;
            if (control.children.empty()) {
                out_.U8(control.signatureAfter.value_or(after));
                continue;
            }
            out_.U8(control.signatureAfter.value_or(signature::Children));
            Level(control.children);
            out_.U8(after);
        }
    }

    // Menu items of one level: the next item follows the 02 marker, a submenu follows its item's
    // 02 marker, and the level ends with 03.
    void MenuLevel(const std::vector<ControlSpec>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            const ControlSpec& item = items[i];
            Block(item, IdOf(item), true);
            // Two childless items are written as item FF 02 item FF 03, the menu meanings of the
            // two bytes.
            const uint8_t after = i + 1 < items.size() ? signature::LevelEnd : signature::Sibling;
            if (item.children.empty()) {
                out_.U8(item.signatureAfter.value_or(after));
                continue;
            }
            out_.U8(item.signatureAfter.value_or(signature::LevelEnd));
            MenuLevel(item.children);
            out_.U8(after);
        }
    }

    ByteBuffer out_;
    // Numbering is kept per writer, so each form's names start again at 1.
    std::map<std::string, uint8_t> ids_;
};

}  // namespace

namespace prop {

PropertyItem Byte(uint8_t id, uint8_t value) { return {id, {value}}; }
// Encoded the same way as Byte; only the default value differs.
PropertyItem Flag(uint8_t id, uint8_t value) { return {id, {value}}; }

PropertyItem Word(uint8_t id, uint16_t value) {
    ByteBuffer out;
    out.U16(value);
    return Item(id, std::move(out));
}

PropertyItem Dword(uint8_t id, uint32_t value) {
    ByteBuffer out;
    out.U32(value);
    return Item(id, std::move(out));
}

// The lengthWord override changes only the word; the whole text and its 0 byte are still written.
PropertyItem Text(uint8_t id, std::string_view text, std::optional<uint16_t> lengthWord) {
    ByteBuffer out;
    out.U16(lengthWord.value_or(static_cast<uint16_t>(text.size())));
    out.AnsiZ(text);
    return Item(id, std::move(out));
}

PropertyItem WideText(uint8_t id, std::string_view text, std::optional<uint16_t> count) {
    ByteBuffer out;
    out.U16(count.value_or(static_cast<uint16_t>(text.size())));
    WideUnits(out, text);
    return Item(id, std::move(out));
}

PropertyItem Utf16Text(uint8_t id, std::u16string_view text) {
    ByteBuffer out;
    out.U16(static_cast<uint16_t>(text.size()));
    for (const char16_t unit : text) out.U16(unit);
    return Item(id, std::move(out));
}

PropertyItem FormPosition(uint8_t id, Rect rect) {
    ByteBuffer out;
    // Negative values keep their two's-complement bits in the dword.
    for (int32_t value : {rect.left, rect.top, rect.width, rect.height}) out.U32(static_cast<uint32_t>(value));
    return Item(id, std::move(out));
}

PropertyItem ControlPosition(uint8_t id, Rect rect) {
    // Rect{0, 0, 40000, 10} takes the long form because 40000 is above 32767; Rect{-32768, 0, 100,
    // 100} takes it because of the mark.
    const bool fits = FitsShort(rect.left) && FitsShort(rect.top) && FitsShort(rect.width) && FitsShort(rect.height);
    if (!fits || rect.left == INT16_MIN) return ControlPositionLong(id, rect);
    ByteBuffer out;
    for (int32_t value : {rect.left, rect.top, rect.width, rect.height}) out.U16(static_cast<uint16_t>(value));
    return Item(id, std::move(out));
}

PropertyItem ControlPositionLong(uint8_t id, Rect rect) {
    ByteBuffer out;
    out.U16(kLongPosition);
    for (int32_t value : {rect.left, rect.top, rect.width, rect.height}) out.U32(static_cast<uint32_t>(value));
    return Item(id, std::move(out));
}

// The item is 4 bytes for any mode but 0, which adds 16 bytes of singles: mode, 0, the singles,
// flags, 0.
PropertyItem Scale(uint8_t id, const ScaleSpec& scale) {
    ByteBuffer out;
    out.U8(scale.mode);
    out.U8(0);
    if (scale.mode == 0)
        for (float value : {scale.scaleLeft, scale.scaleTop, scale.twipsPerUnitX, scale.twipsPerUnitY})
            out.U32(Bits(value));
    out.U8(static_cast<uint8_t>((scale.autoRedraw ? kAutoRedrawFlag : 0) |
                                (scale.fontTransparent ? kFontTransparentFlag : 0)));
    out.U8(0);
    return Item(id, std::move(out));
}

PropertyItem SingleBits(uint8_t id, float value) { return Dword(id, Bits(value)); }

// An empty list is only the count word. The item texts carry no 0 byte.
PropertyItem List(uint8_t id, const std::vector<std::string>& items) {
    ByteBuffer out;
    out.U16(static_cast<uint16_t>(items.size()));
    if (!items.empty()) out.U16(0);
    for (const std::string& item : items) {
        out.U16(static_cast<uint16_t>(item.size()));
        out.Append(std::span(reinterpret_cast<const uint8_t*>(item.data()), item.size()));
    }
    return Item(id, std::move(out));
}

PropertyItem Font(uint8_t id, const FontSpec& font) { return {id, FontBlockBytes(font)}; }
PropertyItem DataFormat(uint8_t id, const DataFormatSpec& format) { return {id, DataFormatBlockBytes(format)}; }

PropertyItem Picture(uint8_t id, std::span<const uint8_t> file, std::optional<uint32_t> claimedSize) {
    return {id, PictureValueBytes(file, claimedSize)};
}

// Has none of the size/mark header that PictureValueBytes writes.
PropertyItem DefaultIcon(uint8_t id) { return Dword(id, 0xFFFFFFFFu); }
PropertyItem Raw(uint8_t id, std::vector<uint8_t> value) { return {id, std::move(value)}; }

}  // namespace prop

// The character set goes in the first word's high byte, so charset 2 gives 0x0201. The style bits
// sit in the second word, and the name follows its length byte with no terminator.
std::vector<uint8_t> FontBlockBytes(const FontSpec& font) {
    ByteBuffer out;
    out.U16(static_cast<uint16_t>(font.charset << 8 | kFontVersion));
    out.U16(static_cast<uint16_t>((font.italic ? 0x0200 : 0) | (font.underline ? 0x0400 : 0) |
                                  (font.strikethrough ? 0x0800 : 0)));
    out.U16(font.weight);
    out.U32(font.size);
    out.U8(font.nameLength.value_or(static_cast<uint8_t>(font.name.size())));
    out.Append(std::span(reinterpret_cast<const uint8_t*>(font.name.data()), font.name.size()));
    return out.Take();
}

// The block opens with eight zero bytes and the Type word and closes with the words lcid, 0,
// subFormatType, 0. The Boolean layout writes seven pairs, a zero word and Format, then each of
// the True, False and Null texts after 16 zero bytes. The Checkbox layout writes two pairs and 22
// zero bytes. Any other Type writes four pairs, a zero word, 12 zero bytes and Format. A
// formatLength override changes only the pair, never the text written.
std::vector<uint8_t> DataFormatBlockBytes(const DataFormatSpec& f) {
    ByteBuffer out;
    out.Zeros(4 + 2 * 2);
    out.U16(f.type);
    const auto formatLength = f.formatLength.value_or(static_cast<uint16_t>(f.format.size()));
    if (f.type == kBooleanFormat) {
        for (uint16_t value : {f.firstDayOfWeek, f.firstWeekOfYear, formatLength, f.haveTrueFalseNull,
                               static_cast<uint16_t>(f.trueValue.size()), static_cast<uint16_t>(f.falseValue.size()),
                               static_cast<uint16_t>(f.nullValue.size())})
            Pair(out, value);
        out.U16(0);
        WideUnits(out, f.format);
        for (const std::string* text : {&f.trueValue, &f.falseValue, &f.nullValue}) {
            out.Zeros(8 * 2);
            WideUnits(out, *text);
        }
    } else if (f.type == kCheckboxFormat) {
        Pair(out, f.firstDayOfWeek);
        Pair(out, f.firstWeekOfYear);
        out.Zeros(5 * 2 + kUnusedTextUnits * 2);
    } else {
        for (uint16_t value : {f.firstDayOfWeek, f.firstWeekOfYear, formatLength, f.haveTrueFalseNull})
            Pair(out, value);
        out.U16(0);
        out.Zeros(kUnusedTextUnits * 2);
        WideUnits(out, f.format);
    }
    for (uint16_t value : {f.lcid, uint16_t{0}, f.subFormatType, uint16_t{0}}) out.U16(value);
    return out.Take();
}

// A 100-byte file gives 108, 0x746C, 100, then the file: 112 bytes in all. A claimedSize changes
// both dwords, but the whole file is still appended.
std::vector<uint8_t> PictureValueBytes(std::span<const uint8_t> file, std::optional<uint32_t> claimedSize) {
    ByteBuffer out;
    const uint32_t size = claimedSize.value_or(static_cast<uint32_t>(file.size()));
    out.U32(size + 8);
    out.U32(kPictureMark);
    out.U32(size);
    out.Append(file);
    return out.Take();
}

// A fresh writer for each form, so each form's ids start at 1.
std::vector<uint8_t> FormStreamBytes(const FormStreamSpec& form) { return TreeWriter().Form(form); }

// Writes only the block, with no marker after it; children are not written.
std::vector<uint8_t> ControlBlockBytes(const ControlSpec& control, uint8_t id) {
    TreeWriter writer;
    writer.Block(control, id, false);
    return writer.Take();
}

}  // namespace testsupport
