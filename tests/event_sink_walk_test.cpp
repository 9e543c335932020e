// The event-sink reader on its own, over built targets: what it hands the visitor, the table's
// room for WithEvents entries, an Abort during a slot, and the lister table's differences.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formdata/FormState.h"
#include "tests/WalkTargets.h"
#include "vocabulary/EventSinkWalk.h"

using namespace redere6;
using namespace testsupport;
using namespace walktargets;

namespace {

// Records each call as one line; SlotReached answers `abortAt` from that slot on.
class RecordingVisitor final : public EventSinkVisitor {
public:
    // Each visitor call is appended as one line in call order, so a test can compare the whole
    // sequence at once, including calls that must not happen.
    std::vector<std::string> Calls;
    // Zero never aborts; otherwise SlotReached returns UserAbort from this slot number on.
    std::uint32_t AbortAt = 0;

    void WalkBegun(FileOffset) override { Calls.push_back("begun"); }
    void ObjectNotFound() override { Calls.push_back("not found"); }
    void ObjectFound(const SinkObject& object) override {
        Calls.push_back("found " + std::string(object.Name) + " " + std::string(object.Lister.KindText));
    }
    void ObjectWithoutLister() override { Calls.push_back("no lister"); }
    // With AbortAt 2, slot 1 answers None and slots 2, 3 and on answer UserAbort; the slot count
    // argument is ignored.
    RunError SlotReached(std::uint32_t slot, std::uint32_t) override {
        return AbortAt != 0 && slot >= AbortAt ? RunError::UserAbort : RunError::None;
    }
    // An unnamed event leaves an empty name, which gives the double space in lines such as
    // "handler 2/2  3 0"; the failure comes back unchanged, so the walk goes on or stops exactly
    // as it would without this visitor.
    RunError HandlerFound(const SinkHandler& handler, RunError failure) override {
        Calls.push_back("handler " + std::to_string(handler.Slot) + "/" + std::to_string(handler.SlotCount) + " " +
                        std::string(handler.Event.Name) + " " + std::to_string(static_cast<int>(handler.Kind)) + " " +
                        std::to_string(ErrorNumber(failure)));
        return failure;
    }
    void RecordListed() override { Calls.push_back("listed"); }
    void WalkEnded() override { Calls.push_back("ended"); }
};

// State holds the control table the walk reads and may grow with WithEvents entries.
struct Walked {
    RunError Result = RunError::None;
    std::vector<std::string> Calls;
    FormState State;
};

// A library that names event 2 of one class.
class OneLibraryEvent final : public ExternalEvents {
public:
    // Only slot 2 of the TreeView class has a name here; every other class and slot returns
    // nullopt, so those handlers are reported with an empty name.
    std::optional<EventSlot> EventOf(std::string_view className, std::uint32_t index) const override {
        if (className == "MSComctlLib.TreeView" && index == 2) return EventSlot{"_Expand", "ByVal Node As Node"};
        return std::nullopt;
    }
};

// Every sink goes on the single object frmMain, the one whose ObjectInfo WalkTarget points the
// walk at.
BuiltTarget FormWithSinks(const std::vector<SinkSpec>& sinks) {
    ObjectSpec form = Object("frmMain", objecttype::Form, {Unnamed()});
    form.sinks = sinks;
    return BuildTarget(Project({form}));
}

// The sinks of frmMain in target t walked over a control table of the form and the named controls.
Walked WalkTarget(const BuiltTarget& t, const std::vector<ControlEntry>& controls, std::uint32_t abortAt = 0,
                  const ExternalEvents& library = NoExternalEvents()) {
    Walked walked;
    // The form's own entry comes first with kind code 13; the lister table maps 13 to SDIForm,
    // which is how a "Form" sink finds frmMain.
    walked.State.Controls.push_back(ControlEntry{"frmMain", "Form", 13, false, {}, {}});
    walked.State.Controls.insert(walked.State.Controls.end(), controls.begin(), controls.end());
    RecordingVisitor visitor;
    visitor.AbortAt = abortAt;
    const TargetView file(t.bytes);
    // The walk starts from object 0's ObjectInfo and maps addresses through the image base; the
    // library is asked for event names of library controls.
    const SinkWalkPlace place{file, t.imageBase, FileOffset(t.layout.objects[0].objectInfo), library};
    // WithEvents entries the walk finds are appended to walked.State.Controls.
    walked.Result = WalkEventSinks(place, walked.State, visitor);
    walked.Calls = visitor.Calls;
    return walked;
}

Walked Walk(const std::vector<SinkSpec>& sinks, const std::vector<ControlEntry>& controls, std::uint32_t abortAt = 0,
            const ExternalEvents& library = NoExternalEvents()) {
    return WalkTarget(FormWithSinks(sinks), controls, abortAt, library);
}

SinkSpec Sink(std::string name, uint16_t slots, std::vector<std::pair<uint16_t, HandlerSpec>> handlers,
              bool withEvents = false) {
    // withEventsLead marks the record as a WithEvents variable, which is listed as kind 999 rather
    // than matched to a control.
    return {.name = std::move(name), .slotCount = slots, .handlers = std::move(handlers), .withEventsLead = withEvents};
}

// "CMDGO" still finds the table's "cmdGo" and is reported under the table's spelling, and "Form"
// finds the form's own entry; the three handler kinds print as 0, 1 and 3.
TEST(EventSinkWalk, ObjectsAreFoundByNameOrFormKindAndWithEventsEntriesAreAdded) {
    const Walked walked = Walk({Sink("Form", 31, {{7, HandlerSpec::Pcode(0)}}),
                                Sink("CMDGO", 17, {{1, HandlerSpec::Of(HandlerSpec::Kind::Native)}}),
                                Sink("mSink", 2, {{2, HandlerSpec::Of(HandlerSpec::Kind::WithEventsStub)}}, true)},
                               {ControlEntry{"cmdGo", "COMMAND BUTTON", 4, false, {}, {}}});
    EXPECT_EQ(walked.Result, RunError::None);
    EXPECT_EQ(walked.Calls,
              (std::vector<std::string>{"begun", "found frmMain SDIForm", "handler 7/31 _Load 0 0", "listed",
                                        "found cmdGo CommandButton", "handler 1/17 _Click 1 0", "listed",
                                        "found mSink WithEvent", "handler 2/2  3 0", "listed", "ended"}));
    // The form's entry, cmdGo and the appended mSink make three.
    ASSERT_EQ(walked.State.Controls.size(), 3u);
    const ControlEntry& added = walked.State.Controls.back();
    EXPECT_EQ(added.Name, "mSink");
    EXPECT_EQ(added.KindCode, 999);
    EXPECT_FALSE(added.IsIndexed);
    EXPECT_TRUE(added.ClassGuid.empty());
    // The class GUID of a found object is read from its info block.
    EXPECT_EQ(walked.State.Controls[1].ClassGuid, "00000000-0000-0000-0000000000000000");
}

// Both controls share kind 255, but only the class the library knows gets an event name, and only
// for slot 2; the other slots stay unnamed.
TEST(EventSinkWalk, ALibraryControlsEventsAreNamedByItsClassWhereTheLibraryKnowsThem) {
    const OneLibraryEvent library;
    const ControlEntry tree{"tvwTree", "EXTERNAL CONTROL", 255, false, {}, "MSComctlLib.TreeView"};
    const ControlEntry other{"tvwOther", "EXTERNAL CONTROL", 255, false, {}, "MSComctlLib.ListView"};
    const Walked walked = Walk({Sink("tvwTree", 3, {{1, HandlerSpec::Pcode(0)}, {2, HandlerSpec::Pcode(0)}}),
                                Sink("tvwOther", 2, {{2, HandlerSpec::Pcode(0)}})},
                               {tree, other}, 0, library);
    EXPECT_EQ(walked.Result, RunError::None);
    EXPECT_EQ(walked.Calls,
              (std::vector<std::string>{"begun", "found tvwTree Library", "handler 1/3  0 0", "handler 2/3 _Expand 0 0",
                                        "listed", "found tvwOther Library", "handler 2/2  0 0", "listed", "ended"}));
}

TEST(EventSinkWalk, AWithEventsEntryBeyondTheTablesRoomStopsTheWalk) {
    std::vector<ControlEntry> full;
    // Labels 1 to kMaxEntries - 1 plus the form's entry fill the table to exactly kMaxEntries,
    // leaving no room for mSink.
    for (std::size_t i = 1; i < FormState::kMaxEntries; ++i)
        full.push_back(ControlEntry{"lbl" + std::to_string(i), "LABEL", 1, false, {}, {}});
    const Walked walked =
        Walk({Sink("mSink", 1, {{1, HandlerSpec::Of(HandlerSpec::Kind::WithEventsStub)}}, true)}, full);
    // The walk fails before it reports mSink as found, and the table does not grow past its limit.
    EXPECT_EQ(walked.Result, RunError::TooManyControls);
    EXPECT_EQ(walked.State.Controls.size(), FormState::kMaxEntries);
    EXPECT_EQ(walked.Calls, std::vector<std::string>{"begun"});
}

TEST(EventSinkWalk, RecordsSharingTheirSlotsReadNoMoreSlotsThanTheFileHolds) {
    // At 4 bytes a slot, 20000 slots are 80000 bytes, so five reads total 400000 bytes and three
    // total 240000; the two ASSERTs put the file size between those.
    constexpr uint16_t kSlots = 20000;
    std::vector<SinkSpec> sinks{Sink("mBig", kSlots, {}, true)};
    for (const char* name : {"mB", "mC", "mD", "mE"}) sinks.push_back(Sink(name, 1, {}, true));
    BuiltTarget t = FormWithSinks(sinks);
    // Every other control record claims the first one's record and slot count: read five times,
    // the slots would be more than the file holds dwords.
    const uint32_t first = t.layout.objects[0].controlRecords;
    ASSERT_GT(5u * kSlots * 4, t.bytes.size());
    ASSERT_LT(3u * kSlots * 4, t.bytes.size());
    // Records are 40 bytes apart, so this patches records 2 to 5 and leaves the first one as it
    // is.
    for (uint32_t record = first + 40; record < first + 5 * 40; record += 40) {
        // The word at record offset 2 is the slot count, and the dword at offset 24 is copied from
        // the first record, so each patched record is read as mBig.
        t.PatchWord(record + 2, kSlots);
        t.PatchDword(record + 24, t.Dword(first + 24));
    }
    const Walked walked = WalkTarget(t, {});
    // The walk stops reading records without an error: only three mBig records are listed before
    // "ended".
    EXPECT_EQ(walked.Result, RunError::None);
    EXPECT_EQ(walked.Calls, (std::vector<std::string>{"begun", "found mBig WithEvent", "listed", "found mBig WithEvent",
                                                      "listed", "found mBig WithEvent", "listed", "ended"}));
}

// Abort at slot 2: that slot's handler is still reported, slot 3 is not, and neither "listed" nor
// "ended" follows.
TEST(EventSinkWalk, AnAbortDuringASlotStillHandlesThatSlotThenStops) {
    const Walked walked = Walk({Sink("lblOne", 18, {{2, HandlerSpec::Pcode(0)}, {3, HandlerSpec::Pcode(0)}})},
                               {ControlEntry{"lblOne", "LABEL", 1, false, {}, {}}}, 2);
    EXPECT_EQ(walked.Result, RunError::UserAbort);
    EXPECT_EQ(walked.Calls, (std::vector<std::string>{"begun", "found lblOne Label", "handler 2/18 _Click 0 0"}));
}

// Each lister is one data entry; only its kind text, family, error codes, closing flag and slot
// table vary.
TEST(EventSinkWalk, TheListersDifferOnlyInTheirData) {
    struct Case {
        int KindCode;
        const char* KindText;
        ListerFamily Family;
        int BadStub;
        int OutsideFile;
        bool ClosesAfterError;
        std::size_t Slots;
    };
    // Control codes follow (kind + 1) * 1000 + 85, for example Label 1 giving 2085, and all form
    // kinds share 185. Library and WithEvent have no slot table of their own, Library has a
    // different code for a stub outside the file, and FormMenu alone does not close after an
    // error.
    const Case cases[] = {
        {0, "PictureBox", ListerFamily::Control, 1085, 1085, true, 26},
        {1, "Label", ListerFamily::Control, 2085, 2085, true, 18},
        {13, "SDIForm", ListerFamily::FormKind, 185, 185, true, 31},
        {19, "FormMenu", ListerFamily::Control, 20085, 20085, false, 1},
        {20, "MDIForm", ListerFamily::FormKind, 185, 185, true, 31},
        {37, "DataR", ListerFamily::Control, 38085, 38085, true, 15},
        {38, "OLE", ListerFamily::Control, 39085, 39085, true, 16},
        {40, "UserControl", ListerFamily::FormKind, 185, 185, true, 44},
        {41, "PropertyPage", ListerFamily::FormKind, 185, 185, true, 34},
        {42, "UserDocument", ListerFamily::FormKind, 185, 185, true, 42},
        {255, "Library", ListerFamily::External, 21085, 21093, true, 0},
        {999, "WithEvent", ListerFamily::WithEvents, 0, 207, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KindCode);
        const EventLister* lister = EventListerOf(c.KindCode);
        ASSERT_NE(lister, nullptr);
        EXPECT_EQ(lister->KindText, c.KindText);
        EXPECT_EQ(lister->Family, c.Family);
        EXPECT_EQ(ErrorNumber(lister->BadStub), c.BadStub);
        EXPECT_EQ(ErrorNumber(lister->OutsideFile), c.OutsideFile);
        EXPECT_EQ(lister->ClosesAfterError, c.ClosesAfterError);
        EXPECT_EQ(lister->Slots.size(), c.Slots);
    }
    // Kind codes without a lister, including ones next to listed codes, return nullptr.
    for (const int none : {12, 14, 22, 23, 25, 39, 254, 998}) EXPECT_EQ(EventListerOf(none), nullptr) << none;
}

}  // namespace
