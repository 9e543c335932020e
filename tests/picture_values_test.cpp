// Picture values of form data: the sniffer over the kinds of picture, the accepted kinds of each
// property, the default icon and counted sizes that do not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formdata/ControlKindTable.h"
#include "formdata/PictureKinds.h"
#include "formdata/PictureProperties.h"
#include "formdata/PictureReader.h"
#include "formdata/RecordFields.h"
#include "target/model/Cursor.h"

namespace {

using namespace redere6;
using Bytes = std::vector<std::uint8_t>;

// A picture file of `size` bytes that starts with `head`.
Bytes PictureStarting(Bytes head, std::size_t size = 64) {
    // Pads with 0x5A up to `size` but never cuts `head`, since the target length is the larger of
    // the two; PictureStarting({'B','M'}) gives 'B', 'M' and 62 bytes of 0x5A.
    head.resize(std::max(size, head.size()), 0x5A);
    return head;
}

// 108 bytes whose first little-endian dword is 1 and whose bytes 40 to 43 read " EMF". The cases
// below take each of these away in turn (the word, the signature, the length past byte 43), and
// each loss turns the kind to Unknown.
Bytes EnhancedMetafile() {
    Bytes bytes = PictureStarting({0x01, 0x00, 0x00, 0x00}, 108);
    bytes[40] = ' ';
    bytes[41] = 'E';
    bytes[42] = 'M';
    bytes[43] = 'F';
    return bytes;
}

// Each case is sniffed, then the kind's text and extension are checked. A start the sniffer does
// not take maps to "(UNKNOWN)" and an empty extension. Icon and cursor differ only in the third
// byte (1 or 2, while 3 is Unknown). Only FF D8 FF E0 counts as JPEG here, so FF D8 FF E1 stays
// Unknown.
TEST(PictureSniffer, TellsEachKindByItsFirstBytes) {
    struct Case {
        const char* Name;
        Bytes Picture;
        PictureKind Kind;
        const char* Text;
        const char* Extension;
    };
    const Case cases[] = {
        {"bitmap", PictureStarting({'B', 'M'}), PictureKind::Bitmap, "(BITMAP)", "bmp"},
        {"icon", PictureStarting({0, 0, 1, 0}), PictureKind::Icon, "(ICON)", "ico"},
        {"cursor", PictureStarting({0, 0, 2, 0}), PictureKind::Cursor, "(CURSOR)", "cur"},
        {"GIF", PictureStarting({'G', 'I', 'F', '8', '9', 'a'}), PictureKind::Gif, "(GIF)", "gif"},
        {"placeable metafile", PictureStarting({0xD7, 0xCD, 0xC6, 0x9A}), PictureKind::Metafile, "(WMF)", "wmf"},
        {"JFIF JPEG", PictureStarting({0xFF, 0xD8, 0xFF, 0xE0}), PictureKind::Jpeg, "(JPG)", "jpg"},
        {"enhanced metafile", EnhancedMetafile(), PictureKind::EnhancedMetafile, "(EMF)", "emf"},
        {"Exif JPEG", PictureStarting({0xFF, 0xD8, 0xFF, 0xE1}), PictureKind::Unknown, "(UNKNOWN)", ""},
        {"PNG", PictureStarting({0x89, 'P', 'N', 'G'}), PictureKind::Unknown, "(UNKNOWN)", ""},
        {"icon with another type word", PictureStarting({0, 0, 3, 0}), PictureKind::Unknown, "(UNKNOWN)", ""},
        {"word 1 without EMF at 40", PictureStarting({1, 0, 0, 0}, 108), PictureKind::Unknown, "(UNKNOWN)", ""},
        {"EMF signature at 40 without word 1",
         [] {
             Bytes b = EnhancedMetafile();
             // Keeps the signature at 40 but makes the first dword 2, so only the word is missing.
             b[0] = 2;
             return b;
         }(),
         PictureKind::Unknown, "(UNKNOWN)", ""},
        {"enhanced metafile cut before byte 44",
         [] {
             Bytes b = EnhancedMetafile();
             // Leaves 43 bytes, so the signature's last byte at 43 is gone.
             b.resize(43);
             return b;
         }(),
         PictureKind::Unknown, "(UNKNOWN)", ""},
        {"icon cut to three bytes", Bytes{0, 0, 1}, PictureKind::Unknown, "(UNKNOWN)", ""},
        {"bitmap of two bytes", Bytes{'B', 'M'}, PictureKind::Bitmap, "(BITMAP)", "bmp"},
        {"one byte", Bytes{'B'}, PictureKind::Unknown, "(UNKNOWN)", ""},
        {"nothing", Bytes{}, PictureKind::Unknown, "(UNKNOWN)", ""},
    };
    // The short cases show the length each signature needs: two bytes give a bitmap, but three
    // bytes with an icon's start do not. The case name goes into every failure message.
    for (const Case& c : cases) {
        const PictureKind kind = SniffPictureType(c.Picture);
        EXPECT_EQ(kind, c.Kind) << c.Name;
        EXPECT_EQ(PictureKindText(kind), c.Text) << c.Name;
        EXPECT_EQ(PictureExtension(kind), c.Extension) << c.Name;
    }
}

// The pair loop compares each of the 21 pairs of the seven rows, so no two rows share a kind or an
// extension.
TEST(PictureSniffer, TheKindTableHoldsSevenKindsEachOnce) {
    const auto rows = PictureKindRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front().Text, "(BITMAP)");
    EXPECT_EQ(rows.back().Text, "(EMF)");
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            EXPECT_NE(rows[i].Kind, rows[j].Kind);
            EXPECT_NE(rows[i].Extension, rows[j].Extension);
        }
}

// A property stream's picture value: A, B, N and the picture bytes, then one byte that follows.
Bytes PictureValueBytes(std::uint32_t a, const Bytes& picture, std::uint32_t n) {
    // A, the fixed word 0x746C and the count N are written as little-endian dwords, so the picture
    // starts at offset 12. The trailing 0xFF lets a test see that the reader stops at 12 + N and
    // does not take the next byte.
    Bytes bytes;
    for (std::uint32_t word : {a, 0x746Cu, n})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    bytes.insert(bytes.end(), picture.begin(), picture.end());
    bytes.push_back(0xFF);
    return bytes;
}

// Handed to the reader as the error it must give back on failure, so a test can tell that failure
// from any other.
constexpr RunError kReaderFailure = RunErrorOf(2093);

struct ReadResult {
    RunError Error;
    PictureValue Picture;
    std::uint64_t End;
};

// Reads one picture value from offset 0 of `bytes` and records where the cursor stands afterwards,
// which shows how many bytes the reader took.
ReadResult Read(const Bytes& bytes, const PictureProperty& property) {
    const TargetView view(bytes);
    Cursor cursor(view, FileOffset(0));
    ReadResult result{};
    result.Error = ReadPictureValue(cursor, property, kReaderFailure, result.Picture);
    result.End = cursor.Offset().Value();
    return result;
}

// Both dereference the lookup at once, so callers pass only ids that FindPictureProperty finds for
// that kind.
const PictureProperty& FormProperty(std::uint8_t id) { return *FindPictureProperty(FormKind::Form, id); }
const PictureProperty& LabelProperty(std::uint8_t id) { return *FindPictureProperty(ControlKind::Label, id); }

// Every case uses A = 0x7E, not the default-icon mark, and a count of 70 that fits. A kind the
// property does not take shows as "(UNKNOWN)", such as a bitmap for the form's Icon. Data, Size
// and the cursor's end are still the same in every case: the bytes are skipped whatever the kind.
TEST(PictureValueReader, KeepsTheKindsEachPropertyTakesAndSkipsThePictureBytesAlways) {
    const Bytes bitmap = PictureStarting({'B', 'M'}, 70);
    const Bytes icon = PictureStarting({0, 0, 1, 0}, 70);
    const Bytes cursorFile = PictureStarting({0, 0, 2, 0}, 70);
    const Bytes gif = PictureStarting({'G', 'I', 'F', '8'}, 70);
    const Bytes jpeg = PictureStarting({0xFF, 0xD8, 0xFF, 0xE0}, 70);
    const Bytes metafile = PictureStarting({0xD7, 0xCD, 0xC6, 0x9A}, 70);
    struct Case {
        const char* Name;
        const PictureProperty& Property;
        const Bytes& Picture;
        const char* Text;
    };
    const Case cases[] = {
        {"form Picture bitmap", FormProperty(33), bitmap, "(BITMAP)"},
        {"form Picture metafile", FormProperty(33), metafile, "(WMF)"},
        {"form Icon icon", FormProperty(35), icon, "(ICON)"},
        {"form Icon cursor", FormProperty(35), cursorFile, "(CURSOR)"},
        {"form Icon bitmap", FormProperty(35), bitmap, "(UNKNOWN)"},
        {"form MouseIcon bitmap", FormProperty(59), bitmap, "(UNKNOWN)"},
        {"form Palette GIF", FormProperty(72), gif, "(GIF)"},
        {"form Palette JPEG", FormProperty(72), jpeg, "(UNKNOWN)"},
        {"UserControl MaskPicture JPEG", *FindPictureProperty(FormKind::UserControl, 44), jpeg, "(JPG)"},
        {"Label DragIcon cursor", LabelProperty(27), cursorFile, "(CURSOR)"},
        {"Label DragIcon GIF", LabelProperty(27), gif, "(UNKNOWN)"},
        {"Label MouseIcon icon", LabelProperty(35), icon, "(ICON)"},
    };
    for (const Case& c : cases) {
        const ReadResult r = Read(PictureValueBytes(0x7E, c.Picture, 70), c.Property);
        ASSERT_EQ(r.Error, RunError::None) << c.Name;
        EXPECT_EQ(PictureText(r.Picture), c.Text) << c.Name;
        EXPECT_EQ(r.Picture.Data, FileOffset(12)) << c.Name;
        EXPECT_EQ(r.Picture.Size, 70u) << c.Name;
        EXPECT_EQ(r.End, 12u + 70u) << c.Name << ": the cursor stands after the picture bytes";
    }
}

TEST(PictureValueReader, TheDefaultIconIsOnlyTheFormKindsIconAndTakesFourBytes) {
    const Bytes icon = PictureStarting({0, 0, 1, 0}, 20);
    // With A all ones on the form's Icon only the four-byte mark is read: Size stays 0 and the
    // cursor stands at 4, before the count and the picture.
    const ReadResult form = Read(PictureValueBytes(0xFFFFFFFF, icon, 20), FormProperty(35));
    ASSERT_EQ(form.Error, RunError::None);
    EXPECT_TRUE(form.Picture.DefaultIcon);
    EXPECT_EQ(PictureText(form.Picture), "(DEFAULT ICON)");
    EXPECT_EQ(form.Picture.Size, 0u);
    EXPECT_EQ(form.End, 4u);

    // Elsewhere the first dword is not looked at.
    const ReadResult label = Read(PictureValueBytes(0xFFFFFFFF, icon, 20), LabelProperty(35));
    ASSERT_EQ(label.Error, RunError::None);
    EXPECT_FALSE(label.Picture.DefaultIcon);
    EXPECT_EQ(PictureText(label.Picture), "(ICON)");
    // 32 is the 12 header bytes plus the 20 picture bytes, the same layout as any other value.
    EXPECT_EQ(label.End, 32u);
}

TEST(PictureValueReader, ACountPastTheFileEndsWithTheReadersErrorBeforeAnyPictureByte) {
    const Bytes icon = PictureStarting({0, 0, 1, 0}, 20);
    struct Case {
        const char* Name;
        Bytes Stream;
    };
    // The icon is 20 bytes and the trailing 0xFF makes 21 after the header, so 22 is one too many.
    // "no count" holds only one byte where the four-byte count belongs. Three 0xFF bytes are too
    // few for the default-icon mark.
    Case cases[] = {
        {"one byte too many", PictureValueBytes(0, icon, 22)},
        {"the largest count", PictureValueBytes(0, icon, 0xFFFFFFFF)},
        {"no count", Bytes{1, 0, 0, 0, 0x6C, 0x74, 0, 0, 5}},
        {"nothing", Bytes{}},
        {"a default icon mark cut short", Bytes{0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // A form property and a control property must give the same reader error.
        EXPECT_EQ(Read(c.Stream, FormProperty(35)).Error, kReaderFailure) << c.Name;
        EXPECT_EQ(Read(c.Stream, LabelProperty(27)).Error, kReaderFailure) << c.Name;
    }
    // Exactly the bytes left fit.
    EXPECT_EQ(Read(PictureValueBytes(0, icon, 21), FormProperty(35)).Error, RunError::None);
}

// The same id stands for different properties, or none, by kind: 44 is MaskPicture on a
// UserControl and nothing on a Form or UserDocument. A null Field marks an id that must not be
// found.
TEST(PictureProperties, EachKindHasItsOwnIdsFieldsAndExportNames) {
    struct Case {
        FormKind Kind;
        std::uint8_t Id;
        const char* Field;  // null: no picture property
        const char* ExportName;
    };
    const Case cases[] = {
        {FormKind::Form, 33, "Picture", "PICTURE"},     {FormKind::Form, 35, "Icon", "ICON"},
        {FormKind::Form, 44, nullptr, nullptr},         {FormKind::Form, 59, "MouseIcon", "MOUSEICON"},
        {FormKind::Form, 72, "Palette", "PALETTE"},     {FormKind::MdiForm, 35, "Icon", "ICON"},
        {FormKind::UserControl, 35, nullptr, nullptr},  {FormKind::UserControl, 44, "MaskPicture", "MASKPICTURE"},
        {FormKind::PropertyPage, 35, nullptr, nullptr}, {FormKind::PropertyPage, 72, "Palette", "PALETTE"},
        {FormKind::UserDocument, 35, "Icon", "ICON"},   {FormKind::UserDocument, 44, nullptr, nullptr},
        {FormKind::Designer, 33, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const PictureProperty* property = FindPictureProperty(c.Kind, c.Id);
        const std::string where = std::to_string(static_cast<int>(c.Kind)) + "/" + std::to_string(c.Id);
        if (!c.Field) {
            EXPECT_EQ(property, nullptr) << where;
            continue;
        }
        ASSERT_NE(property, nullptr) << where;
        EXPECT_EQ(property->Field, c.Field) << where;
        EXPECT_EQ(property->ExportName, c.ExportName) << where;
    }
    // Control ids follow their own table: Label's 35 exports as MOUSEICON_ID, unlike the form's
    // MOUSEICON, and 33 is not a Label picture property.
    EXPECT_EQ(LabelProperty(27).ExportName, "DRAGICON");
    EXPECT_EQ(LabelProperty(35).ExportName, "MOUSEICON_ID");
    EXPECT_EQ(FindPictureProperty(ControlKind::Label, 33), nullptr);
}

// Find returning a negative index means the field is absent. Each form row must name a field of
// FormRecordFields, and each control row a field of the Record its ControlKindInfo holds; the kind
// and its Record must both exist.
TEST(PictureProperties, EveryRowNamesAFieldOfItsKindsRecord) {
    for (const FormPictureRow& row : FormPictureRows())
        EXPECT_GE(FormRecordFields().Find(row.Property.Field), 0) << row.Property.Field;
    for (const ControlPictureRow& row : ControlPictureRows()) {
        const ControlKindInfo* kind = ControlKindOf(static_cast<std::uint8_t>(row.Kind));
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(kind->Record, nullptr) << kind->NestingText;
        EXPECT_GE(kind->Record->Find(row.Property.Field), 0) << kind->NestingText << " " << row.Property.Field;
    }
}

}  // namespace
