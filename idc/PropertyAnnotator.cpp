/*
 * Writes the IDC items for one decoded property of a form, control or menu. AnnotateProperty finds
 * the id's row in the kind's table by binary search and works out the value's size from the row's
 * shape. It then hands the value to an ItemWriter, which builds every name from a lead set by the
 * table's naming policy and the owner. The id byte's signature item comes first, then the value
 * items the row's shape selects. No state is kept between properties.
 */
#include "idc/PropertyAnnotator.h"

#include <algorithm>
#include <string>

#include "idc/IdcText.h"
#include "idc/ItemLines.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

// Picture data is laid out as arrays of this many bytes.
constexpr std::uint64_t kPictureGroup = 8;
// A Position value of 16 bytes holds four double words; any other size is read as four words.
constexpr std::uint64_t kLongPositionSize = 16;

// Writes the items of one property with the names of its owner.
class ItemWriter {
public:
    ItemWriter(const ScriptLines& lines, const AnnotationTable& table, const ItemOwner& owner)
        : lines_(lines), formKind_(table.Policy == NamePolicy::FormKind) {
        // The lead starts every name: FormKind gives "Form1", ControlKind gives "Form1_Text1(" and
        // Menu gives the control name and "(". For the bracketed policies the suffix closes the
        // bracket.
        switch (table.Policy) {
            case NamePolicy::FormKind: lead_ = owner.FormName; break;
            case NamePolicy::ControlKind:
                lead_ = std::string(owner.FormName) + "_" + std::string(owner.ControlName) + "(";
                break;
            case NamePolicy::Menu: lead_ = std::string(owner.ControlName) + "("; break;
        }
        // A form kind never takes an index, since its lead has no bracket to hold it.
        if (!formKind_ && owner.ArrayIndex) lead_ += std::to_string(*owner.ArrayIndex);
    }

    void Signature(std::uint64_t at, std::uint8_t id) const {
        UndefineItem(lines_, at);
        ArrayItem(lines_, at, "1");
        // Example: id 5 names the byte "Form1_PropertySig_5" for a form kind, and
        // "Form1_Text1(2)_PropertySig_5" for control-array member 2.
        Name(at, std::string(formKind_ ? "_PropertySig_" : ")_PropertySig_") + std::to_string(id));
    }

    void Plain(std::uint64_t at, std::uint64_t size, std::string_view suffix) const {
        UndefineItem(lines_, at);
        ArrayItem(lines_, at, " 0x" + Hex(size));
        Name(at, suffix);
    }

    void Text(std::uint64_t at, std::uint64_t size, const AnnotationRow& row, std::string_view text) const {
        UndefineItem(lines_, at);
        ArrayItem(lines_, at, "2");
        // The row needs at least two names: the first names the two-byte length word at the value,
        // the second the text behind it.
        Name(at, row.Names[0]);
        Plain(at + 2, size, row.Names[1]);
        CommentItem(lines_, at + 2, text);
    }

    // Four words at the value, or four double words: behind a control's marker word, at a form
    // kind's value itself.
    void Position(std::uint64_t at, std::uint64_t size, const AnnotationRow& row) const {
        const bool dwords = size == kLongPositionSize;
        // For a control with 16 bytes at 0x200, the four double words lie at 0x202, 0x206, 0x20A
        // and 0x20E; words start at 0x200 itself and step by 2.
        const std::uint64_t first = dwords && !formKind_ ? at + 2 : at;
        const std::uint64_t step = dwords ? 4 : 2;
        // One item is made per name of the row, so the row's names set how many fields there are.
        for (std::size_t k = 0; k < row.Names.size(); ++k) {
            const std::uint64_t a = first + step * k;
            UndefineItem(lines_, a);
            TypeItem(lines_, dwords ? "Dword" : "Word", a);
            ArrayItem(lines_, a, " 0x01");
            Name(a, row.Names[k]);
        }
    }

    // The block in groups of eight bytes, then the remainder as one array, empty or not.
    void Picture(std::uint64_t at, std::uint64_t size, std::string_view suffix) const {
        // Rounds the size down to a multiple of 8: 29 bytes give 24 grouped bytes and a 5-byte
        // remainder at at + 24.
        const std::uint64_t grouped = size / kPictureGroup * kPictureGroup;
        Name(at, suffix);
        const std::string loop = "    for ( MemAddress = " + ScriptAddress(at) + "; MemAddress < " +
                                 ScriptAddress(at + grouped) + "; MemAddress = MemAddress + 8)";
        // The same loop header is written twice: the first pass undefines each group, the second
        // makes each an eight-byte array.
        for (std::string_view body : {"        MakeUnkn(MemAddress,0);", "        MakeArray(MemAddress,0x8);"}) {
            lines_.Line(loop);
            lines_.Line("    {");
            lines_.Line(body);
            lines_.Line("    }");
        }
        lines_.Line("    MakeUnkn(" + ScriptAddress(at + grouped) + ", 0);");
        ArrayItem(lines_, at + grouped, " 0x" + Hex(size - grouped));
    }

private:
    void Name(std::uint64_t at, std::string_view suffix) const {
        NameItem(lines_, at, "", lead_ + std::string(suffix));
    }

    const ScriptLines& lines_;
    bool formKind_;
    std::string lead_;
};

// Binary search by Id, so the rows must be sorted by ascending id. A missing id gives null; among
// equal ids the first is found.
const AnnotationRow* FindRow(const AnnotationTable& table, std::uint8_t id) {
    const auto row = std::lower_bound(table.Rows.begin(), table.Rows.end(), id,
                                      [](const AnnotationRow& r, std::uint8_t wanted) { return r.Id < wanted; });
    return row != table.Rows.end() && row->Id == id ? &*row : nullptr;
}

}  // namespace

std::uint64_t AnnotateProperty(const ScriptLines& lines, const AnnotationTable& table, const ItemOwner& owner,
                               const AnnotatedValue& value) {
    const AnnotationRow* row = FindRow(table, value.Id);
    std::uint64_t size = value.Size;
    // Example: a narrow text of 5 characters counts 6 bytes with its 0 byte, and a wide one counts
    // 10.
    if (row != nullptr && row->Shape == ValueShape::NarrowText) size = value.Size + 1;
    if (row != nullptr && row->Shape == ValueShape::WideText) size = value.Size * 2;
    // Without a script, the size stays as the reader gave it; the same holds below for an id the
    // kind never annotates.
    if (!lines.Written()) return value.Size;
    if (std::ranges::find(table.Unannotated, value.Id) != table.Unannotated.end()) return value.Size;

    const ItemWriter items(lines, table, owner);
    // The id byte lies just before the value, so it is named at Address - 1, even for an id
    // without a row.
    items.Signature(value.Address - 1, value.Id);
    if (row == nullptr) return size;
    switch (row->Shape) {
        case ValueShape::Plain: items.Plain(value.Address, size, row->Names[0]); break;
        case ValueShape::NarrowText:
        case ValueShape::WideText: items.Text(value.Address, size, *row, value.Text); break;
        case ValueShape::Position: items.Position(value.Address, size, *row); break;
        case ValueShape::Picture: items.Picture(value.Address, size, row->Names[0]); break;
    }
    return size;
}

}  // namespace redere6
