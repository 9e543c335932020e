#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formdata/PictureValue.h"

namespace redere6 {

// One kind of picture: the little-endian value of its signature bytes, the extension of its
// exported file and the text a property shows for it.
struct PictureKindRow {
    PictureKind Kind;
    std::uint32_t Signature;
    std::string_view Extension;  // without the dot
    std::string_view Text;
};

// The seven kinds of picture form data holds.
std::span<const PictureKindRow> PictureKindRows();

// "(BITMAP)", "(ICON)" ... for a kind, "(UNKNOWN)" for none.
std::string_view PictureKindText(PictureKind kind);
// "bmp", "ico" ... for a kind, "" for none.
std::string_view PictureExtension(PictureKind kind);
// The text a picture property shows: "(DEFAULT ICON)" for the default icon, else its kind's text.
std::string_view PictureText(const PictureValue& picture);

// The kind of the picture file that starts with `bytes`: a bitmap by its first two bytes, the
// enhanced metafile by the word 1 at byte 0 and " EMF" at byte 40, the others by their first four
// bytes. Bytes that end before the signature they start are Unknown.
PictureKind SniffPictureType(std::span<const std::uint8_t> bytes);

// The bytes the sniffer looks at, at most.
inline constexpr std::uint32_t kPictureSniffLength = 44;

}  // namespace redere6
