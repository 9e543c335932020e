/*
 * Writes a form's or control's property values as Object Details lines, driven by the kind's
 * display table. ShowProperty is called for each property read from a stream, and
 * ShowAllProperties once for the Verbose listing. Both go through Show, which picks the case rows
 * for the id with CaseOf, renders each through AddRowLines, then adds the offset line and spills a
 * long list. Sign-fixing rows write back into the shared PropertyRecord, so any later row or later
 * call that reads Left, Top or the fixed field sees the signed value.
 */
#include "target/output/PropertyDisplay.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "formdata/FormKindTable.h"
#include "formdata/SingleFromBits.h"
#include "platform/store/FileStore.h"
#include "target/model/HexText.h"
#include "target/model/NumberText.h"
#include "target/output/DataFormatLines.h"
#include "target/output/DisplayRows.h"
#include "target/output/Report.h"

namespace redere6 {

namespace {

// Control error codes take this as their last two digits: a control kind value of 4 gives (4 + 1)
// x 1000 + 89 = 5089.
constexpr int kBadDisplayReason = 89;
constexpr std::uint8_t kNameId = 255;
constexpr double kTwoTo31 = 2147483648.0;
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoTo15 = 32768.0;
constexpr double kTwoTo16 = 65536.0;

// Returns null when the kind has no display table, a case that Show and ShowAllProperties each
// handle on their own.
const KindDisplay* DisplayOf(const StreamPlace& place) {
    return place.FormLevel ? FormKindDisplay(place.Form) : ControlKindDisplay(place.Control);
}

RunError NoDisplayCase(const StreamPlace& place) {
    if (place.FormLevel) return RunError::BadFormDisplayData;
    return RunErrorOf((static_cast<int>(place.Control) + 1) * 1000 + kBadDisplayReason);
}

// The run of rows that shows the id for the kind text; empty when the kind cannot show it.
std::span<const DisplayRow> CaseOf(const KindDisplay& display, std::uint8_t id, std::uint8_t shownKind) {
    const std::span<const DisplayRow> rows = display.Rows;
    // A row serves when its id matches and it either takes any kind or shares a kind bit with the
    // shown kind.
    const auto serves = [&](const DisplayRow& row) {
        return row.Id == id && (row.ShownKinds == kAnyShownKind || (row.ShownKinds & shownKind) != 0);
    };
    const auto first = std::find_if(rows.begin(), rows.end(), serves);
    if (first == rows.end()) return {};
    // The case is the unbroken run from the first serving row for as long as the id and ShownKinds
    // stay the same, so a row with the same id placed elsewhere in the table is not reached.
    const auto end = std::find_if(
        first, rows.end(), [&](const DisplayRow& row) { return row.Id != id || row.ShownKinds != first->ShownKinds; });
    return {first, end};
}

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

// System colours are kept as negative numbers by some kinds; their hex is the two's complement.
std::string ColourText(double value) { return NumberToHex32(value < 0 ? value + kTwoTo32 : value); }

std::string LowByteText(double value) {
    // Negative values wrap into 0..255: -1 gives an fmod of -1, plus 256 is 255; 300.7 truncates
    // to 300 and gives 44.
    double low = std::fmod(std::trunc(value), 256.0);
    if (low < 0) low += 256.0;
    return DecimalOf(low);
}

// The 32 bits a field holds as an unsigned number.
std::uint32_t BitsOf(double value) {
    // -1 becomes 4294967295; the final test turns NaN or infinity, whose fmod is NaN, into 0.
    double bits = std::fmod(std::trunc(value), kTwoTo32);
    if (bits < 0) bits += kTwoTo32;
    return bits >= 0 && bits < kTwoTo32 ? static_cast<std::uint32_t>(bits) : 0;
}

// Only values strictly above `above` move: with the 16-bit pair, 40000 becomes 40000 - 65536 =
// -25536.
void FixSigns(PropertyRecord& record, double above, double span) {
    for (std::string_view field : {std::string_view("Left"), std::string_view("Top")}) {
        const double value = record.Number(field);
        if (value > above) record.SetNumber(field, value - span);
    }
}

// One line per name or item, each ended by a carriage return in the field.
void AddEndedLines(OutputList& out, const std::string& label, const std::string& items) {
    // Only text closed by a carriage return makes a line; anything after the last one, or a field
    // with none, adds nothing.
    std::size_t start = 0;
    for (std::size_t end = items.find('\r'); end != std::string::npos; end = items.find('\r', start)) {
        out.Add(label + OneLine(std::string_view(items).substr(start, end - start)));
        start = end + 1;
    }
}

void AddPageLines(OutputList& out, const std::string& label, const std::string& pages) {
    if (pages.empty())
        out.Add(label + "(None)");
    else
        AddEndedLines(out, label, pages);
}

void AddRowLines(OutputList& out, const DisplayRow& row, StreamPlace& place, std::string_view shownKind) {
    PropertyRecord& record = place.Record;
    const std::string label(row.Label);
    switch (row.Form) {
        case DisplayForm::Name:
            // The kind text follows the name in brackets, as in Name: Form1 (SDI).
            out.Add(label + OneLine(record.Text(row.Field)) + " (" + std::string(shownKind) + ")");
            break;
        case DisplayForm::Text: out.Add(label + OneLine(record.Text(row.Field))); break;
        case DisplayForm::TextWhenSet:
            if (!record.Text(row.Field).empty()) out.Add(label + OneLine(record.Text(row.Field)));
            break;
        case DisplayForm::Number: out.Add(label + DecimalOf(record.Number(row.Field))); break;
        case DisplayForm::Colour: out.Add(label + ColourText(record.Number(row.Field))); break;
        case DisplayForm::TrueIfNotZero: out.Add(label + TrueFalse(record.Number(row.Field) != 0)); break;
        // Only exactly -1 reads True; 1 reads False.
        case DisplayForm::TrueIfMinusOne: out.Add(label + TrueFalse(record.Number(row.Field) == -1)); break;
        // An Enumerated row must carry its Texts table, which is read here.
        case DisplayForm::Enumerated: out.Add(label + std::string(row.Texts->TextOf(record.Number(row.Field)))); break;
        case DisplayForm::Index: {
            const double index = record.Number(row.Field);
            // A negative index, meaning the control is outside a control array, leaves the label
            // on its own, as Index: with nothing after it.
            out.Add(index < 0 ? label : label + DecimalOf(index));
            break;
        }
        case DisplayForm::LowByte: out.Add(label + LowByteText(record.Number(row.Field))); break;
        case DisplayForm::SingleBits:
            out.Add(label + DecimalOf(SingleFromBits(BitsOf(record.Number(row.Field)))));
            break;
        case DisplayForm::PageList: AddPageLines(out, label, record.Text(row.Field)); break;
        case DisplayForm::ItemList: AddEndedLines(out, label, record.Text(row.Field)); break;
        case DisplayForm::DataFormat:
            // The row's label is not used; DataFormatLines supplies every line.
            for (std::string& line : DataFormatLines(place.DataFormat)) out.Add(std::move(line));
            break;
        // The fix rows add no line; they rewrite the record so that the rows after them show
        // signed positions.
        case DisplayForm::FixFormSigns: FixSigns(record, kTwoTo31, kTwoTo32); break;
        case DisplayForm::FixControlSigns:
            // LongPositions chooses the 32-bit range; otherwise values above 32768 are folded by
            // 65536.
            if (place.LongPositions)
                FixSigns(record, kTwoTo31, kTwoTo32);
            else
                FixSigns(record, kTwoTo15, kTwoTo16);
            break;
        case DisplayForm::FixSign:
            if (const double value = record.Number(row.Field); value > kTwoTo31)
                record.SetNumber(row.Field, value - kTwoTo32);
            break;
    }
}

bool FixesSigns(const DisplayRow& row) {
    return row.Form == DisplayForm::FixFormSigns || row.Form == DisplayForm::FixControlSigns ||
           row.Form == DisplayForm::FixSign;
}

RunError Show(OutputContext& ctx, StreamPlace& place, std::uint8_t id, std::string_view shownKind, bool withLines) {
    // Without lines, only the case's sign-fixing rows run, and an id with no case is not an error.
    if (!withLines) {
        // The rebuilt file takes the signed position whether or not its lines are shown now.
        if (const KindDisplay* display = DisplayOf(place))
            for (const DisplayRow& row : CaseOf(*display, id, ShownKindBit(shownKind)))
                if (FixesSigns(row)) AddRowLines(ctx.Out.ObjectDetails, row, place, shownKind);
    } else {
        const KindDisplay* display = DisplayOf(place);
        const std::span<const DisplayRow> rows =
            display != nullptr ? CaseOf(*display, id, ShownKindBit(shownKind)) : std::span<const DisplayRow>();
        // With no table, only id 255 adds a line, read straight from the Name field, and no id is
        // an error.
        if (display == nullptr) {
            // A kind without a display table shows its Name line only.
            if (id == kNameId) ctx.Out.ObjectDetails.Add("Name: " + OneLine(place.Record.Text("Name")));
        } else if (rows.empty()) {
            // Returns before the offset line and the spill, so the failed id leaves nothing in the
            // list.
            return NoDisplayCase(place);
        }
        for (const DisplayRow& row : rows) AddRowLines(ctx.Out.ObjectDetails, row, place, shownKind);
        ctx.Out.ObjectDetails.SelectLast();
    }
    // Both paths reach this, so the offset line appears even when the rows were not shown.
    AddOffsetLine(ctx, place.PropertyOffset.Value());
    SpillObjectDetails(ctx);
    return RunError::None;
}

}  // namespace

RunError ShowProperty(OutputContext& ctx, StreamPlace& place, std::uint8_t id, std::string_view shownKind) {
    // A quiet id returns before Show, so it adds neither a sign fix nor an offset line.
    if (const KindDisplay* display = DisplayOf(place))
        if (std::ranges::find(display->QuietIds, id) != display->QuietIds.end()) return RunError::None;
    // In Verbose mode the lines are left to ShowAllProperties at the end, so here only signs and
    // offsets are handled.
    return Show(ctx, place, id, shownKind, !ctx.Options().Verbose);
}

std::string_view NameKindText(const StreamPlace& place) {
    if (!place.FormLevel) return {};
    // A form kind with no FormKindOf entry gives "", as every control does.
    const FormKindInfo* kind = FormKindOf(static_cast<std::uint8_t>(place.Form));
    return kind ? kind->ShownText : std::string_view();
}

RunError ShowAllProperties(OutputContext& ctx, StreamPlace& place) {
    const KindDisplay* display = DisplayOf(place);
    if (display == nullptr) return RunError::None;
    RunError first = RunError::None;
    const std::string_view nameKindText = NameKindText(place);
    for (const std::uint8_t id : display->ListingOrder) {
        const bool withKindText =
            std::ranges::find(display->ListingKindTextIds, id) != display->ListingKindTextIds.end();
        // The Name id takes the form kind text, ids listed in ListingKindTextIds take the table's
        // ListingKindText, and all other ids get "".
        const std::string_view kindText = id == kNameId ? nameKindText : withKindText ? display->ListingKindText : "";
        const RunError shown = Show(ctx, place, id, kindText, true);
        // Later errors are dropped and the loop goes on, so every listed id is still shown.
        if (first == RunError::None) first = shown;
    }
    return first;
}

}  // namespace redere6
