/*
 * Reads a property stream: one-byte ids in non-decreasing order, each followed by a value decoded
 * by its row's encoding, ended by id 255 and a signature byte. ReadControlStream resets the
 * control kind's record, seeds its index and name, and hands over to ReadPropertyStream. For each
 * id, ReadPropertyStream decodes the value, using dedicated readers for pictures and OLE object
 * data. It stores the value into the record and the shared FormState, runs the row's hook and
 * reports the property to the sink. Decode and store failures return the rules' codes, and any
 * error from the sink is passed through.
 */
#include "formdata/PropertyStreamReader.h"

#include "formdata/OleObjectData.h"
#include "formdata/PictureKinds.h"
#include "formdata/PictureReader.h"

namespace redere6 {

namespace {

constexpr std::uint8_t kEndCode = 255;
// The largest value a 16-bit Integer field holds.
constexpr double kMaxInteger = 32767;

// True is stored as -1 and False as 0, as the record's Integer fields keep them.
double Flag(bool set) { return set ? -1 : 0; }

// Stores a number into a field; a 16-bit field refuses a value it cannot hold.
bool StoreNumber(PropertyRecord& record, std::string_view field, double value) {
    // Find is used so a missing field skips the check, but SetNumber then asserts through Slot.
    // Only values above the limit are refused: a Word of 40000 fails for an Integer field and is
    // stored as it is for a Double field.
    const int slot = record.Layout().Find(field);
    if (slot >= 0 && record.Layout().Fields[static_cast<std::size_t>(slot)].Type == FieldType::Integer &&
        value > kMaxInteger)
        return false;
    record.SetNumber(field, value);
    return true;
}

// The bounds come in the order Left, Top, Width, Height.
void StoreBounds(PropertyRecord& record, const EncodedValue& value) {
    record.SetNumber("Left", value.Bounds[0]);
    record.SetNumber("Top", value.Bounds[1]);
    record.SetNumber("Width", value.Bounds[2]);
    record.SetNumber("Height", value.Bounds[3]);
}

// The font comes from FormState, where ReadEncodedValue leaves the last font block it decoded.
void StoreFont(PropertyRecord& record, const FontBlock& font) {
    record.SetText("FontName", font.Name);
    record.SetNumber("FontItalic", font.Italic);
    record.SetNumber("FontStrikethrough", font.Strikethrough);
    record.SetNumber("FontCharset", font.Charset);
    record.SetNumber("FontUnderline", font.Underline);
    record.SetNumber("FontSize", font.Size);
    record.SetNumber("FontBold", font.Bold);
}

void StoreDataFormat(PropertyRecord& record, const DataFormatBlock& format) {
    record.SetText("DataFormatFormat", format.Format);
    record.SetNumber("DataFormatType", format.Type);
    record.SetNumber("DataFormatSubFormatType", format.SubFormatType);
    record.SetNumber("DataFormatHaveTrueFalseNull", Flag(format.HaveTrueFalseNull != 0));
    record.SetNumber("DataFormatLCID", format.Lcid);
    record.SetNumber("DataFormatFirstDayOfWeek", format.FirstDayOfWeek);
    record.SetNumber("DataFormatFirstWeekOfYear", format.FirstWeekOfYear);
}

// The picture property a picture row reads: the kind's own row, else one that takes every picture.
PictureProperty PicturePropertyOf(const StreamPlace& place, const PropertyRow& row) {
    const PictureProperty* known =
        place.FormLevel ? FindPictureProperty(place.Form, row.Id) : FindPictureProperty(place.Control, row.Id);
    if (known != nullptr) return *known;
    // The fallback allows a default icon only when the row's encoding is FormIcon, so a FormIcon
    // id with no table row can still be read as the mark.
    return PictureProperty{row.Id, row.Field, "PICTURE", kEveryPicture, row.Enc == Encoding::FormIcon};
}

// Where a value's bytes lie in the target.
struct ValueBytes {
    FileOffset Start;
    // The size is the difference of two offsets, from the byte after the id to the end of the
    // value.
    std::uint64_t Size = 0;
};

// Stores a value read by its row; false when a number does not fit its field. `entry` is where
// the value's bytes lie in the target, from the byte after its id.
bool StoreValue(const PropertyRow& row, const EncodedValue& value, FormState& state, StreamPlace& place,
                FormDataSink& sink, const ValueBytes& entry) {
    PropertyRecord& record = place.Record;
    switch (row.Enc) {
        case Encoding::Byte:
        case Encoding::Word:
        case Encoding::SignedWord:
        case Encoding::DWord:
        case Encoding::SingleBits:
        case Encoding::TruthByte:
            // A numeric row with no field reads its value and then drops it.
            if (!row.Field.empty()) return StoreNumber(record, row.Field, value.Number);
            return true;
        // The row's FlagValue is stored, not value.Number, so the id's presence alone sets the
        // field.
        case Encoding::Flag: record.SetNumber(row.Field, row.FlagValue); return true;
        case Encoding::Index:
            // This marks the last control in state.Controls as part of an array, so it needs at
            // least one entry there.
            state.Controls.back().IsIndexed = true;
            return StoreNumber(record, row.Field, value.Number);
        case Encoding::Text:
        case Encoding::CharText:
        case Encoding::WideText: record.SetText(row.Field, value.Text); return true;
        case Encoding::List:
            record.SetText(row.Field, value.Text);
            // The list keeps its text plus a companion entry covering its bytes after the id.
            record.SetEntry(row.Field, sink.CompanionEntryRead(place, entry.Start, entry.Size));
            return true;
        case Encoding::FormPosition: StoreBounds(record, value); return true;
        case Encoding::ControlPosition:
            // ReadControlStream copies this into state.LongPositions for the kind once the stream
            // ends.
            place.LongPositions = value.LongPositions;
            StoreBounds(record, value);
            return true;
        case Encoding::ScaleBlock:
            record.SetNumber("ScaleMode", value.ScaleMode);
            record.SetNumber("AutoRedraw", Flag(value.AutoRedraw));
            record.SetNumber("FontTransparent", Flag(value.FontTransparent));
            record.SetNumber("ScaleLeft", value.ScaleLeft);
            record.SetNumber("ScaleTop", value.ScaleTop);
            record.SetNumber("TwipsPerUnitX", value.TwipsPerUnitX);
            record.SetNumber("TwipsPerUnitY", value.TwipsPerUnitY);
            // The scale is kept per nesting depth so that a child at depth d can read it from
            // depth d - 1. Depths outside 0 to kMaxDepth are not kept.
            if (place.Depth >= 0 && place.Depth <= FormState::kMaxDepth)
                state.Scales[static_cast<std::size_t>(place.Depth)] = {value.ScaleMode, value.ScaleLeft, value.ScaleTop,
                                                                       value.TwipsPerUnitX, value.TwipsPerUnitY};
            return true;
        case Encoding::Font: StoreFont(record, state.Font); return true;
        case Encoding::DataFormat:
            StoreDataFormat(record, state.DataFormat);
            state.DataFormatRead = true;
            return true;
        case Encoding::Picture:
        case Encoding::FormIcon: {
            record.SetText(row.Field, std::string(PictureText(value.Picture)));
            const PictureProperty property = PicturePropertyOf(place, row);
            // If the sink refuses the picture, the whole read fails.
            if (!sink.PictureRead(place, property, value.Picture)) return false;
            // The default icon is a mark, not a picture: it has no entry.
            if (!value.Picture.DefaultIcon)
                record.SetEntry(row.Field, sink.CompanionEntryRead(place, entry.Start, entry.Size));
            return true;
        }
        case Encoding::OleObjectData:
            record.SetText(row.Field, value.Object.Present ? sink.ObjectDataRead(place, value.Object) : std::string());
            // The IDE keeps the value as the target holds it, its lengths and the object.
            if (value.Object.Present)
                record.SetEntry(row.Field, sink.CompanionEntryRead(place, entry.Start, entry.Size));
            return true;
    }
    return true;
}

// NoValueWhileDropdownList does nothing here, because StandsWithoutValue has already acted on it
// before any value was read.
void RunHook(const PropertyRow& row, FormState& state) {
    switch (row.Hook) {
        case RowHook::None: break;
        case RowHook::Stream63Seen: state.FormProperty63Seen = true; break;
        case RowHook::MenuIndentNext: state.MenuIndentNext = true; break;
        case RowHook::NoValueWhileDropdownList: break;
    }
}

constexpr int kDropdownList = 2;

// Only rows with this hook reach the Style lookup, so kinds without a Style field never ask for
// it.
bool StandsWithoutValue(const PropertyRow& row, const PropertyRecord& record) {
    return row.Hook == RowHook::NoValueWhileDropdownList && record.Integer("Style") == kDropdownList;
}

// A kind whose end points its container's scale governs (the Line) keeps that scale in its record.
void KeepContainerScale(PropertyRecord& record, const FormState& state, int depth) {
    // The Line at depth 2 takes Scales[1], the scale of its container at depth 1. Kinds without
    // the fields, or depths outside 2 to kMaxDepth, keep the defaults from Reset.
    if (record.Layout().Find("ContainerScaleMode") < 0 || depth < 2 || depth > FormState::kMaxDepth) return;
    const ContainerScale& scale = state.Scales[static_cast<std::size_t>(depth - 1)];
    record.SetNumber("ContainerScaleMode", scale.Mode);
    record.SetNumber("ContainerScaleLeft", scale.Left);
    record.SetNumber("ContainerScaleTop", scale.Top);
    record.SetNumber("ContainerTwipsPerUnitX", scale.TwipsPerUnitX);
    record.SetNumber("ContainerTwipsPerUnitY", scale.TwipsPerUnitY);
}

bool IsPicture(Encoding encoding) { return encoding == Encoding::Picture || encoding == Encoding::FormIcon; }

bool HasTextValue(Encoding encoding) {
    return encoding == Encoding::Text || encoding == Encoding::CharText || encoding == Encoding::WideText;
}

}  // namespace

RunError ReadPropertyStream(Cursor& at, const StreamRules& rules, FormState& state, StreamPlace& place,
                            FormDataSink& sink) {
    for (;;) {
        // With YieldBeforeEachId the reader yields before every id, the end code included. Without
        // it, it yields after each property is handled.
        if (rules.YieldBeforeEachId)
            if (const RunError yielded = sink.Yield(); yielded != RunError::None) return yielded;
        const std::uint8_t id = at.ReadByte();
        // The reader's own failure code is returned rather than the result of Finish.
        if (at.Finish(rules.ReadFailure) != RunError::None) return rules.ReadFailure;
        // Both offsets point to the first value byte, after the id, and each entry's range starts
        // there.
        state.PropertyOffset = at.Offset();
        place.PropertyOffset = at.Offset();
        // An equal id passes, so a repeated id is accepted. After 12, id 9 fails but 12 again
        // passes. Id 255 is the highest, so it always passes.
        if (id < state.LastPropertyOpcode) return rules.OrderError;
        state.LastPropertyOpcode = id;
        if (id == kEndCode) break;
        const PropertyRow* row = FindRow(rules.Rows, id);
        if (row == nullptr) return rules.OrderError;
        // The Text of a dropdown-list ComboBox has no value bytes, so the cursor stays on the next
        // id.
        if (StandsWithoutValue(*row, place.Record)) {
            // Nothing to show or write: the IDE keeps no Text line for a dropdown list.
            if (!rules.YieldBeforeEachId)
                if (const RunError yielded = sink.Yield(); yielded != RunError::None) return yielded;
            continue;
        }
        EncodedValue value;
        if (IsPicture(row->Enc)) {
            const FileOffset start = at.Offset();
            if (ReadPictureValue(at, PicturePropertyOf(place, *row), rules.ReadFailure, value.Picture) !=
                RunError::None)
                return rules.ReadFailure;
            value.Size = at.Offset() - start;
        } else if (row->Enc == Encoding::OleObjectData) {
            const FileOffset start = at.Offset();
            if (!ReadOleObjectData(at, state, place.Record, value.Object)) return rules.ReadFailure;
            value.Size = at.Offset() - start;
        } else {
            const bool read = ReadEncodedValue(at, row->Enc, value, state.Font, state.DataFormat, state.CodePage);
            if (at.Finish(rules.ReadFailure) != RunError::None || !read) return rules.ReadFailure;
        }
        state.LastReadValue = value.Number;
        // The entry covers the value from the byte after its id up to where the cursor now stands.
        const ValueBytes entry{place.PropertyOffset, at.Offset() - place.PropertyOffset};
        if (!StoreValue(*row, value, state, place, sink, entry)) return rules.ReadFailure;
        RunHook(*row, state);
        // Only text encodings pass their text to the sink; every other encoding passes an empty
        // view.
        const PropertyItem item{
            id, value.Size, HasTextValue(row->Enc) ? std::string_view(value.Text) : std::string_view(), row->ShownKind};
        if (const RunError shown = sink.PropertyRead(place, item); shown != RunError::None) return shown;
        if (!rules.YieldBeforeEachId)
            if (const RunError yielded = sink.Yield(); yielded != RunError::None) return yielded;
    }
    // The sink is told the stream has ended before the signature byte is read, so it is told even
    // when that read fails.
    sink.StreamEnded(place);
    const std::uint8_t signature = at.ReadByte();
    if (at.Finish(rules.ReadFailure) != RunError::None) return rules.ReadFailure;
    // The signature becomes the high byte above 255, so a signature of 3 gives 3 * 256 + 255 =
    // 1023.
    state.LastReadValue = signature * 256.0 + kEndCode;
    state.BlockMarkerPresent = true;
    state.BlockMarkerLength = 1;
    return RunError::None;
}

RunError ReadControlStream(Cursor& at, const ControlKindInfo& kind, std::string_view name, int depth, FormState& state,
                           FormDataSink& sink) {
    const auto kindByte = static_cast<std::size_t>(kind.Kind);
    PropertyRecord& record = state.RecordOf(kind.Kind);
    // Reset comes first so the container scale and the header index overwrite the defaults rather
    // than being wiped by them.
    record.Reset();
    KeepContainerScale(record, state, depth);
    // A control stream yields after each property, not before each id.
    const StreamRules rules{kind.Rows, RunErrorOf(kind.OrderError()), RunErrorOf(kind.Code(kRunTimeFailureReason)),
                            false};
    // Clearing this lets the control's first id start a new ordering, instead of being compared
    // with the previous control's last id.
    state.LastPropertyOpcode = 0;
    state.MenuIndentNext = false;
    if (state.HeaderIndexPending) {
        state.HeaderIndexPending = false;
        // The pending index is used once and stored before the stream, so an Index id read later
        // replaces it. A value above 32767 fails the read.
        if (!StoreNumber(record, "Index", state.ControlArrayIndex)) return rules.ReadFailure;
    }
    record.SetText("Name", std::string(name));
    StreamPlace place = state.ControlPlace(kind.Kind, name, depth);
    // If the sink fails on the name, the stream is not read, but the long-position flag below is
    // still saved.
    const RunError named = sink.NameShown(place);
    RunError read = named;
    if (named == RunError::None) read = ReadPropertyStream(at, rules, state, place, sink);
    // This is saved whether or not the read succeeded.
    state.LongPositions[kindByte] = place.LongPositions;
    return read;
}

}  // namespace redere6
