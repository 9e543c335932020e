#pragma once

// VB6 form data after a form object's kind byte, written from a description: the form's property
// stream, its controls nested as they are nested, and its menus, joined by the block markers
// (the 255 that ends a stream and the signature byte after it) as the VB6 compiler writes them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The kind byte of a control block header.
namespace controlkind {
inline constexpr uint8_t PictureBox = 0;
inline constexpr uint8_t Label = 1;
inline constexpr uint8_t TextBox = 2;
inline constexpr uint8_t Frame = 3;
inline constexpr uint8_t CommandButton = 4;
inline constexpr uint8_t CheckBox = 5;
inline constexpr uint8_t OptionButton = 6;
inline constexpr uint8_t ComboBox = 7;
inline constexpr uint8_t ListBox = 8;
inline constexpr uint8_t HScrollBar = 9;
inline constexpr uint8_t VScrollBar = 10;
inline constexpr uint8_t Timer = 11;
inline constexpr uint8_t DriveListBox = 16;
inline constexpr uint8_t DirListBox = 17;
inline constexpr uint8_t FileListBox = 18;
inline constexpr uint8_t Menu = 19;
inline constexpr uint8_t Shape = 22;
inline constexpr uint8_t Line = 23;
inline constexpr uint8_t Image = 24;
inline constexpr uint8_t Data = 37;
inline constexpr uint8_t Ole = 38;
inline constexpr uint8_t External = 255;
}  // namespace controlkind

// The signature bytes that, with the 255 before them, form the block markers.
namespace signature {
inline constexpr uint8_t Children = 0x01;  // outside menus: the first child follows
inline constexpr uint8_t LevelEnd = 0x02;  // outside menus: the level ends; in menus: the next item
inline constexpr uint8_t Sibling = 0x03;   // outside menus: the next sibling; in menus: the level ends
inline constexpr uint8_t FormEnd = 0x04;
inline constexpr uint8_t Menus = 0x05;
}  // namespace signature

inline constexpr uint8_t kEndOfStream = 0xFF;
inline constexpr uint8_t kMenuIndentNext = 7;  // the menu item's id saying that the next item is its child

// One item of a property stream: the id and the value's bytes as they stand after it.
struct PropertyItem {
    uint8_t id = 0;
    std::vector<uint8_t> value{};
};

// A position in twips; the short control position keeps the low 16 bits of each value.
struct Rect {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// The scale block: ScaleMode, and for ScaleMode 0 (User) the user scale as four singles: its origin,
// then the twips of the inner size per unit across and down (negative when the axis runs upwards).
struct ScaleSpec {
    uint8_t mode = 1;
    bool autoRedraw = false;
    bool fontTransparent = true;
    float scaleLeft = 0, scaleTop = 0, twipsPerUnitX = 1, twipsPerUnitY = 1;
};

// A persisted font. The size is in ten-thousandths of a point (82500 is 8.25 points).
struct FontSpec {
    std::string name = "MS Sans Serif";
    uint32_t size = 82500;
    uint16_t weight = 400;
    uint8_t charset = 0;
    bool italic = false, underline = false, strikethrough = false;
    std::optional<uint8_t> nameLength{};  // written in place of the name's length
};

// A persisted data format: Type 5 takes the Boolean layout, 4 the Checkbox layout, any other
// the general one, which holds Format only when it is not empty.
struct DataFormatSpec {
    uint16_t type = 0;
    uint16_t subFormatType = 0;
    std::string format{};
    uint16_t haveTrueFalseNull = 0;
    std::string trueValue{}, falseValue{}, nullValue{};
    uint16_t firstDayOfWeek = 0, firstWeekOfYear = 0;
    uint16_t lcid = 1033;
    std::optional<uint16_t> formatLength{};  // written in place of the format's length
};

// Property items by encoding.
namespace prop {
PropertyItem Byte(uint8_t id, uint8_t value);
// A presence flag: the byte is not read for its value, VB6 writes 0xFF.
PropertyItem Flag(uint8_t id, uint8_t value = 0xFF);
PropertyItem Word(uint8_t id, uint16_t value);
PropertyItem Dword(uint8_t id, uint32_t value);
// A length word (by default the text's length), the bytes, a 0 byte.
PropertyItem Text(uint8_t id, std::string_view text, std::optional<uint16_t> lengthWord = std::nullopt);
// A count word (by default the text's length), then one 16-bit unit per byte of the text.
PropertyItem WideText(uint8_t id, std::string_view text, std::optional<uint16_t> count = std::nullopt);
// A count word, then the text's UTF-16 units as they stand.
PropertyItem Utf16Text(uint8_t id, std::u16string_view text);
// Four dwords: Left, Top, Width, Height.
PropertyItem FormPosition(uint8_t id, Rect rect);
// Four words, or, when a value needs more than 16 bits or Left is -32768 (the word 0x8000 that
// marks the long form), the word 0x8000 and four dwords.
PropertyItem ControlPosition(uint8_t id, Rect rect);
PropertyItem ControlPositionLong(uint8_t id, Rect rect);
PropertyItem Scale(uint8_t id, const ScaleSpec& scale);
// The 32 bits of an IEEE 754 single.
PropertyItem SingleBits(uint8_t id, float value);
// A count word; when not 0, two bytes not used and each item as a length word and its bytes.
PropertyItem List(uint8_t id, const std::vector<std::string>& items);
PropertyItem Font(uint8_t id, const FontSpec& font);
PropertyItem DataFormat(uint8_t id, const DataFormatSpec& format);
// A picture value holding the bytes of a picture file; `claimedSize` is written in place of
// their count.
PropertyItem Picture(uint8_t id, std::span<const uint8_t> file, std::optional<uint32_t> claimedSize = std::nullopt);
// The form Icon's default icon: the dword 0xFFFFFFFF and nothing after it.
PropertyItem DefaultIcon(uint8_t id);
PropertyItem Raw(uint8_t id, std::vector<uint8_t> value);
}  // namespace prop

// The value bytes of the block encodings, for readers tested on their own.
std::vector<uint8_t> FontBlockBytes(const FontSpec& font);
std::vector<uint8_t> DataFormatBlockBytes(const DataFormatSpec& format);
std::vector<uint8_t> PictureValueBytes(std::span<const uint8_t> file,
                                       std::optional<uint32_t> claimedSize = std::nullopt);

// A control, or a menu item, with what it contains.
struct ControlSpec {
    std::string name{};
    uint8_t kind = controlkind::Label;
    std::vector<PropertyItem> properties{};  // written in this order; kind 255 has none
    // The controls inside a container, or the items of a menu item's submenu. A menu item with
    // items gets the IndentNext property (id 7) in its stream unless it holds it already.
    std::vector<ControlSpec> children{};
    std::optional<uint16_t> arrayIndex{};  // a control-array member: bit 31 of the block length and the index
    std::optional<uint8_t> id{};           // the header's id byte; by default numbered by name from 1
    // Kind 255: the library class name and the control data between it and the closing 255.
    std::string externalClass{};
    std::vector<uint8_t> externalData{};
    // Written in place of what the description calls for.
    std::optional<uint32_t> blockLength{};
    std::optional<uint8_t> signatureAfter{};  // the byte after the block's closing 255
};

// What follows a form object's kind byte: its property stream, controls and menus.
struct FormStreamSpec {
    std::vector<PropertyItem> properties{};
    std::vector<ControlSpec> controls{};
    std::vector<ControlSpec> menus{};
    std::optional<uint8_t> signatureAfter{};  // the byte after the form's own closing 255
};

// The bytes of a form's stream, controls and menus, ending with the end-of-form marker FF 04.
// Each control block's length counts from its length field's first byte up to and including
// the 255 that ends its stream.
std::vector<uint8_t> FormStreamBytes(const FormStreamSpec& form);

// One control block alone, from its length field to the 255 that ends it.
std::vector<uint8_t> ControlBlockBytes(const ControlSpec& control, uint8_t id);

}  // namespace testsupport
