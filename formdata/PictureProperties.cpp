#include "formdata/PictureProperties.h"

#include <array>

namespace redere6 {

namespace {

constexpr PictureProperty kFormPicture{33, "Picture", "PICTURE", kEveryPicture};
constexpr PictureProperty kFormIcon{35, "Icon", "ICON", kIconsAndCursors, true};
constexpr PictureProperty kMaskPicture{44, "MaskPicture", "MASKPICTURE", kEveryPicture};
constexpr PictureProperty kFormMouseIcon{59, "MouseIcon", "MOUSEICON", kIconsAndCursors};
constexpr PictureProperty kPalette{72, "Palette", "PALETTE", kBitmapsAndGifs};

constexpr std::array kFormRows{
    FormPictureRow{FormKind::Form, kFormPicture},          FormPictureRow{FormKind::Form, kFormIcon},
    FormPictureRow{FormKind::Form, kFormMouseIcon},        FormPictureRow{FormKind::Form, kPalette},
    FormPictureRow{FormKind::MdiForm, kFormPicture},       FormPictureRow{FormKind::MdiForm, kFormIcon},
    FormPictureRow{FormKind::MdiForm, kFormMouseIcon},     FormPictureRow{FormKind::MdiForm, kPalette},
    FormPictureRow{FormKind::UserControl, kFormPicture},   FormPictureRow{FormKind::UserControl, kMaskPicture},
    FormPictureRow{FormKind::UserControl, kFormMouseIcon}, FormPictureRow{FormKind::UserControl, kPalette},
    FormPictureRow{FormKind::PropertyPage, kFormPicture},  FormPictureRow{FormKind::PropertyPage, kFormMouseIcon},
    FormPictureRow{FormKind::PropertyPage, kPalette},      FormPictureRow{FormKind::UserDocument, kFormPicture},
    FormPictureRow{FormKind::UserDocument, kFormIcon},     FormPictureRow{FormKind::UserDocument, kFormMouseIcon},
    FormPictureRow{FormKind::UserDocument, kPalette},
};

// A control kind's DragIcon and MouseIcon take icons and cursors; its Picture, DisabledPicture and
// DownPicture every kind. The Label's mouse icon file is named MOUSEICON_ID.
constexpr std::array kControlRows{
    ControlPictureRow{ControlKind::Label, {27, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Label, {35, "MouseIcon", "MOUSEICON_ID", kIconsAndCursors}},
};

template <typename Rows, typename Kind>
const PictureProperty* Find(const Rows& rows, Kind kind, std::uint8_t id) {
    for (const auto& row : rows)
        if (row.Kind == kind && row.Property.Id == id) return &row.Property;
    return nullptr;
}

}  // namespace

std::span<const FormPictureRow> FormPictureRows() { return kFormRows; }
std::span<const ControlPictureRow> ControlPictureRows() { return kControlRows; }

const PictureProperty* FindPictureProperty(FormKind kind, std::uint8_t id) { return Find(kFormRows, kind, id); }
const PictureProperty* FindPictureProperty(ControlKind kind, std::uint8_t id) { return Find(kControlRows, kind, id); }

}  // namespace redere6
