#pragma once

#include <cstdint>
#include <string_view>

#include "target/model/Offsets.h"
#include "target/model/RunError.h"
#include "vocabulary/EventListers.h"

namespace redere6 {

// What stands at a handler slot's address.
enum class HandlerStub {
    Pcode,         // byte 7 is 0x33: a P-code handler, its descriptor's address at +10
    Native,        // byte 7 is 0xE9: a jump to native code
    Bad,           // any other byte
    WithEvents,    // the native sink stub of a WithEvents variable
    Unrecognised,  // a WithEvents slot whose code is not that stub
    OutsideFile,   // an address whose byte 7 no byte of the file holds
};

// The object of an event-sink record whose handlers are about to be listed.
struct SinkObject {
    const EventLister& Lister;
    std::string_view Name;  // the control-table entry's Name
};

// One used handler slot.
struct SinkHandler {
    const EventLister& Lister;
    std::string_view Name;  // the object's Name
    std::uint32_t Slot = 0;
    std::uint32_t SlotCount = 0;
    // The event's name suffix and arguments; empty names for an event no table names.
    EventSlot Event;
    bool Named = false;
    bool Indexed = false;       // the object is a control-array member
    std::uint32_t Address = 0;  // the slot's value, an image address
    FileOffset Stub;            // the address minus ImageBase
    HandlerStub Kind = HandlerStub::Bad;
};

// What a run does while the event sinks of a form object are walked: the banners, the lines of
// each handler, its P-code walk, progress and yields. The walk calls it in reading order.
class EventSinkVisitor {
public:
    virtual ~EventSinkVisitor() = default;

    // Before the first record, for the form object whose ObjectInfo stands at `objectInfo`.
    virtual void WalkBegun(FileOffset objectInfo) = 0;
    // A record whose object is neither a control of the form nor owned by it.
    virtual void ObjectNotFound() = 0;
    // A record's object was found (or added as a WithEvents entry); its lister starts.
    virtual void ObjectFound(const SinkObject& object) = 0;
    // A record's object has no lister: the object is unknown.
    virtual void ObjectWithoutLister() = 0;
    // Before slot `slot` of `count` is read: progress, and a yield. Returns the run status then.
    [[nodiscard]] virtual RunError SlotReached(std::uint32_t slot, std::uint32_t count) = 0;
    // A used slot: its lines and its code. A bad stub's code is `failure`; returns the run status
    // after the handler.
    [[nodiscard]] virtual RunError HandlerFound(const SinkHandler& handler, RunError failure) = 0;
    // After a record's handlers.
    virtual void RecordListed() = 0;
    // After the last record: the closing banner.
    virtual void WalkEnded() = 0;
};

}  // namespace redere6
