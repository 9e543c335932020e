/*
 * Builds, at compile time, the list of handler slots for each control kind and each form kind, and
 * hands it out by kind. Each kind starts as an order of event names, either written out or
 * assembled from other orders with SlotRange, Join and Unknown. SlotsOf then turns each name into
 * its EventSlot by looking it up in kEvents, after first checking any exception rows given for
 * that kind. A static_assert over the row tables guarantees that each lookup finds one row whose
 * suffix matches its name. ControlEventSlots and FormEventSlots only choose among the finished
 * arrays, which last for the whole program, so the spans they return never dangle.
 */
#include "vocabulary/EventTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

// Each kind's slots are built at compile time from its slot order, a list of event names, and one
// table of every event's argument list: a name the table does not hold stops the build.
namespace redere6 {

namespace {

// Pairs an event name, spelled as the orders spell it, with the slot a handler for that event
// gets; SlotOf matches on Event alone.
struct EventRow {
    std::string_view Event;
    EventSlot Slot;
};

// Every event by name, and "unknown" for a slot the tables do not name. An event takes the same
// arguments in every kind that has it, but for the rows of kOleResize and kDataValidate.
constexpr EventRow kEvents[] = {
    {"AccessKeyPress", {"_AccessKeyPress", "KeyAscii As Integer"}},
    {"Activate", {"_Activate", ""}},
    {"AmbientChanged", {"_AmbientChanged", "PropertyName As String"}},
    {"ApplyChanges", {"_ApplyChanges", ""}},
    {"AsyncReadComplete", {"_AsyncReadComplete", "AsyncProp As AsyncProperty"}},
    {"AsyncReadProgress", {"_AsyncReadProgress", "AsyncProp As AsyncProperty"}},
    {"Change", {"_Change", ""}},
    {"Click", {"_Click", ""}},
    {"DblClick", {"_DblClick", ""}},
    {"Deactivate", {"_Deactivate", ""}},
    {"DragDrop", {"_DragDrop", "Source As Control, X As Single, Y As Single"}},
    {"DragOver", {"_DragOver", "Source As Control, X As Single, Y As Single, State As Integer"}},
    {"DropDown", {"_DropDown", ""}},
    {"EditProperty", {"_EditProperty", "PropertyName As String"}},
    {"EnterFocus", {"_EnterFocus", ""}},
    {"Error", {"_Error", "DataErr As Integer, Response As Integer"}},
    {"ExitFocus", {"_ExitFocus", ""}},
    {"GetDataMember", {"_GetDataMember", "DataMember As String, Data As Object"}},
    {"GotFocus", {"_GotFocus", ""}},
    {"Hide", {"_Hide", ""}},
    {"HitTest", {"_HitTest", "X As Single, Y As Single, HitResult As Integer"}},
    {"InitProperties", {"_InitProperties", ""}},
    {"Initialize", {"_Initialize", ""}},
    {"ItemCheck", {"_ItemCheck", "Item As Integer"}},
    {"KeyDown", {"_KeyDown", "KeyCode As Integer, Shift As Integer"}},
    {"KeyPress", {"_KeyPress", "KeyAscii As Integer"}},
    {"KeyUp", {"_KeyUp", "KeyCode As Integer, Shift As Integer"}},
    {"LinkClose", {"_LinkClose", ""}},
    {"LinkError", {"_LinkError", "LinkErr As Integer"}},
    {"LinkExecute", {"_LinkExecute", "CmdStr As String, Cancel As Integer"}},
    {"LinkNotify", {"_LinkNotify", ""}},
    {"LinkOpen", {"_LinkOpen", "Cancel As Integer"}},
    {"Load", {"_Load", ""}},
    {"LostFocus", {"_LostFocus", ""}},
    {"MouseDown", {"_MouseDown", "Button As Integer, Shift As Integer, X As Single, Y As Single"}},
    {"MouseMove", {"_MouseMove", "Button As Integer, Shift As Integer, X As Single, Y As Single"}},
    {"MouseUp", {"_MouseUp", "Button As Integer, Shift As Integer, X As Single, Y As Single"}},
    {"OLECompleteDrag", {"_OLECompleteDrag", "Effect As Long"}},
    {"OLEDragDrop",
     {"_OLEDragDrop",
      "Data As DataObject, Effect As Long, Button As Integer, Shift As Integer, X As Single, Y As Single"}},
    {"OLEDragOver",
     {"_OLEDragOver",
      "Data As DataObject, Effect As Long, Button As Integer, Shift As Integer, X As Single, Y As Single, State As "
      "Integer"}},
    {"OLEGiveFeedback", {"_OLEGiveFeedback", "Effect As Long, DefaultCursors As Boolean"}},
    {"OLESetData", {"_OLESetData", "Data As DataObject, DataFormat As Integer"}},
    {"OLEStartDrag", {"_OLEStartDrag", "Data As DataObject, AllowedEffects As Long"}},
    {"ObjectMove", {"_ObjectMove", "Left As Single, Top As Single, Width As Single, Height As Single"}},
    {"Paint", {"_Paint", ""}},
    {"PathChange", {"_PathChange", ""}},
    {"PatternChange", {"_PatternChange", ""}},
    {"QueryUnload", {"_QueryUnload", "Cancel As Integer, UnloadMode As Integer"}},
    {"ReadProperties", {"_ReadProperties", "PropBag As PropertyBag"}},
    {"Reposition", {"_Reposition", ""}},
    {"Resize", {"_Resize", ""}},
    {"Scroll", {"_Scroll", ""}},
    {"SelectionChanged", {"_SelectionChanged", ""}},
    {"Show", {"_Show", ""}},
    {"Terminate", {"_Terminate", ""}},
    {"Timer", {"_Timer", ""}},
    {"Unload", {"_Unload", "Cancel As Integer"}},
    {"Updated", {"_Updated", "Code As Integer"}},
    {"Validate", {"_Validate", "Cancel As Boolean"}},
    {"WriteProperties", {"_WriteProperties", "PropBag As PropertyBag"}},
    {"unknown", {"_unknown", "unknown"}},
};

// These rows are read by SlotOf before kEvents, and only for one kind each: kOleSlots takes this
// Resize and kDataSlots takes kDataValidate's Validate, while every other kind uses the kEvents
// row of the same name.
constexpr EventRow kOleResize[] = {{"Resize", {"_Resize", "HeightNew As Single, WidthNew As Single"}}};
constexpr EventRow kDataValidate[] = {{"Validate", {"_Validate", "Action As Integer, Save As Integer"}}};

// A handler's suffix is "_" and the event's name, and no event has two rows.
constexpr bool WellFormed(std::span<const EventRow> rows) {
    // Runs only inside the static_assert below, so the quadratic duplicate scan costs nothing at
    // run time.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EventRow& row = rows[i];
        // The size test comes first, so Name[0] is only read once Name is known to hold
        // Event.size() + 1 characters, which is at least one; "Click" passes only with "_Click",
        // six characters.
        if (row.Slot.Name.size() != row.Event.size() + 1 || row.Slot.Name[0] != '_' ||
            row.Slot.Name.substr(1) != row.Event)
            return false;
        // SlotOf returns the first row with a matching name, so a second row with the same name
        // would never be reached and its arguments would be silently ignored.
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j].Event == row.Event) return false;
    }
    return true;
}
// A malformed or duplicated row fails the build here instead of producing a wrong suffix at run
// time.
static_assert(WellFormed(kEvents) && WellFormed(kOleResize) && WellFormed(kDataValidate));

// An order holds the event name of each slot in the target's table order; slot k, counted from 1,
// is element k - 1.
template <std::size_t N>
using Order = std::array<std::string_view, N>;

template <std::size_t N>
constexpr Order<N> Names(const std::string_view (&names)[N]) {
    // N is deduced from the braced list, so an order's length is exactly its number of names, and
    // the result is an Order that SlotRange and Join can take.
    return std::to_array(names);
}

template <std::size_t N>
constexpr Order<N> Unknown() {
    // Each slot gets "unknown", which SlotOf maps to the kEvents row {"_unknown", "unknown"}; this
    // is used where the target's table has slots that no event name is given for.
    Order<N> order{};
    order.fill("unknown");
    return order;
}

// Slots `first` to `last` (1-based, inclusive) of an order.
template <std::size_t First, std::size_t Last, std::size_t N>
constexpr Order<Last - First + 1> SlotRange(const Order<N>& order) {
    // The bounds are checked at compile time; for example, SlotRange<13, 31> of the 34-slot
    // property-page order gives 19 names, Click through OLECompleteDrag, leaving out its last
    // three slots.
    static_assert(1 <= First && First <= Last && Last <= N);
    Order<Last - First + 1> part{};
    // First - 1 turns the 1-based slot number into an array index.
    for (std::size_t i = 0; i < part.size(); ++i) part[i] = order[First - 1 + i];
    return part;
}

template <std::size_t... N>
constexpr Order<(N + ...)> Join(const Order<N>&... parts) {
    // The result's length is the sum of the parts' lengths, fixed at compile time.
    Order<(N + ...)> order{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), order.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
    return order;
}

constexpr EventSlot SlotOf(std::string_view event, std::span<const EventRow> exceptions) {
    // Exception rows are checked before kEvents, so a single kind can give an event different
    // arguments from the shared row.
    for (const EventRow& row : exceptions)
        if (row.Event == event) return row.Slot;
    for (const EventRow& row : kEvents)
        if (row.Event == event) return row.Slot;
    // Only reached for a name found in neither table; inside a constant evaluation the throw makes
    // the initializer non-constant, which stops compilation.
    throw std::invalid_argument("an event the argument table does not hold");
}

template <std::size_t N>
constexpr std::array<EventSlot, N> SlotsOf(const Order<N>& order, std::span<const EventRow> exceptions = {}) {
    std::array<EventSlot, N> slots{};
    for (std::size_t i = 0; i < N; ++i) slots[i] = SlotOf(order[i], exceptions);
    return slots;
}

// The control kinds.
constexpr auto kPictureBoxOrder =
    Names({"Change",          "Click",        "DblClick",   "DragDrop",        "DragOver", "GotFocus",    "KeyDown",
           "KeyPress",        "KeyUp",        "LinkClose",  "LinkError",       "LinkOpen", "LostFocus",   "MouseDown",
           "MouseMove",       "MouseUp",      "Paint",      "LinkNotify",      "Resize",   "OLEDragOver", "OLEDragDrop",
           "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag", "Validate"});
constexpr auto kLabelOrder = Names({"Change", "Click", "DblClick", "DragDrop", "DragOver", "LinkClose", "LinkError",
                                    "LinkOpen", "MouseDown", "MouseMove", "MouseUp", "LinkNotify", "OLEDragOver",
                                    "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag"});
constexpr auto kTextBoxOrder =
    Names({"Change",      "DragDrop",        "DragOver",     "GotFocus",   "KeyDown",         "KeyPress",
           "KeyUp",       "LinkClose",       "LinkError",    "LinkOpen",   "LostFocus",       "LinkNotify",
           "MouseDown",   "MouseMove",       "MouseUp",      "Click",      "DblClick",        "OLEDragOver",
           "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag", "Validate"});
constexpr auto kFrameOrder =
    Names({"DragDrop", "DragOver", "MouseDown", "MouseMove", "MouseUp", "Click", "DblClick", "OLEDragOver",
           "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag"});
constexpr auto kCommandButtonOrder = Names(
    {"Click", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp", "LostFocus", "MouseDown", "MouseMove",
     "MouseUp", "OLEDragOver", "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag"});
// The CheckBox table is the CommandButton table with Validate appended as slot 18.
constexpr auto kCheckBoxOrder = Join(kCommandButtonOrder, Names({"Validate"}));
constexpr auto kOptionButtonOrder =
    Names({"Click", "DblClick", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp", "LostFocus",
           "MouseDown", "MouseMove", "MouseUp", "OLEDragOver", "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag",
           "OLESetData", "OLECompleteDrag", "Validate"});
constexpr auto kComboBoxOrder =
    Names({"Change", "Click", "DblClick", "DragDrop", "DragOver", "DropDown", "GotFocus", "KeyDown", "KeyPress",
           "KeyUp", "LostFocus", "OLEDragOver", "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData",
           "OLECompleteDrag", "Scroll", "Validate"});
constexpr auto kListBoxOrder =
    Names({"Click",           "DblClick",     "DragDrop",   "DragOver",        "GotFocus", "KeyDown",     "KeyPress",
           "KeyUp",           "LostFocus",    "MouseDown",  "MouseMove",       "MouseUp",  "OLEDragOver", "OLEDragDrop",
           "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag", "Scroll",   "ItemCheck",   "Validate"});
constexpr auto kHScrollBarOrder = Names(
    {"Change", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp", "LostFocus", "Scroll", "Validate"});
// VScrollBar copies HScrollBar's order, so both kinds have the same ten slots.
constexpr auto kVScrollBarOrder = kHScrollBarOrder;
constexpr auto kTimerOrder = Names({"Timer"});
constexpr auto kDriveListBoxOrder =
    Names({"Change", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp", "LostFocus", "OLEDragOver",
           "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag", "Scroll", "Validate"});
constexpr auto kDirListBoxOrder =
    Names({"Change",          "Click",        "DragDrop",   "DragOver",        "GotFocus", "KeyDown",     "KeyPress",
           "KeyUp",           "LostFocus",    "MouseDown",  "MouseMove",       "MouseUp",  "OLEDragOver", "OLEDragDrop",
           "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag", "Scroll",   "Validate"});
constexpr auto kFileListBoxOrder =
    Names({"Click",      "DblClick",        "DragDrop",    "DragOver",    "GotFocus",        "KeyDown",
           "KeyPress",   "KeyUp",           "LostFocus",   "MouseDown",   "MouseMove",       "MouseUp",
           "PathChange", "PatternChange",   "OLEDragOver", "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag",
           "OLESetData", "OLECompleteDrag", "Scroll",      "Validate"});
constexpr auto kMenuOrder = Names({"Click"});
constexpr auto kImageOrder =
    Names({"Click", "DblClick", "DragDrop", "DragOver", "MouseDown", "MouseMove", "MouseUp", "OLEDragOver",
           "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag"});
constexpr auto kDataOrder =
    Names({"Error", "Reposition", "Validate", "DragDrop", "DragOver", "MouseDown", "MouseMove", "MouseUp", "Resize",
           "OLEDragOver", "OLEDragDrop", "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag"});
constexpr auto kOleOrder =
    Names({"Click", "DblClick", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp", "LostFocus",
           "MouseDown", "MouseMove", "MouseUp", "Resize", "Updated", "ObjectMove", "Validate"});

// The form kinds. The Form lists its OLE events in an order of its own.
constexpr auto kFormOrder =
    Names({"DragDrop",        "DragOver",   "LinkClose",   "LinkError", "LinkExecute",     "LinkOpen",    "Load",
           "Resize",          "Unload",     "QueryUnload", "Activate",  "Deactivate",      "Click",       "DblClick",
           "GotFocus",        "KeyDown",    "KeyPress",    "KeyUp",     "LostFocus",       "MouseDown",   "MouseMove",
           "MouseUp",         "Paint",      "Initialize",  "Terminate", "OLECompleteDrag", "OLEDragDrop", "OLEDragOver",
           "OLEGiveFeedback", "OLESetData", "OLEStartDrag"});
// 31 slots, like the Form: the Form's slots 1 to 14 (DragDrop to DblClick), then slots 15 to 19
// unnamed where the Form has GotFocus to LostFocus, and slot 23 unnamed where it has Paint; from
// slot 26 the OLE events follow the controls' order rather than the Form's.
constexpr auto kMdiFormOrder =
    Join(SlotRange<1, 14>(kFormOrder), Unknown<5>(),
         Names({"MouseDown", "MouseMove", "MouseUp", "unknown", "Initialize", "Terminate", "OLEDragOver", "OLEDragDrop",
                "OLEGiveFeedback", "OLEStartDrag", "OLESetData", "OLECompleteDrag"}));
// 34 slots: DragDrop and DragOver, then ten unnamed slots, so Click lands at slot 13 and
// ApplyChanges, SelectionChanged and EditProperty fill slots 32 to 34.
constexpr auto kPropertyPageOrder =
    Join(Names({"DragDrop", "DragOver"}), Unknown<10>(),
         Names({"Click",           "DblClick",     "GotFocus",         "KeyDown",         "KeyPress",     "KeyUp",
                "LostFocus",       "MouseDown",    "MouseMove",        "MouseUp",         "Paint",        "Initialize",
                "Terminate",       "OLEDragOver",  "OLEDragDrop",      "OLEGiveFeedback", "OLEStartDrag", "OLESetData",
                "OLECompleteDrag", "ApplyChanges", "SelectionChanged", "EditProperty"}));
// 44 slots: Resize lands at slot 8, as in the Form, and slots 13 to 31 repeat the property page's
// Click to OLECompleteDrag, followed by the thirteen control events at slots 32 to 44.
constexpr auto kUserControlOrder =
    Join(Names({"DragDrop", "DragOver"}), Unknown<5>(), Names({"Resize"}), Unknown<4>(),
         SlotRange<13, 31>(kPropertyPageOrder),
         Names({"WriteProperties", "ReadProperties", "InitProperties", "AsyncReadComplete", "EnterFocus", "ExitFocus",
                "Show", "Hide", "AmbientChanged", "AccessKeyPress", "AsyncReadProgress", "GetDataMember", "HitTest"}));
// 42 slots: the user control's slots 1 to 39, ending with Hide, then Scroll, one unnamed slot and
// AsyncReadProgress as slots 40 to 42.
constexpr auto kUserDocumentOrder =
    Join(SlotRange<1, 39>(kUserControlOrder), Names({"Scroll", "unknown", "AsyncReadProgress"}));

// Each kind gets its own constant array, built by SlotsOf from that kind's order.
constexpr auto kPictureBoxSlots = SlotsOf(kPictureBoxOrder);
constexpr auto kLabelSlots = SlotsOf(kLabelOrder);
constexpr auto kTextBoxSlots = SlotsOf(kTextBoxOrder);
constexpr auto kFrameSlots = SlotsOf(kFrameOrder);
constexpr auto kCommandButtonSlots = SlotsOf(kCommandButtonOrder);
constexpr auto kCheckBoxSlots = SlotsOf(kCheckBoxOrder);
constexpr auto kOptionButtonSlots = SlotsOf(kOptionButtonOrder);
constexpr auto kComboBoxSlots = SlotsOf(kComboBoxOrder);
constexpr auto kListBoxSlots = SlotsOf(kListBoxOrder);
constexpr auto kHScrollBarSlots = SlotsOf(kHScrollBarOrder);
constexpr auto kVScrollBarSlots = SlotsOf(kVScrollBarOrder);
constexpr auto kTimerSlots = SlotsOf(kTimerOrder);
constexpr auto kDriveListBoxSlots = SlotsOf(kDriveListBoxOrder);
constexpr auto kDirListBoxSlots = SlotsOf(kDirListBoxOrder);
constexpr auto kFileListBoxSlots = SlotsOf(kFileListBoxOrder);
constexpr auto kMenuSlots = SlotsOf(kMenuOrder);
constexpr auto kImageSlots = SlotsOf(kImageOrder);
// The Data control's Validate, at slot 3, takes the arguments from kDataValidate.
constexpr auto kDataSlots = SlotsOf(kDataOrder, kDataValidate);
// The OLE control's Resize, at slot 13, takes the arguments from kOleResize.
constexpr auto kOleSlots = SlotsOf(kOleOrder, kOleResize);

constexpr auto kFormSlots = SlotsOf(kFormOrder);
constexpr auto kMdiFormSlots = SlotsOf(kMdiFormOrder);
constexpr auto kPropertyPageSlots = SlotsOf(kPropertyPageOrder);
constexpr auto kUserControlSlots = SlotsOf(kUserControlOrder);
constexpr auto kUserDocumentSlots = SlotsOf(kUserDocumentOrder);

}  // namespace

// Returns a span over the kind's constant array, which stays valid for the whole program; Shape,
// Line and External share the empty span.
std::span<const EventSlot> ControlEventSlots(ControlKind kind) {
    switch (kind) {
        case ControlKind::PictureBox: return kPictureBoxSlots;
        case ControlKind::Label: return kLabelSlots;
        case ControlKind::TextBox: return kTextBoxSlots;
        case ControlKind::Frame: return kFrameSlots;
        case ControlKind::CommandButton: return kCommandButtonSlots;
        case ControlKind::CheckBox: return kCheckBoxSlots;
        case ControlKind::OptionButton: return kOptionButtonSlots;
        case ControlKind::ComboBox: return kComboBoxSlots;
        case ControlKind::ListBox: return kListBoxSlots;
        case ControlKind::HScrollBar: return kHScrollBarSlots;
        case ControlKind::VScrollBar: return kVScrollBarSlots;
        case ControlKind::Timer: return kTimerSlots;
        case ControlKind::DriveListBox: return kDriveListBoxSlots;
        case ControlKind::DirListBox: return kDirListBoxSlots;
        case ControlKind::FileListBox: return kFileListBoxSlots;
        case ControlKind::Menu: return kMenuSlots;
        case ControlKind::Image: return kImageSlots;
        case ControlKind::Data: return kDataSlots;
        case ControlKind::Ole: return kOleSlots;
        case ControlKind::Shape:
        case ControlKind::Line:
        case ControlKind::External: return {};
    }
    // Reached only for a value outside the listed enumerators, which gets the same empty span as a
    // kind without events.
    return {};
}

// The form-kind counterpart of ControlEventSlots; its spans have the same lifetime.
std::span<const EventSlot> FormEventSlots(FormKind kind) {
    switch (kind) {
        case FormKind::Form: return kFormSlots;
        case FormKind::MdiForm: return kMdiFormSlots;
        case FormKind::PropertyPage: return kPropertyPageSlots;
        case FormKind::UserControl: return kUserControlSlots;
        case FormKind::UserDocument: return kUserDocumentSlots;
        // No table is given for a designer, so it gets an empty span.
        case FormKind::Designer: return {};
    }
    return {};
}

}  // namespace redere6
