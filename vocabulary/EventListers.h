#pragma once

#include <span>
#include <string_view>

#include "target/model/RunError.h"
#include "vocabulary/EventTables.h"

// Which lister lists the handlers of an event-sink record's object, by the kind code of its
// control-table entry, and what that lister differs in.
namespace redere6 {

// The family a lister belongs to: the lines it writes follow from it.
enum class ListerFamily {
    Control,     // an intrinsic control: its kind's event table
    FormKind,    // the form object itself: its form kind's event table
    External,    // a control of a library: events by number until its library names them
    WithEvents,  // a WithEvents variable or an implemented interface: events by number
};

// The kind code of a WithEvents entry that the walk adds to the control table.
inline constexpr int kWithEventsKindCode = 999;

struct EventLister {
    int KindCode = 0;
    ListerFamily Family = ListerFamily::Control;
    // What the walk names the object's kind while its handlers are walked ("Label", "SDIForm").
    std::string_view KindText;
    // The object text of Object Details for a form kind ("Form", "MDIForm"); empty: the object's name.
    std::string_view DetailsObject;
    // The prefix of a form kind's handler names in the rebuilt file, as the IDE writes it.
    std::string_view SourcePrefix;
    // The code stored when a handler's stub is neither P-code nor native code.
    RunError BadStub = RunError::None;
    // The code stored when a slot, a slot count or a stub lies outside the file.
    RunError OutsideFile = RunError::None;
    // False for the menu: a handler whose stub failed gets no closing lines.
    bool ClosesAfterError = true;
    // The event table of a control or form kind.
    std::span<const EventSlot> Slots;
};

// The lister of a kind code; null for a kind without events (Shape, Line) or of no kind.
const EventLister* EventListerOf(int kindCode);

// The five object names whose record is found by its form kind rather than by name.
bool IsFormKindSinkName(std::string_view name);

}  // namespace redere6
