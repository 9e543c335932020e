/*
 * Lays out the per-object structures of a built program in the text section: ObjectInfo records
 * with their optional info, constant pools, method tables, event or sink tables, private
 * descriptors, object descriptors, method name tables, names and procedure bodies. References
 * between structures go through labels, written with Address and placed with Bind.
 * WriteObjectInfos emits all infos, then the pools when they are to lie side by side, then the
 * shared zero block. WriteObjectDescriptors lays out the descriptor array, and WriteProcedures
 * lays out the code between codeStart and codeEnd, followed by the stubs.
 */
#include "tests/support/ObjectStructures.h"

#include <algorithm>
#include <bit>

#include "tests/support/EventStubs.h"

namespace testsupport {
namespace {

constexpr uint16_t kProcedureFrameSize = 8;
constexpr uint8_t kNativeBody[] = {0x55, 0x8B, 0xEC, 0x33, 0xC0, 0x5D, 0xC2, 0x04, 0x00};

// VB6 sizes the constant pool in powers of two, at least 32 entries.
uint16_t ConstantCapacity(uint16_t count) {
    // Counts above 0x8000 are returned unchanged, because their bit_ceil would not fit in
    // uint16_t. E.g. 5 gives 32, 33 gives 64, and 0x8000 stays 0x8000.
    if (count > 0x8000) return count;
    return std::bit_ceil(std::max<uint16_t>(count, 0x20));
}

uint16_t ConstantCount(const ObjectSpec& object) {
    // An explicit constantCount replaces the computed sum, letting a test write a count
    // independent of the entries actually placed in the pool.
    if (object.constantCount) return *object.constantCount;
    // The sum covers the same five groups WriteConstantPool emits, one dword each: declares, extra
    // entries, import calls, procedure stubs and pooled GUID addresses.
    return static_cast<uint16_t>(object.declares.size() + object.extraPoolEntries.size() + object.importCalls.size() +
                                 object.procedureStubs.size() + object.pooledGuids);
}

// The optional info of forms and classes (ObjectInfo +56 to +119). Its +104 points to the
// form's event-sink table or the class's event table, +88 and +92 to a form's control records.
void WriteOptionalInfo(BuildContext& ctx, const ObjectSpec& object, const ObjectLabels& labels) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.U32(1);  // object GUIDs
    text.Address(ctx.zeroBlock);
    out.U32(0);
    text.Address(ctx.zeroBlock);
    out.U32(1);  // default interfaces
    text.Address(ctx.zeroBlock);
    out.U32(0);  // event interfaces
    text.Address(ctx.zeroBlock);
    // Without sinks the control count is 0 and its pointer is the zero block. With sinks the count
    // defaults to the number of sinks unless controlCount overrides it.
    if (object.sinks.empty()) {
        out.U32(0);  // controls
        text.Address(ctx.zeroBlock);
    } else {
        out.U32(object.controlCount.value_or(static_cast<uint32_t>(object.sinks.size())));
        text.Address(labels.controlRecords);
    }
    out.U16(object.eventCount);
    out.U16(static_cast<uint16_t>(object.methods.size()));
    out.U16(0);
    out.U16(0);
    // A fixed sinkTableAddress is written as a raw dword rather than a label address, so a test
    // can point +104 anywhere.
    if (object.sinkTableAddress)
        out.U32(*object.sinkTableAddress);
    else
        text.Address(labels.eventTable);
    text.Address(ctx.projectObject);
    out.U32(0);
    out.U32(0);
}

void WriteConstantPool(BuildContext& ctx, size_t index) {
    const ObjectSpec& object = ctx.spec.objects[index];
    const ObjectLabels& labels = ctx.objects[index];
    ctx.text.Bind(labels.pool);
    for (Label stub : labels.declareStubs) ctx.text.Address(stub);
    for (uint32_t entry : object.extraPoolEntries) ctx.text.Out().U32(entry);
    for (const ImportedRoutine& routine : object.importCalls) ctx.text.Address(ctx.ImportThunk(routine));
    for (Label stub : labels.procedureStubs) ctx.text.Address(stub);
    // Each pooled GUID entry addresses labels.guids plus 16 times its index, e.g. entry 2 points
    // 32 bytes into the GUIDs bound just after the pool.
    for (size_t i = 0; i < object.pooledGuids; ++i) ctx.text.Address(labels.guids, static_cast<uint32_t>(16 * i));
    ctx.text.Bind(labels.guids);
    for (const Guid& guid : object.guids) ctx.text.Out().Append(guid);
}

bool HasMemberRecords(const ObjectSpec& object) {
    return std::any_of(object.methods.begin(), object.methods.end(),
                       [](const MethodSpec& method) { return method.memberKind.has_value(); });
}

// The private descriptor: the ObjectInfo's address at +4, the member records' array at +0x18, then
// the array and a record of 16 bytes per method that has a member kind.
void WritePrivateObject(BuildContext& ctx, const ObjectSpec& object, const ObjectLabels& labels) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    // The array's address lands at +0x18 (4 + 4 + 0x10), and the array itself starts right after
    // that dword.
    const Label array = text.NewLabel();
    std::vector<Label> records;
    text.Bind(labels.privateObject);
    out.U32(0);
    text.Address(labels.info);
    out.Zeros(0x10);
    text.Address(array);
    text.Bind(array);
    // There is one slot per method, so slot k matches method k: methods without a member kind get
    // 0, the others the address of their record.
    for (const MethodSpec& method : object.methods) {
        records.push_back(text.NewLabel());
        if (method.memberKind)
            text.Address(records.back());
        else
            out.U32(0);
    }
    // Records follow the array in method order, each the member kind byte padded with 15 zeros to
    // 16 bytes.
    for (size_t k = 0; k < object.methods.size(); ++k) {
        if (!object.methods[k].memberKind) continue;
        text.Bind(records[k]);
        out.U8(*object.methods[k].memberKind);
        out.Zeros(15);
    }
}

void WriteObjectInfo(BuildContext& ctx, size_t index) {
    const ObjectSpec& object = ctx.spec.objects[index];
    const ObjectLabels& labels = ctx.objects[index];
    const bool optional = ctx.HasOptionalInfo(object);
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();

    out.AlignTo(4);
    text.Bind(labels.info);
    out.U16(1);
    out.U16(static_cast<uint16_t>(index));
    text.Address(ctx.objectTable);
    out.U32(0);
    // The slot at +12 gets the private descriptor when there are member records; otherwise objects
    // with optional info point it at the zero block, and the rest get 0xFFFFFFFF.
    if (HasMemberRecords(object))
        text.Address(labels.privateObject);
    else if (optional)
        text.Address(ctx.zeroBlock);
    else
        out.U32(0xFFFFFFFF);
    out.U32(0xFFFFFFFF);
    out.U32(0);
    text.Address(labels.descriptor);
    text.Address(ctx.projectData);
    // At +32. objectInfoMethodCount lets the written count differ from the number of methods in
    // the method table.
    out.U16(object.objectInfoMethodCount.value_or(static_cast<uint16_t>(object.methods.size())));
    out.U16(0);  // the module pass reads +32 as 32 bits
    text.Address(labels.methodTable);
    // E.g. 3 constants write 3 followed by the capacity 32; the pool address follows at +52.
    const uint16_t constants = ConstantCount(object);
    out.U16(constants);
    out.U16(ConstantCapacity(constants));
    out.U32(0);
    out.U32(0);
    text.Address(labels.pool);
    // The optional info starts right after the pool address, at +56.
    if (optional) WriteOptionalInfo(ctx, object, labels);
    // When pools are not grouped, each pool sits directly after its own ObjectInfo.
    if (!ctx.spec.adjacentConstantPools) WriteConstantPool(ctx, index);

    // The method table lists procedure labels in method order; for p-code these are the procedure
    // descriptors, not the code starts.
    text.Bind(labels.methodTable);
    for (Label procedure : labels.procedures) text.Address(procedure);
    if (optional) {
        // After a class's method entries: two dwords, a word, then its class event count.
        out.Zeros(10);
        out.U16(ClassEventCount(object));
        // Objects without sinks get an event table, the others a sink table, directly after the
        // trailer.
        if (object.sinks.empty())
            WriteEventTable(ctx, index);
        else
            WriteSinkTable(ctx, index);
    }
    // The private descriptor comes last, so its array and records follow the method table and any
    // event or sink table.
    if (HasMemberRecords(object)) WritePrivateObject(ctx, object, labels);
}

void WriteDescriptor(BuildContext& ctx, size_t index) {
    const ObjectSpec& object = ctx.spec.objects[index];
    const ObjectLabels& labels = ctx.objects[index];
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    text.Bind(labels.descriptor);
    text.Address(labels.info);
    out.U32(0xFFFFFFFF);
    text.Address(ctx.zeroBlock);  // public bytes
    out.U32(0);
    text.Address(ctx.projectData);
    out.U32(0);
    text.Address(labels.name);
    // Each descriptor is 48 bytes and they are written back to back from objectArray, so object i
    // starts at objectArray + 48 * i.
    out.U32(object.descriptorMethodCount.value_or(static_cast<uint32_t>(object.methods.size())));
    // Only objects with optional info get a method name table, matching WriteObjectDescriptors,
    // which writes the tables for those objects only.
    if (ctx.HasOptionalInfo(object))
        text.Address(labels.methodNameTable);
    else
        out.U32(0);
    out.U32(0xFFFF);
    out.U32(object.typeFlags);
    out.U32(0);
}

void WriteMethodNameTable(BuildContext& ctx, size_t index) {
    const ObjectSpec& object = ctx.spec.objects[index];
    const ObjectLabels& labels = ctx.objects[index];
    ctx.text.Bind(labels.methodNameTable);
    // Methods without a public name get 0xFFFFFFFF; their methodNames labels are never bound by
    // WriteNames and never referenced here.
    for (size_t k = 0; k < object.methods.size(); ++k) {
        if (object.methods[k].publicName)
            ctx.text.Address(labels.methodNames[k]);
        else
            ctx.text.Out().U32(0xFFFFFFFF);
    }
}

void WriteNames(BuildContext& ctx, size_t index) {
    const ObjectSpec& object = ctx.spec.objects[index];
    const ObjectLabels& labels = ctx.objects[index];
    ctx.text.Bind(labels.name);
    ctx.text.Out().AnsiZ(object.name);
    for (size_t k = 0; k < object.methods.size(); ++k) {
        if (!object.methods[k].publicName) continue;
        ctx.text.Bind(labels.methodNames[k]);
        ctx.text.Out().AnsiZ(*object.methods[k].publicName);
    }
}

// P-code ends right before its procedure descriptor, which is kept 4-aligned.
void WritePcodeProcedure(BuildContext& ctx, Label info, const MethodSpec& method, Label descriptor) {
    ByteBuffer& out = ctx.text.Out();
    while ((out.Size() + method.pcode.size()) % 4 != 0) out.U8(0);
    out.Append(method.pcode);
    ctx.text.Bind(descriptor);
    ctx.text.Address(info);
    out.U16(0);
    // The frame size defaults to 8 when there is no frame; the p-code length is then written
    // twice.
    out.U16(method.frame ? method.frame->frameSize : kProcedureFrameSize);
    out.U16(static_cast<uint16_t>(method.pcode.size()));
    out.U16(static_cast<uint16_t>(method.pcode.size()));
    // Without a frame the descriptor closes with 20 zero bytes and has no locals table.
    if (!method.frame) {
        out.Zeros(20);
        return;
    }
    const auto& locals = method.frame->locals;
    constexpr uint16_t kArray = 0x105;
    const auto arrays = static_cast<std::size_t>(
        std::count_if(locals.begin(), locals.end(), [](const auto& local) { return local.second == kArray; }));
    out.Zeros(12);
    // E.g. two locals, one of them an array, give 0x0C + 8 + 6 = 0x1A.
    out.U16(static_cast<uint16_t>(0x0C + 4 * locals.size() + 6 * arrays));  // the table's length, its head included
    out.Zeros(4);
    out.U16(static_cast<uint16_t>(locals.size()));
    out.Zeros(3);
    out.U8(method.frame->flags);
    // Each local takes 4 bytes, and an array local adds 6 zero bytes, matching the 6 * arrays term
    // above.
    for (const auto& [offset, type] : locals) {
        out.U16(static_cast<uint16_t>(offset));
        out.U16(type);
        if (type == kArray) out.Zeros(6);
    }
}

// Each procedure stub of the constant pools: mov edx, the descriptor; mov ecx, the call engine; jmp ecx.
void WriteProcedureStubs(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) {
        const ObjectSpec& object = ctx.spec.objects[i];
        for (size_t k = 0; k < object.procedureStubs.size(); ++k) {
            const ProcedureStubSpec& stub = object.procedureStubs[k];
            text.Bind(ctx.objects[i].procedureStubs[k]);
            out.U8(0xBA);
            // stub.method is checked by at(), which throws std::out_of_range when the named object
            // has fewer procedures.
            text.Address(ctx.objects[ctx.ObjectIndex(stub.object)].procedures.at(stub.method));
            out.U8(0xB9);
            text.Address(ctx.RuntimeThunk("ProcCallEngine"));
            out.U8(0xFF);
            out.U8(0xE1);
            // A stub is 12 bytes; AlignTo keeps the next stub 4-aligned even if this one started
            // unaligned.
            out.AlignTo(4);
        }
    }
}

void WriteSubMainStub(BuildContext& ctx) {
    const StartupSpec& startup = ctx.spec.startup;
    const ObjectLabels& module = ctx.objects[ctx.ObjectIndex(startup.name)];
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    text.Bind(ctx.subMainStub);
    out.U8(0xBA);  // mov edx, procedure descriptor
    // methodIndex is checked by at(), so a startup index beyond the module's procedures throws
    // instead of writing a stray address.
    text.Address(module.procedures.at(startup.methodIndex));
    out.U8(0xB9);  // mov ecx, ProcCallEngine
    text.Address(ctx.RuntimeThunk("ProcCallEngine"));
    out.U8(0xFF);  // jmp ecx
    out.U8(0xE1);
    out.AlignTo(4);
}

}  // namespace

void WriteObjectInfos(BuildContext& ctx) {
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) WriteObjectInfo(ctx, i);
    if (ctx.spec.adjacentConstantPools)
        for (size_t i = 0; i < ctx.spec.objects.size(); ++i) WriteConstantPool(ctx, i);
    // The 64 zero bytes are bound after every info and pool, and all zero-block addresses written
    // earlier resolve to them.
    ctx.text.Bind(ctx.zeroBlock);
    ctx.text.Out().Zeros(64);
}

void WriteObjectDescriptors(BuildContext& ctx) {
    ctx.text.Bind(ctx.objectArray);
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) WriteDescriptor(ctx, i);
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i)
        if (ctx.HasOptionalInfo(ctx.spec.objects[i])) WriteMethodNameTable(ctx, i);
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) WriteNames(ctx, i);
    ctx.text.Out().AlignTo(4);
}

void WriteProcedures(BuildContext& ctx) {
    CodeSection& text = ctx.text;
    text.Out().AlignTo(4);
    text.Bind(ctx.codeStart);
    // Native builds also bind nativeCode at codeStart; p-code builds leave it unbound here.
    if (!ctx.spec.pcode) text.Bind(ctx.nativeCode);
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) {
        const ObjectSpec& object = ctx.spec.objects[i];
        const ObjectLabels& labels = ctx.objects[i];
        for (size_t k = 0; k < object.methods.size(); ++k) {
            if (ctx.spec.pcode) {
                // For p-code, procedures[k] is bound to the descriptor after the code; for native
                // code it marks the start of the body.
                WritePcodeProcedure(ctx, labels.info, object.methods[k], labels.procedures[k]);
            } else {
                text.Bind(labels.procedures[k]);
                text.Out().Append(kNativeBody);
                text.Out().AlignTo(4);
            }
        }
    }
    text.Bind(ctx.codeEnd);
    // The Sub Main stub is written only for p-code with a Sub Main startup. It and the procedure
    // stubs lie after codeEnd, outside the code range.
    if (ctx.spec.pcode && ctx.spec.startup.kind == StartupSpec::Kind::SubMain) WriteSubMainStub(ctx);
    WriteProcedureStubs(ctx);
}

}  // namespace testsupport
