/*
 * Checks the tables that ControlEventSlots and FormEventSlots return: for each control or form
 * kind, a span of EventSlot records, each pairing a handler name suffix with its argument text.
 * Some tests pin each kind's slot count and its first and last names, and read sampled slots by
 * 1-based position. Others sweep every byte 0 to 255, cast to either enum, to prove rules that
 * span all kinds: the Resize and Validate argument conventions, where unnamed placeholder slots
 * may appear, the order of the six OLE drag events, which kinds share slot runs, and that no name
 * repeats. These sweeps require an empty span for any value that names no kind with events.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <span>
#include <string_view>

#include "vocabulary/EventTables.h"

using namespace redere6;

namespace {

// The OLE drag events as every kind but the Form lists them.
constexpr std::string_view kOleDragOrder[] = {"_OLEDragOver",  "_OLEDragDrop", "_OLEGiveFeedback",
                                              "_OLEStartDrag", "_OLESetData",  "_OLECompleteDrag"};

// The one long argument list shared by the control samples, the form samples and the Form's own
// OLE ordering test, so all three compare against the same text.
constexpr std::string_view kOleDragOverArguments =
    "Data As DataObject, Effect As Long, Button As Integer, Shift As Integer, X As Single, Y As Single, State As "
    "Integer";

// Checks the size first, so the loop never indexes past the shorter span. Names and arguments are
// compared in order, so the same slots in another order do not match. Two empty spans count as
// equal.
bool SameSlots(std::span<const EventSlot> a, std::span<const EventSlot> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].Arguments != b[i].Arguments) return false;
    return true;
}

}  // namespace

// A kind's count is its span's size. Casting each kind to int in the failure message tells which
// entry failed.
TEST(EventTables, EveryKindHasItsSlotCount) {
    const std::pair<ControlKind, std::size_t> controls[] = {
        {ControlKind::PictureBox, 26},   {ControlKind::Label, 18},         {ControlKind::TextBox, 24},
        {ControlKind::Frame, 13},        {ControlKind::CommandButton, 17}, {ControlKind::CheckBox, 18},
        {ControlKind::OptionButton, 19}, {ControlKind::ComboBox, 19},      {ControlKind::ListBox, 21},
        {ControlKind::HScrollBar, 10},   {ControlKind::VScrollBar, 10},    {ControlKind::Timer, 1},
        {ControlKind::DriveListBox, 16}, {ControlKind::DirListBox, 20},    {ControlKind::FileListBox, 22},
        {ControlKind::Menu, 1},          {ControlKind::Image, 13},         {ControlKind::Data, 15},
        {ControlKind::Ole, 16},
    };
    for (const auto& [kind, count] : controls)
        EXPECT_EQ(ControlEventSlots(kind).size(), count) << static_cast<int>(kind);

    // Form and MdiForm both have 31 slots, but they share only their first 14 (see
    // KindsThatShareAnOrderShareTheirSlots), so equal counts do not mean equal tables.
    const std::pair<FormKind, std::size_t> forms[] = {
        {FormKind::Form, 31},        {FormKind::MdiForm, 31},      {FormKind::PropertyPage, 34},
        {FormKind::UserControl, 44}, {FormKind::UserDocument, 42},
    };
    for (const auto& [kind, count] : forms) EXPECT_EQ(FormEventSlots(kind).size(), count) << static_cast<int>(kind);
}

TEST(EventTables, FirstAndLastSlotOfEveryKind) {
    struct Case {
        std::span<const EventSlot> Slots;
        std::string_view First;
        std::string_view Last;
    };
    // Timer and Menu each hold a single slot, so their first and last names are the same. The Form
    // ends on _OLEStartDrag because its OLE block is in its own order, not the common one, which
    // ends on _OLECompleteDrag.
    const Case cases[] = {
        {ControlEventSlots(ControlKind::PictureBox), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::Label), "_Change", "_OLECompleteDrag"},
        {ControlEventSlots(ControlKind::TextBox), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::Frame), "_DragDrop", "_OLECompleteDrag"},
        {ControlEventSlots(ControlKind::CommandButton), "_Click", "_OLECompleteDrag"},
        {ControlEventSlots(ControlKind::CheckBox), "_Click", "_Validate"},
        {ControlEventSlots(ControlKind::OptionButton), "_Click", "_Validate"},
        {ControlEventSlots(ControlKind::ComboBox), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::ListBox), "_Click", "_Validate"},
        {ControlEventSlots(ControlKind::HScrollBar), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::VScrollBar), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::Timer), "_Timer", "_Timer"},
        {ControlEventSlots(ControlKind::DriveListBox), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::DirListBox), "_Change", "_Validate"},
        {ControlEventSlots(ControlKind::FileListBox), "_Click", "_Validate"},
        {ControlEventSlots(ControlKind::Menu), "_Click", "_Click"},
        {ControlEventSlots(ControlKind::Image), "_Click", "_OLECompleteDrag"},
        {ControlEventSlots(ControlKind::Data), "_Error", "_OLECompleteDrag"},
        {ControlEventSlots(ControlKind::Ole), "_Click", "_Validate"},
        {FormEventSlots(FormKind::Form), "_DragDrop", "_OLEStartDrag"},
        {FormEventSlots(FormKind::MdiForm), "_DragDrop", "_OLECompleteDrag"},
        {FormEventSlots(FormKind::PropertyPage), "_DragDrop", "_EditProperty"},
        {FormEventSlots(FormKind::UserControl), "_DragDrop", "_HitTest"},
        {FormEventSlots(FormKind::UserDocument), "_DragDrop", "_AsyncReadProgress"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Stops this case before front() and back(), which must not be called on an empty span.
        ASSERT_FALSE(cases[i].Slots.empty()) << i;
        EXPECT_EQ(cases[i].Slots.front().Name, cases[i].First) << i;
        EXPECT_EQ(cases[i].Slots.back().Name, cases[i].Last) << i;
    }
}

TEST(EventTables, KindsWithoutEventsHaveNoSlots) {
    for (const ControlKind kind : {ControlKind::Shape, ControlKind::Line, ControlKind::External})
        EXPECT_TRUE(ControlEventSlots(kind).empty()) << static_cast<int>(kind);
    // Designer is a form kind that the tables list with no events, so it is checked apart from the
    // casts below.
    EXPECT_TRUE(FormEventSlots(FormKind::Designer).empty());
    // Kind bytes of no kind, as a crafted block header may hold them.
    for (const int byte : {12, 15, 20, 21, 25, 36, 39, 254})
        EXPECT_TRUE(ControlEventSlots(static_cast<ControlKind>(byte)).empty()) << byte;
    // These casts give enum values that match no named kind. FormEventSlots must return an empty
    // span for them, not read outside its tables.
    for (const int byte : {0, 12, 14, 21, 39, 43, 254})
        EXPECT_TRUE(FormEventSlots(static_cast<FormKind>(byte)).empty()) << byte;
}

// Each case names a control kind, a 1-based slot, and the name and arguments that slot must hold.
// An empty Arguments string means a handler with no parameters.
TEST(EventTables, SampledSlotsCarryTheirNameAndArguments) {
    struct Case {
        ControlKind Kind;
        std::size_t Slot;  // 1-based, as the target's table counts
        std::string_view Name;
        std::string_view Arguments;
    };
    const Case cases[] = {
        {ControlKind::PictureBox, 1, "_Change", ""},
        {ControlKind::PictureBox, 17, "_Paint", ""},
        {ControlKind::PictureBox, 19, "_Resize", ""},
        {ControlKind::PictureBox, 26, "_Validate", "Cancel As Boolean"},
        {ControlKind::Label, 4, "_DragDrop", "Source As Control, X As Single, Y As Single"},
        {ControlKind::Label, 12, "_LinkNotify", ""},
        {ControlKind::TextBox, 6, "_KeyPress", "KeyAscii As Integer"},
        {ControlKind::TextBox, 9, "_LinkError", "LinkErr As Integer"},
        {ControlKind::TextBox, 16, "_Click", ""},
        {ControlKind::Frame, 1, "_DragDrop", "Source As Control, X As Single, Y As Single"},
        {ControlKind::Frame, 13, "_OLECompleteDrag", "Effect As Long"},
        {ControlKind::CommandButton, 5, "_KeyDown", "KeyCode As Integer, Shift As Integer"},
        {ControlKind::OptionButton, 10, "_MouseDown", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
        {ControlKind::ComboBox, 6, "_DropDown", ""},
        {ControlKind::ComboBox, 18, "_Scroll", ""},
        {ControlKind::ListBox, 20, "_ItemCheck", "Item As Integer"},
        {ControlKind::HScrollBar, 9, "_Scroll", ""},
        {ControlKind::DriveListBox, 9, "_OLEDragOver", kOleDragOverArguments},
        {ControlKind::DirListBox, 20, "_Validate", "Cancel As Boolean"},
        {ControlKind::FileListBox, 13, "_PathChange", ""},
        {ControlKind::FileListBox, 14, "_PatternChange", ""},
        {ControlKind::FileListBox, 19, "_OLESetData", "Data As DataObject, DataFormat As Integer"},
        {ControlKind::Menu, 1, "_Click", ""},
        {ControlKind::Image, 11, "_OLEStartDrag", "Data As DataObject, AllowedEffects As Long"},
        {ControlKind::Data, 1, "_Error", "DataErr As Integer, Response As Integer"},
        {ControlKind::Data, 2, "_Reposition", ""},
        {ControlKind::Data, 9, "_Resize", ""},
        {ControlKind::Ole, 14, "_Updated", "Code As Integer"},
        {ControlKind::Ole, 15, "_ObjectMove", "Left As Single, Top As Single, Width As Single, Height As Single"},
        {ControlKind::Ole, 16, "_Validate", "Cancel As Boolean"},
    };
    for (const Case& c : cases) {
        const auto slots = ControlEventSlots(c.Kind);
        // Slot is 1-based and must be at least 1. The assert bounds the upper end: PictureBox slot
        // 26 reads index 25 of a 26-slot span.
        ASSERT_LE(c.Slot, slots.size()) << static_cast<int>(c.Kind);
        EXPECT_EQ(slots[c.Slot - 1].Name, c.Name) << static_cast<int>(c.Kind) << " slot " << c.Slot;
        EXPECT_EQ(slots[c.Slot - 1].Arguments, c.Arguments) << static_cast<int>(c.Kind) << " slot " << c.Slot;
    }
}

// Same shape as the control samples, for the form kinds. The pair "_unknown" and "unknown" marks
// slots that carry no name, such as MdiForm slots 15, 19 and 23.
TEST(EventTables, SampledFormSlotsCarryTheirNameAndArguments) {
    struct Case {
        FormKind Kind;
        std::size_t Slot;
        std::string_view Name;
        std::string_view Arguments;
    };
    const Case cases[] = {
        {FormKind::Form, 1, "_DragDrop", "Source As Control, X As Single, Y As Single"},
        {FormKind::Form, 5, "_LinkExecute", "CmdStr As String, Cancel As Integer"},
        {FormKind::Form, 7, "_Load", ""},
        {FormKind::Form, 9, "_Unload", "Cancel As Integer"},
        {FormKind::Form, 10, "_QueryUnload", "Cancel As Integer, UnloadMode As Integer"},
        {FormKind::Form, 26, "_OLECompleteDrag", "Effect As Long"},
        {FormKind::Form, 28, "_OLEDragOver", kOleDragOverArguments},
        {FormKind::Form, 31, "_OLEStartDrag", "Data As DataObject, AllowedEffects As Long"},
        {FormKind::MdiForm, 14, "_DblClick", ""},
        {FormKind::MdiForm, 15, "_unknown", "unknown"},
        {FormKind::MdiForm, 19, "_unknown", "unknown"},
        {FormKind::MdiForm, 23, "_unknown", "unknown"},
        {FormKind::MdiForm, 26, "_OLEDragOver", kOleDragOverArguments},
        {FormKind::PropertyPage, 3, "_unknown", "unknown"},
        {FormKind::PropertyPage, 5, "_unknown", "unknown"},
        {FormKind::PropertyPage, 12, "_unknown", "unknown"},
        {FormKind::PropertyPage, 32, "_ApplyChanges", ""},
        {FormKind::PropertyPage, 34, "_EditProperty", "PropertyName As String"},
        {FormKind::UserControl, 8, "_Resize", ""},
        {FormKind::UserControl, 13, "_Click", ""},
        {FormKind::UserControl, 32, "_WriteProperties", "PropBag As PropertyBag"},
        {FormKind::UserControl, 35, "_AsyncReadComplete", "AsyncProp As AsyncProperty"},
        {FormKind::UserControl, 40, "_AmbientChanged", "PropertyName As String"},
        {FormKind::UserControl, 41, "_AccessKeyPress", "KeyAscii As Integer"},
        {FormKind::UserControl, 43, "_GetDataMember", "DataMember As String, Data As Object"},
        {FormKind::UserControl, 44, "_HitTest", "X As Single, Y As Single, HitResult As Integer"},
        {FormKind::UserDocument, 39, "_Hide", ""},
        {FormKind::UserDocument, 40, "_Scroll", ""},
        {FormKind::UserDocument, 41, "_unknown", "unknown"},
        {FormKind::UserDocument, 42, "_AsyncReadProgress", "AsyncProp As AsyncProperty"},
    };
    for (const Case& c : cases) {
        const auto slots = FormEventSlots(c.Kind);
        // Stops a case whose position is past the span's end before slots[c.Slot - 1] is read.
        ASSERT_LE(c.Slot, slots.size()) << static_cast<int>(c.Kind);
        EXPECT_EQ(slots[c.Slot - 1].Name, c.Name) << static_cast<int>(c.Kind) << " slot " << c.Slot;
        EXPECT_EQ(slots[c.Slot - 1].Arguments, c.Arguments) << static_cast<int>(c.Kind) << " slot " << c.Slot;
    }
}

TEST(EventTables, OleResizeAndDataValidateTakeTheirOwnArguments) {
    // The indexes here are 0-based: [12] is Ole slot 13, just before slot 14, _Updated, and Data
    // [2] is slot 3, after _Error and _Reposition.
    const EventSlot oleResize = ControlEventSlots(ControlKind::Ole)[12];
    EXPECT_EQ(oleResize.Name, "_Resize");
    EXPECT_EQ(oleResize.Arguments, "HeightNew As Single, WidthNew As Single");
    const EventSlot dataValidate = ControlEventSlots(ControlKind::Data)[2];
    EXPECT_EQ(dataValidate.Name, "_Validate");
    EXPECT_EQ(dataValidate.Arguments, "Action As Integer, Save As Integer");

    // Every other Resize takes nothing and every other Validate a Cancel.
    std::size_t resizes = 0;
    // These counters total the matching slots across every kind in the sweep below, so one extra
    // or missing Resize or Validate anywhere changes the final counts.
    std::size_t validates = 0;
    // The ole and data flags exempt only the two exceptions checked above. Every other _Resize
    // must take no arguments, and every other _Validate must take Cancel As Boolean.
    const auto check = [&](std::span<const EventSlot> slots, bool ole, bool data, int kind) {
        for (const EventSlot& slot : slots) {
            if (slot.Name == "_Resize" && !ole) {
                EXPECT_EQ(slot.Arguments, "") << kind;
                ++resizes;
            }
            if (slot.Name == "_Validate" && !data) {
                EXPECT_EQ(slot.Arguments, "Cancel As Boolean") << kind;
                ++validates;
            }
        }
    };
    // Every byte is tried as both a control kind and a form kind. Bytes that match no kind return
    // empty spans and add nothing to either count.
    for (int byte = 0; byte < 256; ++byte) {
        const auto kind = static_cast<ControlKind>(byte);
        check(ControlEventSlots(kind), kind == ControlKind::Ole, kind == ControlKind::Data, byte);
        check(FormEventSlots(static_cast<FormKind>(byte)), false, false, byte);
    }
    EXPECT_EQ(resizes, 6u) << "PictureBox, Data and the Form, MDIForm, UserControl and UserDocument";
    // Twelve Validate slots remain after Data's is excluded, coming from the control kinds whose
    // last slot the earlier test pins as _Validate.
    EXPECT_EQ(validates, 12u);
}

// Placeholder slots may appear only in form kinds, and in each one the name and the argument text
// must both be placeholders or neither.
TEST(EventTables, UnknownSlotsAreOnlyInTheFormKinds) {
    std::size_t unknown = 0;
    for (int byte = 0; byte < 256; ++byte) {
        for (const EventSlot& slot : ControlEventSlots(static_cast<ControlKind>(byte)))
            EXPECT_NE(slot.Name, "_unknown") << byte;
        for (const EventSlot& slot : FormEventSlots(static_cast<FormKind>(byte))) {
            // A slot named "_unknown" with real arguments, or a real name with "unknown"
            // arguments, fails here.
            EXPECT_EQ(slot.Name == "_unknown", slot.Arguments == "unknown") << byte;
            if (slot.Name == "_unknown") ++unknown;
        }
    }
    // MDIForm 6, PropertyPage 10, UserControl 9, UserDocument 9 + 1.
    EXPECT_EQ(unknown, 35u);
}

// The Form lists its six OLE events in alphabetical order, not the common drag order that every
// other kind shares.
TEST(EventTables, TheFormAloneListsItsOleEventsInItsOwnOrder) {
    const std::string_view formOrder[] = {"_OLECompleteDrag", "_OLEDragDrop", "_OLEDragOver",
                                          "_OLEGiveFeedback", "_OLESetData",  "_OLEStartDrag"};
    const auto form = FormEventSlots(FormKind::Form);
    // form[25 + i] is 0-based: it covers slots 26 to 31, matching the sampled slots 26
    // _OLECompleteDrag, 28 _OLEDragOver and 31 _OLEStartDrag.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(form[25 + i].Name, formOrder[i]) << i;
    // Index 27 is slot 28, _OLEDragOver. Finding its full argument list there shows the Form's
    // reordering moved each argument list together with its name.
    EXPECT_EQ(form[27].Arguments, kOleDragOverArguments) << "each argument list follows its name";

    // Everywhere else the six stand together in the common order.
    const auto inCommonOrder = [](std::span<const EventSlot> slots, int kind) {
        // Scans for the first _OLEDragOver. A kind without one, such as Timer or Menu, returns
        // with nothing checked.
        std::size_t at = 0;
        while (at < slots.size() && slots[at].Name != "_OLEDragOver") ++at;
        if (at == slots.size()) return;
        // The whole six-slot block must fit after its start. Otherwise the reads below would pass
        // the span's end.
        ASSERT_LE(at + 6, slots.size()) << kind;
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(slots[at + i].Name, kOleDragOrder[i]) << kind;
    };
    for (int byte = 0; byte < 256; ++byte) {
        inCommonOrder(ControlEventSlots(static_cast<ControlKind>(byte)), byte);
        // Only the Form is skipped, since its order was checked above. All other form kinds and
        // all control kinds must use kOleDragOrder.
        if (static_cast<FormKind>(byte) != FormKind::Form)
            inCommonOrder(FormEventSlots(static_cast<FormKind>(byte)), byte);
    }
}

TEST(EventTables, KindsThatShareAnOrderShareTheirSlots) {
    EXPECT_TRUE(SameSlots(ControlEventSlots(ControlKind::HScrollBar), ControlEventSlots(ControlKind::VScrollBar)));

    const auto command = ControlEventSlots(ControlKind::CommandButton);
    const auto check = ControlEventSlots(ControlKind::CheckBox);
    // CheckBox's first 17 slots equal CommandButton's 17 slots. Its 18th slot, index 17, is the
    // _Validate that CommandButton lacks.
    EXPECT_TRUE(SameSlots(check.first(17), command));
    EXPECT_EQ(check[17].Name, "_Validate");

    const auto form = FormEventSlots(FormKind::Form);
    const auto mdi = FormEventSlots(FormKind::MdiForm);
    const auto page = FormEventSlots(FormKind::PropertyPage);
    const auto control = FormEventSlots(FormKind::UserControl);
    const auto document = FormEventSlots(FormKind::UserDocument);
    // MdiForm matches the Form through slot 14, _DblClick. From slot 15, an unnamed slot, the two
    // tables differ.
    EXPECT_TRUE(SameSlots(mdi.first(14), form.first(14)));
    // subspan(12, 19) covers 0-based indexes 12 to 30, that is slots 13 to 31: from UserControl's
    // _Click at slot 13 through 19 slots shared with PropertyPage.
    EXPECT_TRUE(SameSlots(control.subspan(12, 19), page.subspan(12, 19)));
    // UserDocument repeats UserControl through slot 39, _Hide. After that it has its own _Scroll,
    // a placeholder and _AsyncReadProgress, and has no slots 43 and 44.
    EXPECT_TRUE(SameSlots(document.first(39), control.first(39)));
}

TEST(EventTables, ATimerHandlerTakesNoArguments) {
    const auto timer = ControlEventSlots(ControlKind::Timer);
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(timer[0].Name, "_Timer");
    EXPECT_TRUE(timer[0].Arguments.empty()) << "an empty list, not the word of an unnamed slot";
}

// Each kind's names go into a fresh set, so a name may appear in many kinds but only once within
// one kind.
TEST(EventTables, NoKindNamesAnEventTwice) {
    for (int byte = 0; byte < 256; ++byte) {
        std::set<std::string_view> controlNames;
        for (const EventSlot& slot : ControlEventSlots(static_cast<ControlKind>(byte)))
            EXPECT_TRUE(controlNames.insert(slot.Name).second) << byte << " " << slot.Name;
        std::set<std::string_view> formNames;
        for (const EventSlot& slot : FormEventSlots(static_cast<FormKind>(byte)))
            EXPECT_TRUE(slot.Name == "_unknown" || formNames.insert(slot.Name).second) << byte << " " << slot.Name;
    }
}
