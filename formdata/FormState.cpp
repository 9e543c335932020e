/*
 * Holds the reading state for one form object: a property record for every control kind in the
 * kind table, reset between form objects, and the stream place a control's properties are read
 * into, built from the state's shared offset, data format and font.
 */
#include "formdata/FormState.h"

#include "formdata/ControlKindTable.h"
#include "formdata/RecordFields.h"

namespace redere6 {

namespace {

// The record of a kind whose reader comes later: its Name only.
constexpr RecordField kNameOnlyFields[] = {{"Name", FieldType::Text, 0, ""}};
const RecordLayout kNameOnly{"Control", kNameOnlyFields};

}  // namespace

FormState::FormState() : FormRecord(FormRecordFields()) {
    // A kind whose table entry has no record layout still gets a record, holding only Name.
    for (const ControlKindInfo& kind : ControlKinds())
        ControlRecords.emplace(kind.Kind, PropertyRecord(kind.Record ? *kind.Record : kNameOnly));
}

void FormState::ResetRecords() {
    FormRecord.Reset();
    for (auto& [kind, record] : ControlRecords) record.Reset();
    DataFormat = DataFormatBlock{};
}

// The kind's byte indexes LongPositions, whose 256 entries cover every possible value.
StreamPlace FormState::ControlPlace(ControlKind kind, std::string_view name, int depth) {
    return StreamPlace{false,      Kind,  kind,           RecordOf(kind),
                       name,       depth, PropertyOffset, LongPositions[static_cast<std::uint8_t>(kind)],
                       DataFormat, Font};
}

}  // namespace redere6
