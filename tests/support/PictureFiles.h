#pragma once

// Tiny valid picture files of the seven kinds a picture value can hold, made in code, and
// pictures of no kind the form readers accept.

#include <cstdint>
#include <string_view>
#include <vector>

namespace testsupport {

enum class PictureFileKind { Bitmap, Icon, Cursor, Gif, Metafile, Jpeg, EnhancedMetafile };

inline constexpr PictureFileKind kAllPictureFileKinds[] = {
    PictureFileKind::Bitmap,   PictureFileKind::Icon, PictureFileKind::Cursor,          PictureFileKind::Gif,
    PictureFileKind::Metafile, PictureFileKind::Jpeg, PictureFileKind::EnhancedMetafile};

std::vector<uint8_t> TinyBitmap();            // 2x2, 24 bits a pixel
std::vector<uint8_t> TinyIcon();              // 16x16, 32 bits a pixel
std::vector<uint8_t> TinyCursor();            // the icon's image with the hot spot (8, 8)
std::vector<uint8_t> TinyGif();               // 1x1 GIF89a
std::vector<uint8_t> TinyMetafile();          // a placeable metafile holding only its end record
std::vector<uint8_t> TinyJpeg();              // 8x8 grey baseline JFIF
std::vector<uint8_t> TinyEnhancedMetafile();  // the header record and the end record

std::vector<uint8_t> PictureFile(PictureFileKind kind);
std::string_view ExtensionOf(PictureFileKind kind);  // "bmp", "ico" ...

// A JPEG whose first segment is Exif (FF D8 FF E1), which VB6 pictures are never told apart by.
std::vector<uint8_t> ExifJpeg();

}  // namespace testsupport
