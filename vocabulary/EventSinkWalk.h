#pragma once

#include <cstdint>

#include "formdata/FormState.h"
#include "target/model/Offsets.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"
#include "vocabulary/EventSinkVisitor.h"
#include "vocabulary/ExternalEvents.h"

namespace redere6 {

// Where the event-sink records of a form object are and what the walk knows of its objects.
struct SinkWalkPlace {
    const TargetView& File;
    std::uint32_t ImageBase = 0;
    FileOffset ObjectInfo;          // the form object's ObjectInfo
    const ExternalEvents& Library;  // the event names of library controls
};

// Walks the event-sink table of a form object: finds each record's object in the control table
// (adding a WithEvents entry for an object that the form owns but that is not among its controls),
// reads its class GUID and hands every used handler slot to the visitor. Reads at most as many
// records as the form's control records count. Returns the lister's error that stopped the walk,
// or the run status that the visitor returned.
[[nodiscard]] RunError WalkEventSinks(const SinkWalkPlace& place, FormState& state, EventSinkVisitor& visitor);

}  // namespace redere6
