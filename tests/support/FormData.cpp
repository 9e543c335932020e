/*
 * Lays out each form's data block and the GUI table that points to those blocks. A block is a
 * fixed header whose size fields are patched once the body is known, followed by the name, the
 * kind byte and the property stream. Both writers rebuild the block through BlockOf, and FormGuid
 * depends only on the index and the name, so the size a table entry records matches the block
 * WriteFormData writes.
 */
#include "tests/support/FormData.h"

#include <string>

#include "tests/support/Guid.h"

namespace testsupport {
namespace {

constexpr uint8_t kEndOfStream = 0xFF;
constexpr uint8_t kEndOfForm = 0x04;  // with the 0xFF before it, the marker 0x04FF
constexpr uint8_t kCaptionProperty = 1;
constexpr uint32_t kFormSizeOffset = 89;
constexpr uint32_t kDesignerEndOffset = 93;

std::vector<uint8_t> DefaultBody(const FormSpec& form) {
    // A given stream wins for every kind but Designer. A Designer body is a zero word and its
    // library name, and the end-of-form bytes close every default body.
    if (form.stream && form.kind != formkind::Designer) return FormStreamBytes(*form.stream);
    ByteBuffer body;
    if (form.kind == formkind::Designer) {
        body.U16(0);
        body.AnsiZ(form.designerLibrary);
    } else if (form.caption) {
        body.U8(kCaptionProperty);
        body.U16(static_cast<uint16_t>(form.caption->size()));
        body.AnsiZ(*form.caption);
    }
    body.U8(kEndOfStream);
    body.U8(kEndOfForm);
    return body.Take();
}

std::vector<uint8_t> BlockOf(const BuildContext& ctx, size_t index) {
    const FormSpec& form = ctx.spec.guiForms[index];
    return FormDataBlock(form, FormGuid(form, index));
}

}  // namespace

Guid FormGuid(const FormSpec& form, size_t index) {
    return DeterministicGuid("form:" + std::to_string(index) + ":" + form.name);
}

std::vector<uint8_t> FormDataBlock(const FormSpec& form, const Guid& formGuid) {
    ByteBuffer out;
    out.Append(std::vector<uint8_t>{0xFF, 0xCC, 0x31, 0x00});
    out.U8(0);
    out.Append(formGuid);
    out.Append(DeterministicGuid("formtype:" + form.name));
    out.Append(form.classGuid);
    // Pads the header up to the size field's offset, whatever the bytes before it add up to.
    out.Zeros(kFormSizeOffset - out.Size());
    out.U32(0);  // the block's size
    out.U32(0);  // the distance from offset 92 to the end-of-form marker
    out.U8(0);
    out.U16(static_cast<uint16_t>(form.name.size()));
    out.AnsiZ(form.name);
    out.U8(form.kind);
    out.Append(form.body ? *form.body : DefaultBody(form));

    const auto size = static_cast<uint32_t>(out.Size());
    out.PatchU32(kFormSizeOffset, size);
    // Assumes the block ends with the two marker bytes: a 150-byte block stores 150 at 89 and 56
    // at 93, and 92 + 56 = 148 is where its last two bytes begin.
    out.PatchU32(kDesignerEndOffset, size - 2 - 92);
    return out.Take();
}

void WriteFormData(BuildContext& ctx, size_t index) {
    ctx.text.Bind(ctx.formData[index]);
    ctx.text.Out().Append(BlockOf(ctx, index));
    // The size recorded for the block leaves this padding out.
    ctx.text.Out().AlignTo(4);
}

// Each entry: its size, the form's GUID, the size of the form data at +64 and its address at
// +72. The VB header follows the last entry, which ends the table.
void WriteGuiTable(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(ctx.guiTable);
    for (size_t i = 0; i < ctx.spec.guiForms.size(); ++i) {
        const FormSpec& form = ctx.spec.guiForms[i];
        out.U32(kGuiTableEntrySize);
        out.Append(FormGuid(form, i));
        out.Zeros(44);
        // Rebuilding the block here gives the same bytes WriteFormData appends, since the block
        // depends only on the spec and the form's index.
        out.U32(static_cast<uint32_t>(BlockOf(ctx, i).size()));
        out.U32(0);
        text.Address(ctx.formData[i]);
        out.U32(0x4C);
    }
}

}  // namespace testsupport
