/*
 * Turns a control's or form's property record into finished property lines and appends them in the
 * order its kind writes them. Format finds the kind's line table and the row of one property id,
 * renders each slot the row fills according to its ValueForm, and stores indent, prefix and value
 * in that kind's slot vector. Write later walks the table's Order steps, appending single lines
 * and the Font and DataFormat blocks, and noting the list position at a Place step.
 * KeepArrayIndex, MoveTextToCompanion and KeepNoneIcon change the record after the stream is read
 * and refill only the affected slot. The free functions at the end reach the records through the
 * run's OutputContext.
 */
#include "sourcefiles/PropertyLines.h"

#include <algorithm>
#include <cmath>

#include "platform/store/FileStore.h"
#include "sourcefiles/PropertyLineTables.h"
#include "sourcefiles/PropertyValueTexts.h"
#include "target/model/NumberText.h"
#include "target/output/OutputContext.h"

namespace redere6 {

namespace {

// A field read as an unsigned 32-bit value at or above 2^31 becomes signed by subtracting 2^32;
// for example, 4294967056 becomes -240.
constexpr double kTwoTo31 = 2147483648.0;
constexpr double kTwoTo32 = 4294967296.0;

// Pads on the right with blanks; a name longer than width is kept whole, so its "=" follows it
// directly.
std::string Padded(std::string_view name, std::size_t width) {
    std::string text(name);
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Depths 0 and 1 get no indent, and a negative depth is treated as 0; each level beyond 1 adds
// IndentStep blanks, so depth 3 with a step of 4 gives 8 blanks.
std::string Indent(const LineTable& table, int depth) {
    return std::string(static_cast<std::size_t>(std::max(depth - 1, 0) * table.IndentStep), ' ');
}

// For example, a Standard "Caption" gives 4 blanks, then "Caption" followed by 9 blanks, then "="
// and the separator; an Exact name is returned unchanged as the whole prefix.
std::string PrefixOf(const LineTable& table, const SlotFill& fill) {
    switch (fill.Start) {
        case Prefix::Standard: return "    " + Padded(fill.Name, 16) + "=" + std::string(table.Separator);
        case Prefix::FontPart: return "       " + Padded(fill.Name, 17) + "=" + std::string(table.Separator);
        case Prefix::Exact: break;
    }
    return std::string(fill.Name);
}

// The field is read as an integer; MinusOne passes only on exactly -1, while NotZero passes on any
// nonzero value, including -1.
bool Passes(const SlotFill& fill, const PropertyRecord& record) {
    const int value = record.Integer(fill.Field);
    return fill.Check == Test::MinusOne ? value == -1 : value != 0;
}

// The reference to the companion-file entry of the field's value; nothing when it has none.
std::optional<std::string> EntryText(const SlotFill& fill, const PropertyRecord& record) {
    // An empty entry string means the value has no companion entry, so the slot gets no line.
    const std::string& entry = record.Entry(fill.Field);
    if (entry.empty()) return std::nullopt;
    return entry;
}

constexpr double kTwipsPerPixel = 15;

// Pixels that a control's border takes from its size, both sides together: two each side for a
// 3D border, one for a flat one, none without a border.
double BorderPixels(const PropertyRecord& record) {
    if (record.Integer("BorderStyle") == 0) return 0;
    return record.Integer("Appearance") != 0 ? 4 : 2;
}

// A control's height or width inside its border, in whole pixels; none when the border takes it all.
double InnerTwips(const PropertyRecord& record, std::string_view size) {
    // Rounds to whole pixels before taking off the border, so the result is always a multiple of
    // 15; for example, a Height of 1215 is 81 pixels, less 4 for a 3D border is 77, which gives
    // 1155 twips.
    const double pixels = std::round(record.Number(size) / kTwipsPerPixel) - BorderPixels(record);
    return std::max(pixels, 0.0) * kTwipsPerPixel;
}

// A size in twips as ScaleHeight or ScaleWidth: in a user scale, by the twips per unit the form
// data keeps for it.
std::string ScaleSizeText(const PropertyRecord& record, double twips, bool height) {
    // The kept twips per unit is used only for ScaleMode 0 with a nonzero per-unit value and a
    // finite quotient (3000 twips at 30 per unit gives 100); any other case goes through ScaleText
    // by mode.
    const double perUnit = record.Number(height ? "TwipsPerUnitY" : "TwipsPerUnitX");
    const int mode = record.Integer("ScaleMode");
    if (mode == 0 && perUnit != 0 && std::isfinite(twips / perUnit)) return ScaleUnitsText(twips / perUnit);
    return ScaleText(twips, mode, height);
}

// The ScaleHeight or ScaleWidth of the size inside the border.
std::string InnerScaleText(const PropertyRecord& record, bool height) {
    return ScaleSizeText(record, InnerTwips(record, height ? "Height" : "Width"), height);
}

// An end point of a Line, kept in twips, in the unit of its container's scale: a user scale's
// origin plus the twips by its twips per unit.
std::string ContainerUnitsText(const PropertyRecord& record, std::string_view field, bool down) {
    const double twips = record.Number(field);
    const int mode = record.Integer("ContainerScaleMode");
    // Mode 1 writes the twips exactly as read, without the signed wrap below.
    if (mode == 1) return DecimalOf(twips);
    // Outside its container a point lies at negative twips.
    const double signedTwips = twips >= kTwoTo31 ? twips - kTwoTo32 : twips;
    // Other modes divide by the mode's fixed factor; mode 0 replaces that with the origin plus
    // twips per unit, so a ContainerScaleLeft of 10 with 600 twips at 60 per unit gives 20.
    double units = signedTwips / TwipsPerScaleUnit(mode, down);
    if (mode == 0) {
        const double perUnit = record.Number(down ? "ContainerTwipsPerUnitY" : "ContainerTwipsPerUnitX");
        units = record.Number(down ? "ContainerScaleTop" : "ContainerScaleLeft") + signedTwips / perUnit;
    }
    // A non-finite result, such as from a zero twips-per-unit, falls back to the raw twips.
    return std::isfinite(units) ? ScaleUnitsText(units) : DecimalOf(twips);
}

// The value text of one slot; nothing when the slot gets no line.
std::optional<std::string> ValueText(const SlotFill& fill, const PropertyRecord& record) {
    // Every listed form returns here; nullopt comes only from Entry or Icon without an entry, or
    // from a Form value outside the enumeration.
    switch (fill.Form) {
        case ValueForm::Quoted:
            // A Quoted field that has a companion entry writes the entry's reference instead of
            // its text.
            if (const std::string& entry = record.Entry(fill.Field); !entry.empty()) return entry;
            return QuotedText(record.Text(fill.Field));
        // The text is wrapped in quotes without doubling again, because the reader already doubled
        // its quotes.
        case ValueForm::QuotedAsRead: return '"' + record.Text(fill.Field) + '"';
        case ValueForm::Bare: return record.Text(fill.Field);
        case ValueForm::Whole: return DecimalOf(record.Integer(fill.Field));
        case ValueForm::Number: return DecimalOf(record.Number(fill.Field));
        case ValueForm::SignedNumber: {
            const double value = record.Number(fill.Field);
            return DecimalOf(value >= kTwoTo31 ? value - kTwoTo32 : value);
        }
        case ValueForm::FormColour: return FormColourText(record.Number(fill.Field));
        case ValueForm::ControlColour: return ControlColourText(record.Number(fill.Field));
        case ValueForm::Constant: return std::string(fill.Texts[0]);
        case ValueForm::Choice: return std::string(fill.Texts[Passes(fill, record) ? 0 : 1]);
        // These two forms need the row to supply Enum, which is used here without a check.
        case ValueForm::Enumeration: return std::string(fill.Enum->TextOf(record.Integer(fill.Field)));
        case ValueForm::NumberedEnum: {
            const int value = record.Integer(fill.Field);
            // The number is followed directly by Enum's text, with no separator added here.
            return DecimalOf(value) + std::string(fill.Enum->TextOf(value));
        }
        case ValueForm::Entry: return EntryText(fill, record);
        case ValueForm::Icon:
            // The default icon's text is written as itself rather than through an entry.
            if (record.Text(fill.Field) == kDefaultIcon) return std::string(kDefaultIcon);
            return EntryText(fill, record);
        case ValueForm::ScaleHeight: return ScaleSizeText(record, record.Number("Height"), true);
        case ValueForm::ScaleWidth: return ScaleSizeText(record, record.Number("Width"), false);
        case ValueForm::InnerScaleHeight: return InnerScaleText(record, true);
        case ValueForm::InnerScaleWidth: return InnerScaleText(record, false);
        case ValueForm::ContainerX: return ContainerUnitsText(record, fill.Field, false);
        case ValueForm::ContainerY: return ContainerUnitsText(record, fill.Field, true);
    }
    return std::nullopt;
}

// Links a control kind to its line kind and to the function that builds its table; both LineKindOf
// and LineTableOf search this array.
struct ControlLineEntry {
    ControlKind Kind;
    LineKind Lines;
    const LineTable& (*Table)();
};

// One entry per intrinsic control kind.
constexpr ControlLineEntry kControlLines[] = {
    {ControlKind::Label, LineKind::Label, LabelLineTable},
    {ControlKind::Menu, LineKind::Menu, MenuLineTable},
    {ControlKind::PictureBox, LineKind::PictureBox, PictureBoxLineTable},
    {ControlKind::TextBox, LineKind::TextBox, TextBoxLineTable},
    {ControlKind::Frame, LineKind::Frame, FrameLineTable},
    {ControlKind::CommandButton, LineKind::CommandButton, CommandButtonLineTable},
    {ControlKind::CheckBox, LineKind::CheckBox, CheckBoxLineTable},
    {ControlKind::OptionButton, LineKind::OptionButton, OptionButtonLineTable},
    {ControlKind::ComboBox, LineKind::ComboBox, ComboBoxLineTable},
    {ControlKind::ListBox, LineKind::ListBox, ListBoxLineTable},
    {ControlKind::HScrollBar, LineKind::HScrollBar, HScrollBarLineTable},
    {ControlKind::VScrollBar, LineKind::VScrollBar, VScrollBarLineTable},
    {ControlKind::Timer, LineKind::Timer, TimerLineTable},
    {ControlKind::DriveListBox, LineKind::DriveListBox, DriveListBoxLineTable},
    {ControlKind::DirListBox, LineKind::DirListBox, DirListBoxLineTable},
    {ControlKind::FileListBox, LineKind::FileListBox, FileListBoxLineTable},
    {ControlKind::Shape, LineKind::Shape, ShapeLineTable},
    {ControlKind::Line, LineKind::Line, LineLineTable},
    {ControlKind::Image, LineKind::Image, ImageLineTable},
    {ControlKind::Data, LineKind::Data, DataLineTable},
    {ControlKind::Ole, LineKind::Ole, OleLineTable},
};

// The end test runs on the finished line, including its indent and prefix.
bool Holds(const WriteStep& step, std::string_view line) {
    switch (step.Condition) {
        case When::Always: return true;
        case When::EndsWith: return line.ends_with(step.Text);
        case When::UnlessEndsWith: return !line.ends_with(step.Text);
    }
    return false;
}

}  // namespace

// Records each slot once, at its first fill across all rows, so a slot shared by several rows has
// one index.
LineTable::LineTable(std::string_view kind, std::string_view separator, int indentStep, std::vector<LineRow> rows,
                     std::vector<WriteStep> order)
    : Kind(kind), Separator(separator), IndentStep(indentStep), Rows(std::move(rows)), Order(std::move(order)) {
    for (const LineRow& row : Rows)
        for (const SlotFill& fill : row.Fills)
            if (SlotIndex(fill.Slot) < 0) Slots.push_back(fill.Slot);
}

// A linear search; an unknown slot gives -1.
int LineTable::SlotIndex(std::string_view slot) const {
    const auto found = std::find(Slots.begin(), Slots.end(), slot);
    return found == Slots.end() ? -1 : static_cast<int>(found - Slots.begin());
}

// When ids repeat, the first matching row wins.
const LineRow* LineTable::RowOf(int id) const {
    for (const LineRow& row : Rows)
        if (row.Id == id) return &row;
    return nullptr;
}

std::optional<LineKind> LineKindOf(FormKind kind) {
    switch (kind) {
        case FormKind::Form: return LineKind::Form;
        case FormKind::MdiForm: return LineKind::MdiForm;
        case FormKind::UserControl: return LineKind::UserControl;
        case FormKind::PropertyPage: return LineKind::PropertyPage;
        case FormKind::UserDocument: return LineKind::UserDocument;
        // A designer has no line kind and falls through to none.
        case FormKind::Designer: break;
    }
    return std::nullopt;
}

std::optional<LineKind> LineKindOf(ControlKind kind) {
    for (const ControlLineEntry& entry : kControlLines)
        if (entry.Kind == kind) return entry.Lines;
    return std::nullopt;
}

// Form kinds map through the switch and control kinds through kControlLines; a kind found in
// neither gets the Label's table.
const LineTable& LineTableOf(LineKind kind) {
    switch (kind) {
        case LineKind::Form: return FormLineTable();
        case LineKind::MdiForm: return MdiFormLineTable();
        case LineKind::UserControl: return UserControlLineTable();
        case LineKind::PropertyPage: return PropertyPageLineTable();
        case LineKind::UserDocument: return UserDocumentLineTable();
        default: break;
    }
    for (const ControlLineEntry& entry : kControlLines)
        if (entry.Lines == kind) return entry.Table();
    return LabelLineTable();
}

std::vector<std::string>& PropertyLineRecords::SlotsOf(LineKind kind) {
    // slots_ is indexed by the enum value; resizing on every call lets the first use create empty
    // slots while keeping any text already filled.
    std::vector<std::string>& slots = slots_[static_cast<std::size_t>(kind)];
    slots.resize(LineTableOf(kind).Slots.size());
    return slots;
}

void PropertyLineRecords::Clear(LineKind kind) {
    for (std::string& slot : SlotsOf(kind)) slot.clear();
}

void PropertyLineRecords::Format(LineKind kind, int id, const PropertyRecord& record, int depth) {
    const LineTable& table = LineTableOf(kind);
    const LineRow* row = table.RowOf(id);
    // Returns before SlotsOf is called, so an id with no row leaves every slot untouched.
    if (!row) return;
    std::vector<std::string>& slots = SlotsOf(kind);
    for (const SlotFill& fill : row->Fills) {
        // SlotIndex cannot be -1 here, because the constructor registered every slot that a row
        // fills.
        std::string& slot = slots[static_cast<std::size_t>(table.SlotIndex(fill.Slot))];
        const std::optional<std::string> value = ValueText(fill, record);
        // A value with no text clears the slot rather than keeping an older line, so Write skips
        // it.
        slot = value ? Indent(table, depth) + PrefixOf(table, fill) + OneLine(*value) : std::string();
    }
}

std::string PropertyLineRecords::Slot(LineKind kind, std::string_view slot) const {
    const std::vector<std::string>& slots = slots_[static_cast<std::size_t>(kind)];
    const int index = LineTableOf(kind).SlotIndex(slot);
    // Does not resize: before a kind is first formatted or cleared, its vector is empty and every
    // slot reads as "".
    return index < 0 || static_cast<std::size_t>(index) >= slots.size() ? std::string()
                                                                        : slots[static_cast<std::size_t>(index)];
}

std::optional<std::size_t> PropertyLineRecords::Write(LineKind kind, int depth, OutputList& list,
                                                      std::vector<std::string> references) const {
    const LineTable& table = LineTableOf(kind);
    const std::string indent = Indent(table, depth);
    // A line that names an entry held for it is structure: the entry and its reference go together.
    auto namesEntry = [&](const std::string& line) {
        const auto named = std::find_if(references.begin(), references.end(), [&](const std::string& reference) {
            return line.find(reference) != std::string::npos;
        });
        if (named == references.end()) return false;
        references.erase(named);
        return true;
    };
    std::vector<std::string> block;
    std::optional<std::size_t> place;
    for (const WriteStep& step : table.Order) {
        switch (step.Kind) {
            case Block::Line:
                // Empty slots are skipped before the step's condition is tested.
                if (std::string line = Slot(kind, step.Slot); !line.empty() && Holds(step, line)) {
                    if (namesEntry(line))
                        list.AddStructure(std::move(line));
                    else
                        list.Add(std::move(line));
                }
                break;
            case Block::Font:
                // Each block is added whole or not at all.
                if (Slot(kind, kFontSlots[0]).empty()) break;
                // Font lines already carry their indent from Format, so only the Begin and End
                // lines get it here.
                block = {indent + "    BeginProperty Font"};
                for (const std::string_view slot : kFontSlots)
                    if (std::string line = Slot(kind, slot); !line.empty()) block.push_back(std::move(line));
                block.push_back(indent + "    EndProperty");
                list.AddBlock(block);
                break;
            case Block::DataFormat:
                // The block depends on DataFormat.Format, not on DataFormat.Type.
                if (Slot(kind, "DataFormat.Format").empty()) break;
                // The IDE makes the block's object from the class named here, as it writes it.
                block = {indent + "    BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} "};
                for (const std::string_view slot : kDataFormatSlots)
                    if (std::string line = Slot(kind, slot); !line.empty()) block.push_back(indent + line);
                block.push_back(indent + "    EndProperty");
                list.AddBlock(block);
                break;
            // Records the count of lines so far, so a line inserted later lands after everything
            // appended before this step; if several Place steps exist, the last one wins.
            case Block::Place: place = list.Count(); break;
        }
    }
    return place;
}

std::string ArrayIndexLine(int depth, int index) {
    // Builds the Standard prefix layout by hand with the Label table's indent step and separator,
    // since the kind has no table row for Index.
    const LineTable& table = LineTableOf(LineKind::Label);
    return Indent(table, depth) + "    " + Padded("Index", 16) + "=" + std::string(table.Separator) +
           std::to_string(index);
}

namespace {

// Fills the slot again from the record, by the row that fills it.
void Refill(OutputContext& ctx, LineKind kind, std::string_view slot, const PropertyRecord& record, int depth) {
    // Formats the whole first row that fills the slot, so any other slots in that row are filled
    // again too.
    for (const LineRow& row : LineTableOf(kind).Rows)
        for (const SlotFill& fill : row.Fills)
            if (fill.Slot == slot) return ctx.PropertyLines.Format(kind, row.Id, record, depth);
}

}  // namespace

void KeepArrayIndex(OutputContext& ctx, LineKind kind, const PropertyRecord& record, int depth) {
    constexpr std::string_view kIndex = "Index";
    // Acts only when the layout has an Index field holding a non-negative value; an Index line
    // that the stream already filled is kept.
    if (record.Layout().Find(kIndex) < 0 || record.Number(kIndex) < 0) return;
    if (!ctx.PropertyLines.Slot(kind, kIndex).empty()) return;
    Refill(ctx, kind, kIndex, record, depth);
}

void MoveTextToCompanion(OutputContext& ctx, LineKind kind, PropertyRecord& record, int depth) {
    constexpr std::string_view kText = "Text";
    // Only a multi-line TextBox whose Text slot is filled is moved; once the entry is set, the
    // refill renders the slot again from the record.
    if (kind != LineKind::TextBox || record.Integer("MultiLine") == 0) return;
    if (ctx.PropertyLines.Slot(kind, kText).empty()) return;
    record.SetEntry(kText, ctx.Companions.Add(CompanionTextEntry(record.Text(kText))));
    Refill(ctx, kind, kText, record, depth);
}

void KeepNoneIcon(OutputContext& ctx, LineKind kind, PropertyRecord& record, int depth) {
    constexpr std::string_view kIcon = "Icon";
    if (kind != LineKind::Form && kind != LineKind::MdiForm) return;
    // Skips the form when its Icon already has an entry or holds the default icon.
    if (!record.Entry(kIcon).empty() || record.Text(kIcon) == kDefaultIcon) return;
    record.SetEntry(kIcon, ctx.Companions.AddInPlace(EmptyPictureEntry()));
    Refill(ctx, kind, kIcon, record, depth);
}

void ClearLines(OutputContext& ctx, LineKind kind) { ctx.PropertyLines.Clear(kind); }

void FormatLine(OutputContext& ctx, LineKind kind, int id, const PropertyRecord& record, int depth) {
    ctx.PropertyLines.Format(kind, id, record, depth);
}

std::optional<std::size_t> WriteLines(OutputContext& ctx, LineKind kind, int depth) {
    // The companion references are taken from the context and passed by value, so Write uses them
    // up.
    return ctx.PropertyLines.Write(kind, depth, ctx.Out.CurrentSourceList().Lines, ctx.Companions.TakeReferences());
}

std::string ControlContainerLine() {
    const LineTable& table = LineTableOf(LineKind::UserControl);
    // The IDE writes this True with two blanks before its comment, as it writes EditAtDesignTime's.
    return PrefixOf(table, {.Slot = "ControlContainer", .Name = "ControlContainer"}) + std::string(kTrue2);
}

}  // namespace redere6
