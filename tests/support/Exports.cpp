#include "tests/support/Exports.h"

namespace testsupport {

// Each export's code pushes the VB header's address from its third byte on, as the reader
// expects of DllCanUnloadNow.
void WriteExports(BuildContext& ctx) {
    const std::vector<std::string>& names = ctx.spec.exports;
    if (names.empty()) return;
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    const auto count = static_cast<uint32_t>(names.size());
    Label functions = text.NewLabel(), nameTable = text.NewLabel(), ordinals = text.NewLabel(),
          dllName = text.NewLabel();
    std::vector<Label> stubs, nameTexts;
    for (size_t i = 0; i < names.size(); ++i) {
        stubs.push_back(text.NewLabel());
        nameTexts.push_back(text.NewLabel());
    }

    out.AlignTo(4);
    const uint32_t start = text.Offset();
    ctx.layout.exportDirectory = start;
    out.U32(0);
    out.U32(ctx.spec.timeDateStamp);
    out.U32(0);  // version
    text.Rva(dllName);
    out.U32(1);  // ordinal base
    out.U32(count);
    out.U32(count);
    text.Rva(functions);
    text.Rva(nameTable);
    text.Rva(ordinals);
    text.Bind(functions);
    for (Label stub : stubs) text.Rva(stub);
    text.Bind(nameTable);
    for (Label name : nameTexts) text.Rva(name);
    text.Bind(ordinals);
    for (uint32_t i = 0; i < count; ++i) out.U16(static_cast<uint16_t>(i));
    text.Bind(dllName);
    out.AnsiZ(ctx.spec.exportDllName);
    for (size_t i = 0; i < names.size(); ++i) {
        text.Bind(nameTexts[i]);
        out.AnsiZ(names[i]);
    }
    ctx.exportDirectorySize = text.Offset() - start;

    out.AlignTo(4);
    for (Label stub : stubs) {
        text.Bind(stub);
        out.U8(0x58);  // pop eax
        out.U8(0x68);  // push offset VBHeader
        text.Address(ctx.vbHeader);
        out.U8(0x50);  // push eax
        out.U8(0xE9);  // jmp into the run time
        text.Rel32(ctx.RuntimeThunk("ThunRTMain"));
        out.AlignTo(4);
    }
}

}  // namespace testsupport
