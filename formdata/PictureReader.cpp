/*
 * Reads one picture value: an optional default-icon mark, then two dwords, then the counted
 * picture bytes. It sniffs the bytes' kind and keeps the kind only if the property accepts it.
 */
#include "formdata/PictureReader.h"

#include <algorithm>

#include "formdata/PictureKinds.h"

namespace redere6 {

namespace {

constexpr std::uint32_t kDefaultIconMark = 0xFFFFFFFF;

}  // namespace

RunError ReadPictureValue(Cursor& cursor, const PictureProperty& property, RunError failure, PictureValue& picture) {
    picture = PictureValue{};
    const std::uint32_t first = cursor.ReadDWord();
    // The Failed check keeps a short read from being taken for the mark.
    if (property.DefaultIcon && first == kDefaultIconMark && !cursor.Failed()) {
        picture.DefaultIcon = true;
        picture.Kind = PictureKind::Icon;
        picture.Data = cursor.Offset();
        return RunError::None;
    }
    // The second dword is read past and its value is not used.
    cursor.ReadDWord();
    const std::uint32_t size = cursor.ReadDWord();
    if (cursor.Failed()) return cursor.Finish(failure);
    // The count is checked before the slice, so neither sniffing nor the skip reaches past the
    // view.
    if (!cursor.Holds(size)) return failure;

    picture.Data = cursor.Offset();
    picture.Size = size;
    const TargetView head = cursor.View().Slice(picture.Data, std::min(size, kPictureSniffLength));
    const PictureKind kind = SniffPictureType(head.Bytes());
    picture.Kind = property.Accepts.Has(kind) ? kind : PictureKind::Unknown;
    cursor.Skip(size);
    return RunError::None;
}

}  // namespace redere6
