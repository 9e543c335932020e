/*
 * Lists the picture properties of each form kind and each control kind. Each row gives the id in
 * that kind's stream, the record field, the export name, the picture kinds it accepts, and the
 * default-icon mark for the form Icon. FindPictureProperty scans the table for the matching kind
 * for the row with that kind and id. The stream reader uses the result to decide which kinds a
 * picture may be and whether a default icon can stand in for it. When no row matches,
 * PicturePropertyOf builds a property that accepts every picture and is exported as PICTURE.
 */
#include "formdata/PictureProperties.h"

#include <array>

namespace redere6 {

namespace {

// These constants are shared, so one property keeps the same id in every form kind that has it.
// Only the Icon at id 35 sets DefaultIcon, so only it can be read as the 0xFFFFFFFF mark with no
// bytes after it.
constexpr PictureProperty kFormPicture{33, "Picture", "PICTURE", kEveryPicture};
constexpr PictureProperty kFormIcon{35, "Icon", "ICON", kIconsAndCursors, true};
constexpr PictureProperty kMaskPicture{44, "MaskPicture", "MASKPICTURE", kEveryPicture};
constexpr PictureProperty kFormMouseIcon{59, "MouseIcon", "MOUSEICON", kIconsAndCursors};
// Palette accepts only bitmaps and GIFs. A picture of another kind is still skipped in full, but
// its kind is recorded as Unknown.
constexpr PictureProperty kPalette{72, "Palette", "PALETTE", kBitmapsAndGifs};

// UserControl has MaskPicture at 44 where the other kinds have Icon, and PropertyPage has neither.
// No kind and id pair appears twice, so the first match Find returns is the only one.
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
    ControlPictureRow{ControlKind::CheckBox, {22, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::CheckBox, {31, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::CheckBox, {38, "Picture", "PICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::CheckBox, {39, "DisabledPicture", "DISABLEDPICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::CheckBox, {40, "DownPicture", "DOWNPICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::OptionButton, {22, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::OptionButton, {28, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::OptionButton, {35, "Picture", "PICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::OptionButton, {36, "DisabledPicture", "DISABLEDPICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::OptionButton, {37, "DownPicture", "DOWNPICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::CommandButton, {23, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::CommandButton, {28, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::CommandButton, {34, "Picture", "PICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::CommandButton, {35, "DisabledPicture", "DISABLEDPICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::CommandButton, {36, "DownPicture", "DOWNPICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::PictureBox, {43, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::PictureBox, {55, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::PictureBox, {3, "Picture", "PICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::Image, {13, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Image, {19, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Image, {2, "Picture", "PICTURE", kEveryPicture}},
    ControlPictureRow{ControlKind::TextBox, {30, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::TextBox, {44, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Frame, {21, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Frame, {26, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::ComboBox, {29, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::ComboBox, {37, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::ListBox, {25, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::ListBox, {38, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::HScrollBar, {17, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::HScrollBar, {22, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::VScrollBar, {17, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::VScrollBar, {22, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::DriveListBox, {24, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::DriveListBox, {29, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::DirListBox, {24, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::DirListBox, {30, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::FileListBox, {31, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::FileListBox, {40, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Data, {31, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Data, {32, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Ole, {10, "DragIcon", "DRAGICON", kIconsAndCursors}},
    ControlPictureRow{ControlKind::Ole, {54, "MouseIcon", "MOUSEICON", kIconsAndCursors}},
};

// Works for both row types through their shared Kind and Property members. It scans linearly and
// the rows need no order: PictureBox lists 43, 55 and then 3. Both kind and id must match, because
// ids differ between kinds. For example, id 35 is the OptionButton's Picture, which accepts every
// kind, but the Label's MouseIcon, which accepts only icons and cursors. The pointer returned
// points into a static array and never dangles.
template <typename Rows, typename Kind>
const PictureProperty* Find(const Rows& rows, Kind kind, std::uint8_t id) {
    for (const auto& row : rows)
        if (row.Kind == kind && row.Property.Id == id) return &row.Property;
    return nullptr;
}

}  // namespace

// Both spans view the static tables directly.
std::span<const FormPictureRow> FormPictureRows() { return kFormRows; }
std::span<const ControlPictureRow> ControlPictureRows() { return kControlRows; }

// Null means the kind has no picture property at that id. The stream reader then falls back to a
// property built from the row.
const PictureProperty* FindPictureProperty(FormKind kind, std::uint8_t id) { return Find(kFormRows, kind, id); }
const PictureProperty* FindPictureProperty(ControlKind kind, std::uint8_t id) { return Find(kControlRows, kind, id); }

}  // namespace redere6
