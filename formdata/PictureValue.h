#pragma once

#include <cstdint>
#include <string_view>

#include "target/model/Offsets.h"

namespace redere6 {

// The kinds of picture a picture value can hold, told by its first bytes.
enum class PictureKind : std::uint8_t { Unknown, Bitmap, Icon, Cursor, Gif, Metafile, Jpeg, EnhancedMetafile };

// A picture value of a property stream: where its picture bytes lie in the target and what they are.
struct PictureValue {
    // The kind of picture, Unknown when its bytes are of no kind the property takes.
    PictureKind Kind = PictureKind::Unknown;
    FileOffset Data;         // the first picture byte
    std::uint32_t Size = 0;  // checked to lie inside the target
    // The form's Icon stored as the default icon: no picture bytes follow.
    bool DefaultIcon = false;
};

}  // namespace redere6
