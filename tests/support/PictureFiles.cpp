#include "tests/support/PictureFiles.h"

#include "tests/support/ByteBuffer.h"

namespace testsupport {
namespace {

constexpr uint32_t kBitmapInfoSize = 40;
constexpr uint32_t kIconSide = 16;

void BitmapInfoHeader(ByteBuffer& out, int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize) {
    out.U32(kBitmapInfoSize);
    out.U32(static_cast<uint32_t>(width));
    out.U32(static_cast<uint32_t>(height));
    out.U16(1);  // planes
    out.U16(bitCount);
    out.U32(0);  // BI_RGB
    out.U32(imageSize);
    out.U32(2835);  // 72 dots an inch
    out.U32(2835);
    out.U32(0);
    out.U32(0);
}

// An icon or cursor file of one 16x16 image: a blue square, all of it opaque.
std::vector<uint8_t> IconFile(uint16_t type, uint16_t planesOrHotX, uint16_t bitCountOrHotY) {
    constexpr uint32_t pixels = kIconSide * kIconSide * 4;
    constexpr uint32_t mask = kIconSide * 4;  // one bit a pixel, rows padded to 32 bits
    constexpr uint32_t imageSize = kBitmapInfoSize + pixels + mask;
    ByteBuffer out;
    out.U16(0);
    out.U16(type);
    out.U16(1);
    out.U8(kIconSide);
    out.U8(kIconSide);
    out.U8(0);  // colours in the palette
    out.U8(0);
    out.U16(planesOrHotX);
    out.U16(bitCountOrHotY);
    out.U32(imageSize);
    out.U32(6 + 16);
    BitmapInfoHeader(out, kIconSide, 2 * kIconSide, 32, pixels + mask);
    for (uint32_t i = 0; i < kIconSide * kIconSide; ++i) out.U32(0xFF2040C0);
    out.Zeros(mask);
    return out.Take();
}

void Segment(ByteBuffer& out, uint8_t marker, const std::vector<uint8_t>& body) {
    out.U8(0xFF);
    out.U8(marker);
    out.U8(static_cast<uint8_t>((body.size() + 2) >> 8));
    out.U8(static_cast<uint8_t>(body.size() + 2));
    out.Append(body);
}

// A baseline JPEG of one 8x8 grey block, whose first segment is `app0` (APP0 JFIF or APP1 Exif).
std::vector<uint8_t> JpegFile(uint8_t appMarker, const std::vector<uint8_t>& appBody) {
    ByteBuffer out;
    out.U8(0xFF);
    out.U8(0xD8);
    Segment(out, appMarker, appBody);
    std::vector<uint8_t> quantisation(1 + 64, 1);
    quantisation[0] = 0x00;
    Segment(out, 0xDB, quantisation);
    Segment(out, 0xC0, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});  // 8 bits, 8x8, one component, table 0
    // One code each, of length 1: the DC table's category 0 and the AC table's end of block.
    // Each table: its class and number, sixteen counts of codes by length, its one symbol.
    std::vector<uint8_t> dc(1 + 16 + 1, 0);
    dc[1] = 1;
    std::vector<uint8_t> ac(1 + 16 + 1, 0);
    ac[0] = 0x10;
    ac[1] = 1;
    Segment(out, 0xC4, dc);
    Segment(out, 0xC4, ac);
    Segment(out, 0xDA, {1, 1, 0x00, 0, 63, 0});
    out.U8(0x3F);  // DC category 0 ("0"), end of block ("0"), padded with ones
    out.U8(0xFF);
    out.U8(0xD9);
    return out.Take();
}

}  // namespace

std::vector<uint8_t> TinyBitmap() {
    constexpr uint32_t rowSize = 8;  // two pixels of three bytes, padded to four
    constexpr uint32_t imageSize = 2 * rowSize;
    constexpr uint32_t offset = 14 + kBitmapInfoSize;
    ByteBuffer out;
    out.U8('B');
    out.U8('M');
    out.U32(offset + imageSize);
    out.U32(0);
    out.U32(offset);
    BitmapInfoHeader(out, 2, 2, 24, imageSize);
    for (int row = 0; row < 2; ++row) {
        out.Append(std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});
        out.Zeros(rowSize - 6);
    }
    return out.Take();
}

std::vector<uint8_t> TinyIcon() { return IconFile(1, 1, 32); }
std::vector<uint8_t> TinyCursor() { return IconFile(2, 8, 8); }

std::vector<uint8_t> TinyGif() {
    return {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
            0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
}

std::vector<uint8_t> TinyMetafile() {
    ByteBuffer out;
    const uint16_t header[] = {0xCDD7, 0x9AC6, 0, 0, 0, 32, 32, 1440, 0, 0};  // key, handle, box, twips an inch
    uint16_t checksum = 0;
    for (uint16_t word : header) {
        out.U16(word);
        checksum ^= word;
    }
    out.U16(checksum);
    constexpr uint16_t headerWords = 9, endWords = 3;
    out.U16(1);  // in memory
    out.U16(headerWords);
    out.U16(0x0300);
    out.U32(headerWords + endWords);
    out.U16(0);  // objects
    out.U32(endWords);
    out.U16(0);
    out.U32(endWords);  // the end record
    out.U16(0);
    return out.Take();
}

std::vector<uint8_t> TinyJpeg() { return JpegFile(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}); }

std::vector<uint8_t> TinyEnhancedMetafile() {
    constexpr uint32_t headerSize = 88, endSize = 20;
    ByteBuffer out;
    out.U32(1);  // EMR_HEADER
    out.U32(headerSize);
    for (uint32_t value : {0u, 0u, 15u, 15u}) out.U32(value);    // bounds, in device units
    for (uint32_t value : {0u, 0u, 400u, 400u}) out.U32(value);  // frame, in 0.01 mm
    out.U32(0x464D4520);                                         // " EMF"
    out.U32(0x00010000);
    out.U32(headerSize + endSize);
    out.U32(2);  // records
    out.U16(1);  // handles
    out.U16(0);
    out.U32(0);  // description
    out.U32(0);
    out.U32(0);                                                       // palette entries
    for (uint32_t value : {1024u, 768u, 320u, 240u}) out.U32(value);  // device in pixels and millimetres
    out.U32(14);                                                      // EMR_EOF
    out.U32(endSize);
    out.U32(0);
    out.U32(16);
    out.U32(endSize);
    return out.Take();
}

std::vector<uint8_t> PictureFile(PictureFileKind kind) {
    switch (kind) {
        case PictureFileKind::Bitmap: return TinyBitmap();
        case PictureFileKind::Icon: return TinyIcon();
        case PictureFileKind::Cursor: return TinyCursor();
        case PictureFileKind::Gif: return TinyGif();
        case PictureFileKind::Metafile: return TinyMetafile();
        case PictureFileKind::Jpeg: return TinyJpeg();
        case PictureFileKind::EnhancedMetafile: return TinyEnhancedMetafile();
    }
    return {};
}

std::string_view ExtensionOf(PictureFileKind kind) {
    switch (kind) {
        case PictureFileKind::Bitmap: return "bmp";
        case PictureFileKind::Icon: return "ico";
        case PictureFileKind::Cursor: return "cur";
        case PictureFileKind::Gif: return "gif";
        case PictureFileKind::Metafile: return "wmf";
        case PictureFileKind::Jpeg: return "jpg";
        case PictureFileKind::EnhancedMetafile: return "emf";
    }
    return "";
}

std::vector<uint8_t> ExifJpeg() { return JpegFile(0xE1, {'E', 'x', 'i', 'f', 0, 0}); }

}  // namespace testsupport
