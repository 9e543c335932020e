/*
 * Builds one static table of event listers, one per kind code that has events, and answers lookups
 * on it. Control kinds share one construction in which both failure codes derive from the kind
 * code, form kinds share the form stub error, and the library and WithEvents entries are spelled
 * out. EventListerOf searches the table by kind code, and IsFormKindSinkName tells which sink
 * names are matched by form kind.
 */
#include "vocabulary/EventListers.h"

#include <array>

#include "formdata/ControlKindTable.h"

namespace redere6 {

namespace {

// Fills the low three digits of every control lister's error code.
constexpr int kBadStubReason = 85;

// BadStub and OutsideFile get the same code: a kind whose code is 4 yields (4 + 1) * 1000 + 85 =
// 5085. Only the menu passes false for closesAfterError.
EventLister ControlLister(ControlKind kind, std::string_view kindText, bool closesAfterError = true) {
    const int code = static_cast<int>(kind);
    return {code,
            ListerFamily::Control,
            kindText,
            {},
            {},
            RunErrorOf((code + 1) * 1000 + kBadStubReason),
            RunErrorOf((code + 1) * 1000 + kBadStubReason),
            closesAfterError,
            ControlEventSlots(kind)};
}

// detailsObject is empty for the three designer kinds, so Object Details names the object itself
// there.
EventLister FormLister(FormKind kind, std::string_view kindText, std::string_view detailsObject,
                       std::string_view prefix) {
    return {static_cast<int>(kind),       ListerFamily::FormKind,       kindText, detailsObject,       prefix,
            RunError::BadFormHandlerStub, RunError::BadFormHandlerStub, true,     FormEventSlots(kind)};
}

const std::array<EventLister, 26>& Listers() {
    // Built once, on the first call, and C++ makes that initialisation thread-safe. Shape and Line
    // have no entry, so lookups of their codes give null. The WithEvents entry stores no bad-stub
    // code, in line with ListWithEvents, which passes no failure.
    static const std::array<EventLister, 26> listers{
        ControlLister(ControlKind::PictureBox, "PictureBox"),
        ControlLister(ControlKind::Label, "Label"),
        ControlLister(ControlKind::TextBox, "TextBox"),
        ControlLister(ControlKind::Frame, "Frame"),
        ControlLister(ControlKind::CommandButton, "CommandButton"),
        ControlLister(ControlKind::CheckBox, "CheckBox"),
        ControlLister(ControlKind::OptionButton, "OptionButton"),
        ControlLister(ControlKind::ComboBox, "ComboBox"),
        ControlLister(ControlKind::ListBox, "ListBox"),
        ControlLister(ControlKind::HScrollBar, "HScrollBar"),
        ControlLister(ControlKind::VScrollBar, "VScrollBar"),
        ControlLister(ControlKind::Timer, "Timer"),
        FormLister(FormKind::Form, "SDIForm", "Form", "Form"),
        ControlLister(ControlKind::DriveListBox, "DriveListBox"),
        ControlLister(ControlKind::DirListBox, "DirListBox"),
        ControlLister(ControlKind::FileListBox, "FileListBox"),
        ControlLister(ControlKind::Menu, "FormMenu", false),
        FormLister(FormKind::MdiForm, "MDIForm", "MDIForm", "MDIForm"),
        ControlLister(ControlKind::Image, "Image"),
        ControlLister(ControlKind::Data, "DataR"),
        ControlLister(ControlKind::Ole, "OLE"),
        FormLister(FormKind::UserControl, "UserControl", {}, "UserControl"),
        FormLister(FormKind::PropertyPage, "PropertyPage", {}, "PropertyPage"),
        FormLister(FormKind::UserDocument, "UserDocument", {}, "UserDocument"),
        EventLister{static_cast<int>(ControlKind::External),
                    ListerFamily::External,
                    "Library",
                    {},
                    {},
                    RunError::BadLibraryHandlerStub,
                    RunErrorOf(kExternalControlPlace * 100 + kRunTimeFailureReason),
                    true,
                    {}},
        EventLister{kWithEventsKindCode,
                    ListerFamily::WithEvents,
                    "WithEvent",
                    {},
                    {},
                    RunError::None,
                    RunError::InternalFileError,
                    true,
                    {}},
    };
    return listers;
}

}  // namespace

// Linear scan, so if two entries shared a kind code the earlier one would win. The pointer is into
// the static array and stays valid for the program's life.
const EventLister* EventListerOf(int kindCode) {
    for (const EventLister& lister : Listers())
        if (lister.KindCode == kindCode) return &lister;
    return nullptr;
}

bool IsFormKindSinkName(std::string_view name) {
    // An exact, case-sensitive comparison, unlike the case-blind match FindSinkEntry uses for
    // other names.
    return name == "Form" || name == "MDIForm" || name == "UserControl" || name == "PropertyPage" ||
           name == "UserDocument";
}

}  // namespace redere6
