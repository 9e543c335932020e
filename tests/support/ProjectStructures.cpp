#include "tests/support/ProjectStructures.h"

#include "tests/support/Guid.h"

namespace testsupport {
namespace {

void FixedText(ByteBuffer& out, std::string_view text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void AlignFrom(ByteBuffer& out, size_t start, size_t alignment) {
    while ((out.Size() - start) % alignment != 0) out.U8(0);
}

}  // namespace

void WriteEntryStub(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    text.Bind(ctx.entry);
    if (ctx.spec.entry == EntryKind::Exe) {
        out.U8(0x68);  // push offset VBHeader
        text.Address(ctx.vbHeader);
        out.U8(0xE8);  // call ThunRTMain
        text.Rel32(ctx.RuntimeThunk("ThunRTMain"));
        out.Zeros(2);  // the COM registration data starts 12 bytes after the entry point
        return;
    }
    out.U8(0x5A);  // pop edx
    out.U8(0x68);  // push offset VBHeader
    text.Address(ctx.vbHeader);
    out.U8(0x68);  // push offset of the instance slot
    text.Address(ctx.threadSpace);
    out.U8(0x52);  // push edx
    out.U8(0xE9);  // jmp UserDllMain
    text.Rel32(ctx.RuntimeThunk("UserDllMain"));
    out.AlignTo(4);
}

// Four offsets from the block's start (registration info, project name, help directory,
// description), the project's GUID and type-library version, then the texts, each padded to
// 8 bytes. VB6 puts the start-up form's data right after the empty help directory.
void WriteComRegistration(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    text.Bind(ctx.comRegistration);
    const size_t start = out.Size();
    out.U32(0);
    out.U32(0x30);
    const size_t helpField = out.Size();
    out.U32(0);
    const size_t descriptionField = out.Size();
    out.U32(0);
    Guid project = DeterministicGuid("project:" + ctx.spec.projectName);
    out.Append(project);
    out.U32(0);  // type-library LCID
    out.U16(0);
    out.U16(1);  // type-library version 1.0
    out.U16(0);
    out.U16(0);
    out.U32(0);
    out.AnsiZ(ctx.spec.projectName);
    AlignFrom(out, start, 8);
    if (!ctx.spec.description.empty()) {
        out.PatchU32(descriptionField, static_cast<uint32_t>(out.Size() - start));
        out.AnsiZ(ctx.spec.description);
        AlignFrom(out, start, 8);
    }
    out.PatchU32(helpField, static_cast<uint32_t>(out.Size() - start));
    out.U32(0);  // the help directory, always empty
}

void WriteVbHeader(BuildContext& ctx) {
    const TargetSpec& spec = ctx.spec;
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(ctx.vbHeader);
    FixedText(out, "VB5!", 4);
    out.U16(0x2636);  // run-time build 9782
    FixedText(out, "*", 14);
    FixedText(out, "~", 14);
    out.U16(0x0A);
    out.U32(spec.vbHeaderLcid);
    out.U32(0);
    if (spec.startup.kind != StartupSpec::Kind::SubMain)
        out.U32(0);
    else if (spec.pcode)
        text.Address(ctx.subMainStub);
    else
        text.Address(ctx.objects[ctx.ObjectIndex(spec.startup.name)].procedures.at(spec.startup.methodIndex));
    text.Address(ctx.projectInfo);
    out.U32(0x30F000);  // intrinsic controls used
    out.U32(0xFFFFFF00);
    out.U32(8);  // thread flags: apartment model
    out.U32(1);  // thread count
    out.U16(static_cast<uint16_t>(spec.guiForms.size()));
    out.U16(static_cast<uint16_t>(spec.components.size()));
    out.U32(0xE9);  // thunk count
    text.Address(ctx.guiTable);
    text.Address(ctx.componentTable);
    text.Address(ctx.comRegistration);

    uint32_t offset = kVbHeaderTextsOffset;
    for (const std::string* s : {&spec.exeName, &spec.title, &spec.helpFile}) {
        out.U32(offset);
        offset += static_cast<uint32_t>(s->size() + 1);
    }
    out.U32(offset);
    out.Zeros(16);
    out.AnsiZ(spec.exeName);
    out.AnsiZ(spec.title);
    out.AnsiZ(spec.helpFile);
    text.Bind(ctx.projectNameText);
    out.AnsiZ(spec.projectName);
    out.AlignTo(4);
}

void WriteProjectInfo(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(ctx.projectInfo);
    out.U32(500);
    text.Address(ctx.objectTable);
    out.U32(0);
    text.Address(ctx.codeStart);
    text.Address(ctx.codeEnd);
    out.U32(0);  // the data section's size, known once it is laid out
    text.Address(ctx.threadSpace);
    text.Address(ctx.RuntimeThunk("__vbaExceptHandler"));
    if (ctx.spec.pcode)
        out.U32(0);
    else
        text.Address(ctx.nativeCode);
    out.Zeros(528);  // the project path, left empty by VB6
    text.Address(ctx.externalTable);
    out.U32(ctx.ExternalCount());
}

void WriteObjectTable(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    const auto count = static_cast<uint16_t>(ctx.spec.objects.size());
    out.AlignTo(4);
    text.Bind(ctx.objectTable);
    out.U32(0);
    text.Address(ctx.execProject);
    text.Address(ctx.projectData);
    out.U32(0xFFFFFFFF);
    out.U32(0);
    text.Address(ctx.projectObject);
    out.Append(DeterministicGuid("objects:" + ctx.spec.projectName));
    out.U16(0x0A);  // compile state
    out.U16(count);
    out.U16(count);
    out.U16(count);
    text.Address(ctx.objectArray);
    out.Zeros(12);
    text.Address(ctx.projectNameText);
    out.U32(0x409);
    out.U32(0);
    out.U32(0);
    out.U32(2);
}

void WriteComponentTable(BuildContext& ctx) {
    constexpr uint32_t kFields = 52;
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(ctx.componentTable);
    for (size_t i = 0; i < ctx.spec.components.size(); ++i) {
        const ComponentSpec& component = ctx.spec.components[i];
        text.Bind(ctx.components[i]);
        const size_t start = out.Size();
        const auto licenseBytes = static_cast<uint32_t>(2 * component.licenseKey.size());
        const uint32_t fileAt = kFields + licenseBytes + 2;
        const auto classAt = static_cast<uint32_t>(fileAt + component.ocxFile.size() + 1);
        const auto furtherAt = static_cast<uint32_t>(classAt + component.className.size() + 1);
        out.U32(0);   // the size, once the entry is written
        out.U32(56);  // as VB6 writes it
        out.Zeros(20);
        out.U32(kFields);
        out.U32(licenseBytes);
        out.U32(0);
        out.U32(component.fileNameOffset.value_or(fileAt));
        out.U32(component.classNameOffset.value_or(classAt));
        out.U32(component.furtherNameOffset.value_or(furtherAt));
        out.WideZ(component.licenseKey);
        out.AnsiZ(component.ocxFile);
        out.AnsiZ(component.className);
        out.AnsiZ(component.furtherName);
        out.AlignTo(4);
        out.PatchU32(start, component.entrySize.value_or(static_cast<uint32_t>(out.Size() - start)));
    }
}

}  // namespace testsupport
