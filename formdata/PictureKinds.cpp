/*
 * Maps each picture kind to its signature, file extension and display text, and tells a picture's
 * kind from its first bytes. Lookups by kind scan the seven rows in order. SniffPictureType
 * decides the bitmap and the enhanced metafile first, because one is known by a two-byte word and
 * the other by a signature at byte 40. It then compares the first dword against each remaining
 * row.
 */
#include "formdata/PictureKinds.h"

#include <algorithm>
#include <array>

namespace redere6 {

namespace {

constexpr std::array<PictureKindRow, 7> kRows{{
    {PictureKind::Bitmap, 0x4D42, "bmp", "(BITMAP)"},             // "BM"
    {PictureKind::Icon, 0x00010000, "ico", "(ICON)"},             // 00 00 01 00
    {PictureKind::Cursor, 0x00020000, "cur", "(CURSOR)"},         // 00 00 02 00
    {PictureKind::Gif, 0x38464947, "gif", "(GIF)"},               // "GIF8"
    {PictureKind::Metafile, 0x9AC6CDD7, "wmf", "(WMF)"},          // the placeable metafile key
    {PictureKind::Jpeg, 0xE0FFD8FF, "jpg", "(JPG)"},              // JFIF only: Exif is not taken
    {PictureKind::EnhancedMetafile, 0x464D4520, "emf", "(EMF)"},  // " EMF" at byte 40
}};

const PictureKindRow* RowOf(PictureKind kind) {
    const auto row =
        std::find_if(kRows.begin(), kRows.end(), [kind](const PictureKindRow& r) { return r.Kind == kind; });
    // Unknown has no row, so it gives null and the callers fall back to "(UNKNOWN)" or "".
    return row == kRows.end() ? nullptr : &*row;
}

// Builds the value from the last byte down, so bytes 01 02 03 04 give 0x04030201. The caller must
// keep at + count within the span, because nothing here checks it.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

constexpr std::uint16_t kBitmapWord = 0x4D42;
// The word an enhanced metafile's header record starts with (EMR_HEADER).
constexpr std::uint16_t kEnhancedHeaderWord = 1;
constexpr std::size_t kEnhancedSignatureAt = 40;

}  // namespace

std::span<const PictureKindRow> PictureKindRows() { return kRows; }

std::string_view PictureKindText(PictureKind kind) {
    const PictureKindRow* row = RowOf(kind);
    return row ? row->Text : "(UNKNOWN)";
}

std::string_view PictureExtension(PictureKind kind) {
    const PictureKindRow* row = RowOf(kind);
    return row ? row->Extension : "";
}

std::string_view PictureText(const PictureValue& picture) {
    return picture.DefaultIcon ? "(DEFAULT ICON)" : PictureKindText(picture.Kind);
}

PictureKind SniffPictureType(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return PictureKind::Unknown;
    const std::uint32_t word = Little(bytes, 0, 2);
    if (word == kBitmapWord) return PictureKind::Bitmap;
    // A first word of 1 settles the kind. If byte 40 does not hold the signature the result is
    // Unknown, and the four-byte signatures are never tried.
    if (word == kEnhancedHeaderWord) {
        // This needs 44 bytes, which is exactly kPictureSniffLength.
        if (bytes.size() < kEnhancedSignatureAt + 4) return PictureKind::Unknown;
        return Little(bytes, kEnhancedSignatureAt, 4) == RowOf(PictureKind::EnhancedMetafile)->Signature
                   ? PictureKind::EnhancedMetafile
                   : PictureKind::Unknown;
    }
    if (bytes.size() < 4) return PictureKind::Unknown;
    const std::uint32_t first = Little(bytes, 0, 4);
    // The bitmap and EMF rows are skipped: both were decided above, and their signatures are not
    // meant as a first dword.
    for (const PictureKindRow& row : kRows)
        if (row.Kind != PictureKind::Bitmap && row.Kind != PictureKind::EnhancedMetafile && row.Signature == first)
            return row.Kind;
    return PictureKind::Unknown;
}

}  // namespace redere6
