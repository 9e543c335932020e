#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace redere6 {

// The descriptors (file offsets) of the class event procedures of the class being listed; 0 for
// an event the class does not have.
struct ClassEventInfo {
    std::uint64_t InitializeDescriptor = 0;
    std::uint64_t TerminateDescriptor = 0;
    std::uint64_t GetDataMemberDescriptor = 0;
};

// What the procedure passes share while they list one object.
struct ProcedurePassState {
    // 1-based index into the object records of the object being listed; 0 when none matches.
    std::size_t CurrentObjectIndex = 0;
    ClassEventInfo ClassEvents;
    // The property procedures written for the object, as kind and name in lower case
    // ("get tag"): the procedures that share a name take each kind once.
    std::set<std::string> PropertiesWritten;
};

}  // namespace redere6
