/*
 * Writes the import parts of the code section through a BuildContext. WriteImportAddressTable
 * writes one address table per DLL and then the jump thunks, with ThunRTMain's thunk held to the
 * end. WriteImportDirectory writes the descriptors, then the lookup tables, the DLL names and the
 * hint/name entries. The two parts are tied together by the labels in ctx.imports, which one part
 * binds and the other refers to. Both go through Dlls(ctx) in the same order, so entry i of
 * ctx.imports belongs to ctx.importedDlls[i].
 */
#include "tests/support/ImportTable.h"

#include <optional>

namespace testsupport {
namespace {

// These are references into the BuildContext, so a view must not outlive it.
struct DllView {
    const std::string& name;
    const std::vector<ImportedFunction>& functions;
    const ImportLabels& labels;
    uint32_t boundBase;  // where a bound image has the DLL's routines: 16 bytes apart from here
};

// In descriptor order.
std::vector<DllView> Dlls(const BuildContext& ctx) {
    std::vector<DllView> dlls;
    for (size_t i = 0; i < ctx.importedDlls.size(); ++i)
        dlls.push_back({ctx.importedDlls[i].dll, ctx.importedDlls[i].functions, ctx.imports[i],
                        0x77000000u + 0x100000u * static_cast<uint32_t>(i)});
    return dlls;
}

// The entries of a lookup table; an unbound image's address table holds the same.
void WriteThunkData(CodeSection& text, const DllView& dll) {
    for (size_t i = 0; i < dll.functions.size(); ++i) {
        const ImportedFunction& function = dll.functions[i];
        // A routine without a name is imported by ordinal, with the high bit set: ordinal 100
        // becomes 0x80000064.
        if (function.name.empty())
            text.Out().U32(0x80000000u | function.ordinal);
        else
            text.Rva(dll.labels.hintNames[i]);
    }
    text.Out().U32(0);
}

// A bound image's address table: the routines' addresses.
void WriteBoundAddresses(CodeSection& text, const DllView& dll) {
    for (size_t i = 0; i < dll.functions.size(); ++i) text.Out().U32(dll.boundBase + 16u * static_cast<uint32_t>(i));
    text.Out().U32(0);
}

void WriteThunk(CodeSection& text, const DllView& dll, size_t i) {
    text.Bind(dll.labels.thunks[i]);
    text.Out().U8(0xFF);  // jmp dword ptr [slot]
    text.Out().U8(0x25);
    // The operand is the absolute address of slot i, 4 × i bytes into the DLL's address table.
    text.Address(dll.labels.addressTable, static_cast<uint32_t>(4 * i));
}

}  // namespace

void WriteImportAddressTable(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ctx.layout.importAddressTable = text.Offset();
    std::vector<DllView> dlls = Dlls(ctx);
    for (const DllView& dll : dlls) {
        text.Bind(dll.labels.addressTable);
        if (ctx.spec.boundImports)
            WriteBoundAddresses(text, dll);
        else
            WriteThunkData(text, dll);
    }
    text.Out().AlignTo(16);
    // The thunk of ThunRTMain comes last, right before the entry stub that calls it.
    const DllView& runtime = dlls[ctx.runtimeImport];
    std::optional<size_t> mainThunk;
    for (const DllView& dll : dlls)
        for (size_t i = 0; i < dll.functions.size(); ++i) {
            // DLLs are compared by address, so only the runtime DLL's ThunRTMain is held back; if
            // it has none, no thunk is moved to the end.
            if (&dll == &runtime && dll.functions[i].name == "ThunRTMain")
                mainThunk = i;
            else
                WriteThunk(text, dll, i);
        }
    if (mainThunk) WriteThunk(text, runtime, *mainThunk);
}

void WriteImportDirectory(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    ctx.layout.importDirectory = text.Offset();
    std::vector<DllView> dlls = Dlls(ctx);
    for (const DllView& dll : dlls) {
        // Without lookup tables, OriginalFirstThunk is 0, yet the tables are still written below.
        if (ctx.spec.importLookupTables)
            text.Rva(dll.labels.lookupTable);
        else
            out.U32(0);
        out.U32(ctx.spec.boundImports ? 0xFFFFFFFFu : 0);  // TimeDateStamp: -1 once bound
        out.U32(0);                                        // ForwarderChain
        text.Rva(dll.labels.dllName);
        text.Rva(dll.labels.addressTable);
    }
    // A descriptor of 20 zero bytes ends the list.
    out.Zeros(20);
    for (const DllView& dll : dlls) {
        text.Bind(dll.labels.lookupTable);
        if (&dll == &dlls[ctx.runtimeImport]) ctx.layout.runtimeImportLookup = text.OffsetOf(dll.labels.lookupTable);
        WriteThunkData(text, dll);
    }
    for (const DllView& dll : dlls) {
        text.Bind(dll.labels.dllName);
        out.AnsiZ(dll.name);
        // The padding keeps each following name or hint word at an even offset.
        out.AlignTo(2);
    }
    for (const DllView& dll : dlls)
        for (size_t i = 0; i < dll.functions.size(); ++i) {
            if (dll.functions[i].name.empty()) continue;
            text.Bind(dll.labels.hintNames[i]);
            // The hint is taken from the function's ordinal field.
            out.U16(dll.functions[i].ordinal);
            out.AnsiZ(dll.functions[i].name);
            out.AlignTo(2);
        }
}

// There is one 20-byte descriptor per DLL plus the zero one, so 3 DLLs give 80 bytes.
uint32_t ImportDirectorySize(const BuildContext& ctx) { return static_cast<uint32_t>(20 * (ctx.imports.size() + 1)); }

}  // namespace testsupport
