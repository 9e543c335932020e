// The form-data writer of the target builder, checked byte by byte: each encoding, a control
// block header, the markers of nested controls and menus, and a form built into a target.

#include "tests/support/FormStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/PictureFiles.h"
#include "tests/support/TargetBuilder.h"

namespace testsupport {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the parts in the order given, so each expectation reads in the same order as the stream.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The text's characters as bytes, with no length and no terminating zero; cases add those
// themselves where the format needs them.
Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

struct EncodingCase {
    const char* name;
    PropertyItem item;
    Bytes value;
};

TEST(FormStreamWriter, EachEncodingWritesItsBytes) {
    // Values are little-endian: 0x1234 becomes 34 12. A text gets a length word, its bytes and a
    // 0, and an explicit length (7) replaces the count while the bytes stay. A wide text gets
    // units and no terminator. A control position uses four words when they fit; otherwise it
    // writes the word 0x8000 and four dwords, so -74880 (0xFFFEDB80) becomes 80 DB FE FF, and
    // -32768 takes the long form because it equals that word. A font without a weight gets 400
    // (0x190), and italic with strikethrough gives 0x0A. A picture's first dword is its claimed
    // size plus 8, so 2 gives 10 and 0xFFFFFFF0 wraps to 0xFFFFFFF8.
    const EncodingCase cases[] = {
        {"byte", prop::Byte(11, 13), {13}},
        {"flag", prop::Flag(9), {0xFF}},
        {"word", prop::Word(28, 0x1234), {0x34, 0x12}},
        {"dword", prop::Dword(3, 0x8000000F), {0x0F, 0x00, 0x00, 0x80}},
        {"text", prop::Text(1, "Hi"), {2, 0, 'H', 'i', 0}},
        {"text with its own length word", prop::Text(1, "Hi", 7), {7, 0, 'H', 'i', 0}},
        {"empty text", prop::Text(1, ""), {0, 0, 0}},
        {"wide text", prop::WideText(47, "Ab"), {2, 0, 'A', 0, 'b', 0}},
        {"wide text claiming more units", prop::WideText(47, "A", 0xFFFF), {0xFF, 0xFF, 'A', 0}},
        {"form position",
         prop::FormPosition(53, {-200, 1, 4800, 3600}),
         {0x38, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xC0, 0x12, 0, 0, 0x10, 0x0E, 0, 0}},
        {"short control position", prop::ControlPosition(5, {-1, 2, 3, 4}), {0xFF, 0xFF, 2, 0, 3, 0, 4, 0}},
        {"control position past 16 bits",
         prop::ControlPosition(5, {-74880, 0, 1, 2}),
         {0x00, 0x80, 0x80, 0xDB, 0xFE, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {"control position whose Left is the long-form word",
         prop::ControlPosition(5, {-32768, 0, 0, 0}),
         {0x00, 0x80, 0x00, 0x80, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"long control position",
         prop::ControlPositionLong(5, {1, 2, 3, 4}),
         {0x00, 0x80, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
        {"scale block", prop::Scale(25, {.mode = 3, .autoRedraw = true, .fontTransparent = true}), {3, 0, 0x22, 0}},
        {"scale block of a user scale",
         prop::Scale(25, {.mode = 0, .fontTransparent = false, .twipsPerUnitX = 1, .twipsPerUnitY = -1}),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0xBF, 0, 0}},
        {"single bits", prop::SingleBits(78, 225.0f), {0x00, 0x00, 0x61, 0x43}},
        {"empty list", prop::List(78, {}), {0, 0}},
        {"list with an empty item",
         prop::List(78, {"PageA", "", "Pg"}),
         {3, 0, 0, 0, 5, 0, 'P', 'a', 'g', 'e', 'A', 0, 0, 2, 0, 'P', 'g'}},
        {"font",
         prop::Font(
             64,
             {.name = "Arial", .size = 82500, .weight = 700, .charset = 0xEE, .italic = true, .strikethrough = true}),
         {0x01, 0xEE, 0x00, 0x0A, 0xBC, 0x02, 0x44, 0x42, 0x01, 0x00, 5, 'A', 'r', 'i', 'a', 'l'}},
        {"font without a name", prop::Font(64, {.name = "", .size = 0}), {0x01, 0, 0, 0, 0x90, 0x01, 0, 0, 0, 0, 0}},
        {"picture", prop::Picture(33, Bytes{'B', 'M'}), {10, 0, 0, 0, 0x6C, 0x74, 0, 0, 2, 0, 0, 0, 'B', 'M'}},
        {"picture claiming more bytes",
         prop::Picture(33, Bytes{'B', 'M'}, 0xFFFFFFF0),
         {0xF8, 0xFF, 0xFF, 0xFF, 0x6C, 0x74, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF, 'B', 'M'}},
        {"default icon", prop::DefaultIcon(35), {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    // Only the value bytes are compared; the property id is not part of value.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item.value, c.value);
    }
}

// Every layout of a data-format block: its length and where its texts stand.
TEST(FormStreamWriter, DataFormatBlocksTakeTheirTypesLayout) {
    // The general layout is an 8-byte head, the type word at 8, four 4-byte pairs from 10, 2 and
    // 12 further bytes, the Format in 2-byte units from 40, and an 8-byte tail. The Format here is
    // four characters, so the third pair's value at 20 is 4, and index 42 is its second unit, the
    // quote.
    const Bytes general = DataFormatBlockBytes({.type = 1, .subFormatType = 0, .format = "0\"x\""});
    ASSERT_EQ(general.size(), 8u + 2 + 4 * 4 + 2 + 12 + 2 * 4 + 8);
    EXPECT_EQ(general[8], 1);
    EXPECT_EQ(general[8 + 2 + 2 * 4 + 2], 4) << "FormatLength is the third pair's value";
    EXPECT_EQ(general[8 + 2 + 16 + 2 + 12 + 2], '"');
    EXPECT_EQ(general[general.size() - 8], 1033 & 0xFF) << "LCID";

    // A zero-length Format adds no unit bytes, so the block is the general one less 8.
    const Bytes emptyFormat = DataFormatBlockBytes({.type = 0});
    EXPECT_EQ(emptyFormat.size(), 8u + 2 + 16 + 2 + 12 + 8) << "no Format units when its length is 0";

    // Type 4 has two pairs and a 10-byte part in place of the Format. The given format text is
    // dropped, and SubFormatType sits 4 bytes before the end.
    const Bytes checkbox = DataFormatBlockBytes({.type = 4, .subFormatType = 8, .format = "ignored"});
    EXPECT_EQ(checkbox.size(), 8u + 2 + 8 + 10 + 12 + 8) << "a Checkbox block holds no Format";
    EXPECT_EQ(checkbox[checkbox.size() - 4], 8) << "SubFormatType";

    // The Boolean type has seven pairs, then the Format "F" in one unit. Each of the True, False
    // and Null texts follows a 16-byte gap, taking 6, 4 and 0 bytes for "Yes", "No" and "".
    const Bytes boolean = DataFormatBlockBytes(
        {.type = 5, .subFormatType = 7, .format = "F", .trueValue = "Yes", .falseValue = "No", .nullValue = ""});
    ASSERT_EQ(boolean.size(), 8u + 2 + 7 * 4 + 2 + 2 + 16 + 6 + 16 + 4 + 16 + 0 + 8);
    const size_t texts = 8 + 2 + 7 * 4 + 2;
    EXPECT_EQ(boolean[texts], 'F');
    EXPECT_EQ(boolean[texts + 2 + 16], 'Y');
    EXPECT_EQ(boolean[texts + 2 + 16 + 6 + 16], 'N');
}

// A Label that is member 2 of a control array: the length word has bit 31 and counts up to and
// including the 255 that ends the stream.
TEST(FormStreamWriter, ControlBlockHeaderAndLength) {
    // Tracing the expected block: the 24 in the length is the whole block, its own four bytes and
    // the closing 0xFF included. Then come id 5, the index word, the name's length word, the name,
    // a zero, the kind byte, and each property as its id followed by its value.
    ControlSpec label{.name = "lbl",
                      .kind = controlkind::Label,
                      .properties = {prop::Text(1, "A:"), prop::Word(18, 6)},
                      .arrayIndex = 2};
    const Bytes expected = Concat({{24, 0, 0, 0x80},  // 24 bytes, an array member
                                   {5},               // id
                                   {2, 0},            // index
                                   {3, 0},
                                   Ascii("lbl"),
                                   {0, controlkind::Label},
                                   {1, 2, 0, 'A', ':', 0},
                                   {18, 6, 0},
                                   {0xFF}});
    ASSERT_EQ(expected.size(), 24u);
    EXPECT_EQ(ControlBlockBytes(label, 5), expected);

    // Without an array index the index word is gone and the length falls by 2 to 22, with the top
    // byte 0.
    label.arrayIndex.reset();
    const Bytes single = ControlBlockBytes(label, 5);
    EXPECT_EQ(Bytes(single.begin(), single.begin() + 7), (Bytes{22, 0, 0, 0, 5, 3, 0})) << "no index without bit 31";

    // An external control writes 0xFF as its kind, then its class name's length word, the name and
    // a zero. Its data bytes are copied as given, and the block still ends with 0xFF, 23 bytes in
    // all.
    const ControlSpec external{
        .name = "tab", .kind = controlkind::External, .externalClass = "SSTab", .externalData = {9, 9}};
    EXPECT_EQ(ControlBlockBytes(external, 1),
              Concat({{23, 0, 0, 0, 1, 3, 0}, Ascii("tab"), {0, 0xFF, 5, 0}, Ascii("SSTab"), {0, 9, 9, 0xFF}}));
}

// A control with no properties and no children, which is a Label unless a kind is given.
ControlSpec Leaf(std::string name, uint8_t kind = controlkind::Label) {
    return {.name = std::move(name), .kind = kind};
}

// The 11-byte block of a control with a one-letter name and an empty stream.
Bytes LeafBlock(char name, uint8_t id, uint8_t kind = controlkind::Label) {
    // 11 bytes: the length dword, the id, a name length of 1, the letter, a zero, the kind and the
    // closing 0xFF.
    return {11, 0, 0, 0, id, 1, 0, static_cast<uint8_t>(name), 0, kind, 0xFF};
}

// In the frame case the stream reads FF 01, F's block, 01 to open its children, a, 03 between
// siblings, b, 02 to close the frame's level, 03 before the sibling c, then 02 04 to end. Menus
// open with 05 instead of 01. A menu with children gets the IndentNext flag (0xFF) inside its own
// block, and its items are separated by 02 and closed by 03.
TEST(FormStreamWriter, MarkersJoinNestedControlsAndMenus) {
    struct TreeCase {
        const char* name;
        FormStreamSpec form;
        Bytes expected;
    };
    ControlSpec frame = Leaf("F", controlkind::Frame);
    frame.children = {Leaf("a"), Leaf("b")};
    ControlSpec file = Leaf("m", controlkind::Menu);
    file.children = {Leaf("n", controlkind::Menu), Leaf("o", controlkind::Menu)};
    const auto fileWithIndent = [](uint8_t id) {
        return Bytes{13, 0, 0, 0, id, 1, 0, 'm', 0, controlkind::Menu, kMenuIndentNext, 0xFF, 0xFF};
    };

    const TreeCase cases[] = {
        {"no controls", {}, {0xFF, 0x04}},
        {"two siblings",
         {.controls = {Leaf("a"), Leaf("b")}},
         Concat({{0xFF, 0x01}, LeafBlock('a', 1), {0x03}, LeafBlock('b', 2), {0x02, 0x04}})},
        {"a frame holding two labels, then a sibling",
         {.controls = {frame, Leaf("c")}},
         Concat({{0xFF, 0x01},
                 LeafBlock('F', 1, controlkind::Frame),
                 {0x01},
                 LeafBlock('a', 2),
                 {0x03},
                 LeafBlock('b', 3),
                 {0x02, 0x03},
                 LeafBlock('c', 4),
                 {0x02, 0x04}})},
        {"array members share their name's id",
         {.controls = {{.name = "a", .arrayIndex = 0}, {.name = "a", .arrayIndex = 1}}},
         Concat({{0xFF, 0x01},
                 {13, 0, 0, 0x80, 1, 0, 0, 1, 0, 'a', 0, 1, 0xFF},
                 {0x03},
                 {13, 0, 0, 0x80, 1, 1, 0, 1, 0, 'a', 0, 1, 0xFF},
                 {0x02, 0x04}})},
        {"menus without controls",
         {.menus = {Leaf("m", controlkind::Menu)}},
         Concat({{0xFF, 0x05}, LeafBlock('m', 1, controlkind::Menu), {0x03, 0x04}})},
        {"a control, then a menu with two items and a second top-level item",
         {.controls = {Leaf("a")}, .menus = {file, Leaf("p", controlkind::Menu)}},
         Concat({{0xFF, 0x01},
                 LeafBlock('a', 1),
                 {0x02, 0x05},
                 fileWithIndent(2),
                 {0x02},
                 LeafBlock('n', 3, controlkind::Menu),
                 {0x02},
                 LeafBlock('o', 4, controlkind::Menu),
                 {0x03, 0x02},
                 LeafBlock('p', 5, controlkind::Menu),
                 {0x03, 0x04}})},
        {"a submenu that ends the menus",
         {.menus = {file}},
         Concat({{0xFF, 0x05},
                 fileWithIndent(1),
                 {0x02},
                 LeafBlock('n', 2, controlkind::Menu),
                 {0x02},
                 LeafBlock('o', 3, controlkind::Menu),
                 {0x03, 0x03, 0x04}})},
        {"a marker written in place of the tree's",
         {.controls = {{.name = "a", .signatureAfter = 0x06}}, .signatureAfter = 0x01},
         Concat({{0xFF, 0x01}, LeafBlock('a', 1), {0x06, 0x04}})},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormStreamBytes(c.form), c.expected);
    }
}

// The item already carries IndentNext with 0x01, so the writer keeps that value and does not add
// the flag again. Bytes 12 and 13 are the first property after FF 05, the 4-byte length, the id,
// the name's length word, the name 'm', a zero and the kind byte.
TEST(FormStreamWriter, MenuItemKeepsItsOwnIndentNext) {
    ControlSpec item{
        .name = "m", .kind = controlkind::Menu, .properties = {prop::Flag(kMenuIndentNext, 0x01), prop::Text(3, "x")}};
    item.children = {Leaf("n", controlkind::Menu)};
    const Bytes bytes = FormStreamBytes({.menus = {item}});
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 14), (Bytes{kMenuIndentNext, 0x01}));
    EXPECT_EQ(bytes[14], 3) << "IndentNext is not added a second time";
}

// The built target puts the form's kind byte right before the stream, and the stream's bytes must
// equal what FormStreamBytes writes for the same spec.
TEST(FormStreamWriter, FormSpecCarriesItsStreamIntoTheTarget) {
    TargetSpec spec;
    spec.objects = {{.name = "Form1", .typeFlags = objecttype::Form}};
    const FormStreamSpec stream{.properties = {prop::Text(1, "Caption")}, .controls = {Leaf("a")}};
    spec.guiForms = {{.name = "Form1", .stream = stream}};
    spec.startup = StartupSpec::Form("Form1");
    const BuiltTarget target = BuildTarget(spec);

    const uint32_t body = target.layout.formData[0] + 100 + 5 + 1 + 1;
    EXPECT_EQ(target.Byte(body - 1), formkind::Form);
    const Bytes expected = FormStreamBytes(stream);
    const auto first = target.bytes.begin() + body;
    EXPECT_EQ(Bytes(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

// Each picture file is a whole file of its kind: the first bytes that tell the kind apart, and
// the sizes its own headers give.
TEST(PictureFiles, EachKindIsAWholeFileOfItsKind) {
    // Reads a little-endian dword through at(), so a file shorter than the offset throws instead
    // of reading past its end.
    const auto dword = [](const Bytes& b, size_t at) {
        return static_cast<uint32_t>(b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | b.at(at + 3) << 24);
    };
    const Bytes bmp = TinyBitmap();
    EXPECT_EQ(Bytes(bmp.begin(), bmp.begin() + 2), Ascii("BM"));
    EXPECT_EQ(dword(bmp, 2), bmp.size());

    // The type word at byte 2 is 1 for an icon and 2 for a cursor. With one image, its size at 14
    // plus its offset at 18 reaches exactly the end of the file.
    for (const auto& [file, type] : {std::pair{TinyIcon(), 1}, std::pair{TinyCursor(), 2}}) {
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0, 0, static_cast<uint8_t>(type), 0}));
        EXPECT_EQ(dword(file, 14) + dword(file, 18), file.size()) << "the image's size and place";
    }

    const Bytes gif = TinyGif();
    EXPECT_EQ(Bytes(gif.begin(), gif.begin() + 4), Ascii("GIF8"));
    EXPECT_EQ(gif.back(), 0x3B);

    const Bytes wmf = TinyMetafile();
    EXPECT_EQ(Bytes(wmf.begin(), wmf.begin() + 4), (Bytes{0xD7, 0xCD, 0xC6, 0x9A}));
    uint16_t checksum = 0;
    // The placeable header's checksum is the XOR of its first ten words, stored in the word at 20.
    // The metafile that follows the 22-byte header gives its size in words at its own offset 6.
    for (size_t at = 0; at < 20; at += 2) checksum ^= static_cast<uint16_t>(wmf[at] | wmf[at + 1] << 8);
    EXPECT_EQ(checksum, wmf[20] | wmf[21] << 8);
    EXPECT_EQ(dword(wmf, 22 + 6) * 2, wmf.size() - 22) << "the metafile's size in words";

    const Bytes jpeg = TinyJpeg();
    EXPECT_EQ(Bytes(jpeg.begin(), jpeg.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
    // A JPEG must end with FF D9. The Exif picture differs from TinyJpeg in its fourth byte, E1
    // where TinyJpeg has E0.
    EXPECT_EQ(Bytes(jpeg.end() - 2, jpeg.end()), (Bytes{0xFF, 0xD9}));
    const Bytes exif = ExifJpeg();
    EXPECT_EQ(Bytes(exif.begin(), exif.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE1}));

    // An enhanced metafile starts with record type 1, has the " EMF" signature at 40, and gives
    // its whole size in bytes at 48.
    const Bytes emf = TinyEnhancedMetafile();
    EXPECT_EQ(emf[0] | emf[1] << 8, 1) << "the first word";
    EXPECT_EQ(Bytes(emf.begin() + 40, emf.begin() + 44), Ascii(" EMF"));
    EXPECT_EQ(dword(emf, 48), emf.size());

    // Every picture kind must yield a non-empty file, and a failure names the kind by its
    // extension.
    for (PictureFileKind kind : kAllPictureFileKinds) EXPECT_FALSE(PictureFile(kind).empty()) << ExtensionOf(kind);
}

}  // namespace
}  // namespace testsupport
