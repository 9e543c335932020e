#pragma once

#include <cstdint>

#include "formdata/PropertyRecord.h"
#include "target/model/Cursor.h"

namespace redere6 {

struct FormState;

// The embedded object's bytes of an OLE control, when its stream holds any.
struct ObjectData {
    bool Present = false;
    FileOffset Data;         // the first byte of the object
    std::uint32_t Size = 0;  // checked to lie inside the control's block
};

// Reads the object data of an OLE control with the cursor at the byte after its id. Data follows
// only when the control has a Class, the id is not the last property of its block, and the object
// is embedded or linked to a whole document (SourceItem empty): then a word c and a dword d, and
// c + d bytes of the object. The cursor ends after what was read. False when the object's bytes
// run past the control's block or the file; nothing is copied before that is known.
[[nodiscard]] bool ReadOleObjectData(Cursor& at, const FormState& state, const PropertyRecord& record,
                                     ObjectData& data);

}  // namespace redere6
