/*
 * Writes into the code section the names, 28-byte call records and call stubs of declared DLL
 * routines, first those in the target's external list and then each object's own, followed by the
 * table listing every external entry. Both functions bind labels the context already holds
 * (externalData, externalTable, per-object records and stubs), so other structures can refer to
 * them before they are written.
 */
#include "tests/support/Declares.h"

#include <map>
#include <optional>

namespace testsupport {
namespace {

constexpr uint32_t kDeclareKind = 7;

class DeclareWriter {
public:
    explicit DeclareWriter(BuildContext& ctx) : ctx_(ctx), text_(ctx.text), out_(ctx.text.Out()) {}

    // Library and routine names, each after its length with the terminator, then the
    // 28-byte record and the stub that calls DllFunctionCall with it.
    void Write(const DeclareSpec& declare, Label record, Label stub) {
        Label library = LibraryName(declare.library);
        std::optional<Label> routine;
        if (declare.routine) routine = CountedName(*declare.routine);
        // The stub below reads the dword 8 bytes into this 12-byte block.
        Label slot = text_.ReserveData(12);  // where the run time keeps the resolved address

        text_.Bind(record);
        text_.Address(library);
        if (routine)
            text_.Address(*routine);
        else
            out_.U32(0);
        out_.U32(0);
        out_.U32(0x40000);
        text_.Address(slot);
        // Five dwords and these eight bytes make up the 28-byte record.
        out_.Zeros(8);

        text_.Bind(stub);
        out_.U8(0xA1);  // mov eax, [resolved address]
        text_.Address(slot, 8);
        out_.U8(0x0B);  // or eax, eax
        out_.U8(0xC0);
        // When the stored address is zero, jz skips the two-byte jmp eax and falls through to the
        // call that resolves it.
        out_.U8(0x74);  // jz +2
        out_.U8(0x02);
        out_.U8(0xFF);  // jmp eax
        out_.U8(0xE0);
        out_.U8(0x68);  // push offset record
        text_.Address(record);
        out_.U8(0xB8);  // mov eax, DllFunctionCall
        text_.Address(ctx_.RuntimeThunk("DllFunctionCall"));
        out_.U8(0xFF);  // call eax
        out_.U8(0xD0);
        // Jumps to whatever eax holds after DllFunctionCall returns.
        out_.U8(0xFF);  // jmp eax
        out_.U8(0xE0);
        out_.AlignTo(4);
    }

private:
    Label CountedName(const std::string& name) {
        // The count includes the terminator, so "kernel32" is preceded by 9; the returned label
        // points at the text, not the count.
        out_.U32(static_cast<uint32_t>(name.size() + 1));
        Label label = text_.Here();
        out_.AnsiZ(name);
        out_.AlignTo(4);
        return label;
    }

    // Declares of one library share its name.
    Label LibraryName(const std::string& name) {
        auto found = libraries_.find(name);
        // Lookup is by exact, case-sensitive string, so names differing only in case get separate
        // copies.
        if (found != libraries_.end()) return found->second;
        Label label = CountedName(name);
        libraries_.emplace(name, label);
        return label;
    }

    BuildContext& ctx_;
    CodeSection& text_;
    ByteBuffer& out_;
    std::map<std::string, Label> libraries_;
};

}  // namespace

void WriteDeclares(BuildContext& ctx) {
    ctx.text.Out().AlignTo(4);
    DeclareWriter writer(ctx);
    for (size_t i = 0; i < ctx.spec.externals.size(); ++i) {
        const ExternalSpec& external = ctx.spec.externals[i];
        // Externals of any other kind get an 8-byte entry instead: the zero block's address and a
        // zero dword.
        if (external.kind == kDeclareKind) {
            writer.Write(external.declare, ctx.externalData[i], ctx.text.NewLabel());
        } else {
            ctx.text.Bind(ctx.externalData[i]);
            ctx.text.Address(ctx.zeroBlock);
            ctx.text.Out().U32(0);
        }
    }
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) {
        const ObjectLabels& labels = ctx.objects[i];
        for (size_t j = 0; j < ctx.spec.objects[i].declares.size(); ++j)
            writer.Write(ctx.spec.objects[i].declares[j], labels.declareRecords[j], labels.declareStubs[j]);
    }
}

void WriteExternalTable(BuildContext& ctx) {
    ctx.text.Out().AlignTo(4);
    ctx.text.Bind(ctx.externalTable);
    for (size_t i = 0; i < ctx.externalData.size(); ++i) {
        const bool listed = i < ctx.spec.externals.size();
        // Entries past the end of spec.externals are written with the declare kind.
        ctx.text.Out().U32(listed ? ctx.spec.externals[i].kind : kDeclareKind);
        ctx.text.Address(ctx.externalData[i]);
    }
}

}  // namespace testsupport
