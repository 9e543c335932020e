#include "formdata/OleObjectData.h"

#include "formdata/BlockLength.h"
#include "formdata/FormState.h"

namespace redere6 {

bool ReadOleObjectData(Cursor& at, const FormState& state, const PropertyRecord& record, ObjectData& data) {
    data = ObjectData{};
    // The block's last byte is the 255 that ends the stream.
    const FileOffset blockEnd = state.ControlBlockOffset + (BlockBytes(state.ControlBlockLength) - 1);
    if (at.Offset() >= blockEnd || record.Text("Class").empty()) return true;
    // A linked item (SourceItem set) keeps no object in the form, whether or not a document is named.
    if (!record.Text("SourceItem").empty()) return true;
    const std::uint16_t c = at.ReadWord();
    const std::uint32_t d = at.ReadDWord();
    if (at.Failed()) return false;
    const std::uint64_t size = std::uint64_t{c} + d;
    if (at.Offset() + size > blockEnd || !at.Holds(size)) return false;
    data.Present = true;
    data.Data = at.Offset();
    data.Size = static_cast<std::uint32_t>(size);
    at.Skip(size);
    return true;
}

}  // namespace redere6
