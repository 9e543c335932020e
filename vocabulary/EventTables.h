#pragma once

#include <span>
#include <string_view>

#include "formdata/ControlKind.h"
#include "formdata/FormHeaderReader.h"

// The event tables: for each control kind and form kind, its handler slots in the order of the
// target's event tables, each with the name suffix and the argument list of its event.
namespace redere6 {

// One handler slot: the suffix a handler's name takes ("_Click", "_unknown" for a slot the tables
// do not name) and the argument list between its parentheses ("KeyAscii As Integer"; empty for
// none; "unknown" for an unnamed slot).
struct EventSlot {
    std::string_view Name;
    std::string_view Arguments;
};

// The slots of a control kind's event table; empty for kinds without events (Shape, Line) and for
// external controls, whose events come from their library.
std::span<const EventSlot> ControlEventSlots(ControlKind kind);

// The slots of a form kind's event table; empty for a designer.
std::span<const EventSlot> FormEventSlots(FormKind kind);

}  // namespace redere6
