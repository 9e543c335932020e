#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "formdata/ControlKind.h"
#include "formdata/FormHeaderReader.h"
#include "formdata/PictureValue.h"

namespace redere6 {

// The kinds of picture one property takes.
class PictureKindSet {
public:
    constexpr PictureKindSet(std::initializer_list<PictureKind> kinds) {
        for (PictureKind kind : kinds) bits_ |= Bit(kind);
    }
    constexpr bool Has(PictureKind kind) const { return kind != PictureKind::Unknown && (bits_ & Bit(kind)) != 0; }

private:
    static constexpr std::uint16_t Bit(PictureKind kind) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind));
    }
    std::uint16_t bits_ = 0;
};

inline constexpr PictureKindSet kIconsAndCursors{PictureKind::Icon, PictureKind::Cursor};
inline constexpr PictureKindSet kBitmapsAndGifs{PictureKind::Bitmap, PictureKind::Gif};
inline constexpr PictureKindSet kEveryPicture{
    PictureKind::Bitmap,   PictureKind::Icon, PictureKind::Cursor,          PictureKind::Gif,
    PictureKind::Metafile, PictureKind::Jpeg, PictureKind::EnhancedMetafile};

// A picture property of one kind of object: its id in the property stream, the record field that
// shows its kind, the name its exported file carries and the kinds of picture it takes.
struct PictureProperty {
    std::uint8_t Id = 0;
    std::string_view Field;
    std::string_view ExportName;
    PictureKindSet Accepts = kEveryPicture;
    // A first dword 0xFFFFFFFF stands for the default icon, and nothing follows it.
    bool DefaultIcon = false;
};

struct FormPictureRow {
    FormKind Kind;
    PictureProperty Property;
};
struct ControlPictureRow {
    ControlKind Kind;
    PictureProperty Property;
};

// The picture properties of the form kinds and of the control kinds, one row each.
std::span<const FormPictureRow> FormPictureRows();
std::span<const ControlPictureRow> ControlPictureRows();

// The picture property of that id of the kind, or null when the id is none.
const PictureProperty* FindPictureProperty(FormKind kind, std::uint8_t id);
const PictureProperty* FindPictureProperty(ControlKind kind, std::uint8_t id);

}  // namespace redere6
