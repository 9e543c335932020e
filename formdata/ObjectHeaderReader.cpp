/*
 * Opens each form object. It clears the control table to one entry for the form, reads the form
 * header, fills that entry and the form record, and reports the form's start and shown name to the
 * sink. It then reads the form's own property stream with its kind's rows, or for a designer names
 * its library and checks its end marker, setting PropertyOffset, LastReadValue and the block
 * marker fields the way a stream's end does.
 */
#include "formdata/ObjectHeaderReader.h"

#include <array>

#include "formdata/FormKindTable.h"
#include "formdata/PropertyStreamReader.h"
#include "target/model/HexText.h"
#include "target/model/Layouts.h"

namespace redere6 {

namespace {

constexpr std::uint64_t kClassGuid = 37;
constexpr std::uint64_t kDesignerEnd = 93;
constexpr std::uint64_t kDesignerEndBase = 92;
constexpr std::uint16_t kEndOfForm = 0x04FF;

// Uses its own cursor, so the caller's cursor keeps its position.
std::string ClassGuidAt(const TargetView& file, FileOffset at) {
    Cursor guid(file, at);
    std::string text = GuidText(guid.ReadGuid());
    guid.Forgive();
    return text;
}

// A designer's data is not read: its library is named, and the word at offset 92 + D of the form
// data, D standing at offset 93, must be the end-of-form marker.
RunError SkipDesignerObject(Cursor& at, FileOffset block, FormState& state, FormDataSink& sink) {
    // The cursor stands at the header's body; the word there is dropped, and a failed read of it
    // or of the library name ends with FormReadFailure before the sink is told.
    at.ReadWord();
    state.PropertyOffset = at.Offset();
    const std::string library = at.ReadName();
    if (at.Finish(RunError::FormReadFailure) != RunError::None) return RunError::FormReadFailure;
    sink.DesignerLibrary(library, state.PropertyOffset);
    at.Seek(block + kDesignerEnd);
    const std::uint32_t distance = at.ReadDWord();
    // Example: a dword of 500 at block + 93 puts the end word at block + 592, which must read
    // 0x04FF; PropertyOffset then becomes block + 593.
    at.Seek(block + kDesignerEndBase + distance);
    const std::uint16_t end = at.ReadWord();
    if (at.Finish(RunError::FormReadFailure) != RunError::None || end != kEndOfForm) return RunError::FormReadFailure;
    state.LastReadValue = end;
    // The walk names the marker as one that ends a property stream: its 255, then the 4 behind it.
    state.PropertyOffset = block + kDesignerEndBase + distance + 1;
    state.BlockMarkerPresent = true;
    state.BlockMarkerLength = 1;
    return RunError::None;
}

}  // namespace

RunError ReadObjectHeader(Cursor& at, FileOffset block, FormState& state, FormDataSink& sink) {
    state.LastPropertyOpcode = 0;
    // Each form object starts with a single entry, the form's, and a default scale at level 1, so
    // nothing carries over from the object before.
    state.Controls.assign(1, ControlEntry{});
    state.Scales[1] = ContainerScale{};
    FormHeader header;
    const RunError read = ReadFormHeader(at.View(), block, header);
    state.CurrentFormName = header.Name;
    state.FormName = header.Name;
    state.Body = header.Body;
    at.Seek(header.Body);
    // Names and body are stored before this check, so even a header outside the file leaves them
    // set. Any other header error goes on and ends as UnknownFormType once FormBegun has been
    // reported.
    if (read == RunError::InternalFileError) return read;

    const std::uint8_t kindByte = static_cast<std::uint8_t>(header.Kind);
    const FormKindInfo* kind = read == RunError::None ? FormKindOf(kindByte) : nullptr;
    state.Kind = header.Kind;
    ControlEntry& form = state.Controls.front();
    form.Name = header.Name;
    form.ClassGuid = ClassGuidAt(at.View(), block + kClassGuid);
    form.KindCode = kindByte;
    state.FormRecord.SetText("Name", header.Name);
    state.PropertyOffset = block + FormDataLayout::NameLength;

    FormBegin begin{block.Position1(),   header.Name, header.Kind, form.ClassGuid, block + FormDataLayout::NameLength,
                    header.DesignerClass};
    sink.FormBegun(begin);
    if (kind == nullptr) return RunError::UnknownFormType;
    form.KindText = kind->KindText;

    // Where a control's place passes its kind's LongPositions entry, the form passes false; its
    // depth is 1.
    StreamPlace place{
        true,  kind->Kind,       ControlKind::Label, state.FormRecord, header.Name, 1, state.PropertyOffset,
        false, state.DataFormat, state.Font};
    if (const RunError named = sink.NameShown(place); named != RunError::None) return named;
    // A designer stops after NameShown; every other kind reads its stream with the rows from its
    // kind entry.
    if (kind->Kind == FormKind::Designer) return SkipDesignerObject(at, block, state, sink);
    const StreamRules rules{kind->Rows, RunError::BadFormData, RunError::FormReadFailure, true};
    return ReadPropertyStream(at, rules, state, place, sink);
}

}  // namespace redere6
