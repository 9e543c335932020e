/*
 * Maps each form kind and intrinsic control kind to its annotation table through two constant
 * lists that pair a kind with the function returning its table. A linear search over the list for
 * the kind's family gives the table's address, or null when the kind is not listed.
 */
#include "idc/AnnotationRegistry.h"

namespace redere6 {

namespace {

// Holds a pointer to the function that returns the table, not the table, so a table is fetched
// only when its kind is asked for.
template <typename Kind>
struct KindTable {
    Kind Of;
    const AnnotationTable& (*Table)();
};

// The MDIForm's table holds the Form's Tag row, so its Tag is named as a Form's.
constexpr KindTable<FormKind> kFormTables[] = {
    {FormKind::Form, FormAnnotations},
    {FormKind::MdiForm, MdiFormAnnotations},
    {FormKind::UserControl, UserControlAnnotations},
    {FormKind::PropertyPage, PropertyPageAnnotations},
    {FormKind::UserDocument, UserDocumentAnnotations},
};

constexpr KindTable<ControlKind> kControlTables[] = {
    {ControlKind::PictureBox, PictureBoxAnnotations},
    {ControlKind::Label, LabelAnnotations},
    {ControlKind::TextBox, TextBoxAnnotations},
    {ControlKind::Frame, FrameAnnotations},
    {ControlKind::CommandButton, CommandButtonAnnotations},
    {ControlKind::CheckBox, CheckBoxAnnotations},
    {ControlKind::OptionButton, OptionButtonAnnotations},
    {ControlKind::ComboBox, ComboBoxAnnotations},
    {ControlKind::ListBox, ListBoxAnnotations},
    {ControlKind::HScrollBar, HScrollBarAnnotations},
    {ControlKind::VScrollBar, VScrollBarAnnotations},
    {ControlKind::Timer, TimerAnnotations},
    {ControlKind::DriveListBox, DriveListBoxAnnotations},
    {ControlKind::DirListBox, DirListBoxAnnotations},
    {ControlKind::FileListBox, FileListBoxAnnotations},
    {ControlKind::Menu, MenuAnnotations},
    {ControlKind::Shape, ShapeAnnotations},
    {ControlKind::Line, LineAnnotations},
    {ControlKind::Image, ImageAnnotations},
    {ControlKind::Data, DataAnnotations},
    {ControlKind::Ole, OleAnnotations},
};

// N comes from the array reference, so the loop covers every entry. The first entry naming the
// kind wins, so a kind listed twice resolves to its earlier row.
template <typename Kind, std::size_t N>
const AnnotationTable* Find(const KindTable<Kind> (&tables)[N], Kind kind) {
    for (const KindTable<Kind>& entry : tables)
        if (entry.Of == kind) return &entry.Table();
    // A kind in neither list, such as a designer or an external control, lands here.
    return nullptr;
}

}  // namespace

const AnnotationTable* AnnotationsOf(FormKind kind) { return Find(kFormTables, kind); }
const AnnotationTable* AnnotationsOf(ControlKind kind) { return Find(kControlTables, kind); }

}  // namespace redere6
