/*
 * Builds a PE image from a TargetSpec in passes. CheckStartup rejects a bad start-up before
 * anything is written. WriteCodeSection emits every structure into ctx.text against labels,
 * Placement lays out the sections and their RVAs, and Resolve fixes the labels once the data
 * section's address is known. The bytes then go into a zero-filled file, the headers are written,
 * label offsets are recorded into the layout that tests patch through, overrides are applied, and
 * the checksum is computed last. BuiltTarget reads and patches little-endian values through
 * bounds-checked access.
 */
#include "tests/support/TargetBuilder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/BuildContext.h"
#include "tests/support/Declares.h"
#include "tests/support/EventStubs.h"
#include "tests/support/Exports.h"
#include "tests/support/FormData.h"
#include "tests/support/ImportTable.h"
#include "tests/support/ObjectStructures.h"
#include "tests/support/PeHeaders.h"
#include "tests/support/ProjectStructures.h"
#include "tests/support/ResourceSection.h"
#include "tests/support/VersionResource.h"

namespace testsupport {
namespace {

// Section characteristics written into the headers of the code, data and resource sections; extra
// sections bring their own.
constexpr uint32_t kCodeCharacteristics = 0x60000020;
constexpr uint32_t kDataCharacteristics = 0xC0000040;
constexpr uint32_t kResourceCharacteristics = 0x40000040;

// Gives nullopt unless the target starts with a form; otherwise the form's index in guiForms,
// found by name through the context.
std::optional<size_t> StartupFormIndex(const BuildContext& ctx) {
    if (ctx.spec.startup.kind != StartupSpec::Kind::Form) return std::nullopt;
    return ctx.FormIndex(ctx.spec.startup.name);
}

// Runs before any bytes are written, so a Sub Main method past the module's end fails first.
// Example: methodIndex 1 on a module with one method throws invalid_argument.
void CheckStartup(const BuildContext& ctx) {
    const StartupSpec& startup = ctx.spec.startup;
    if (startup.kind == StartupSpec::Kind::SubMain &&
        startup.methodIndex >= ctx.spec.objects[ctx.ObjectIndex(startup.name)].methods.size())
        throw std::invalid_argument("Sub Main's module has no method " + std::to_string(startup.methodIndex));
    // The result is unused; the call is kept only for the form lookup it performs.
    StartupFormIndex(ctx);
}

// The code section in the order the VB6 linker uses: imports and the entry first, then the
// start-up form's data, the tables, the VB header and the objects, then code, import
// directory last.
void WriteCodeSection(BuildContext& ctx) {
    WriteImportAddressTable(ctx);
    WriteEntryStub(ctx);
    WriteComRegistration(ctx);
    // The start-up form's data goes ahead of the tables, and the loop below skips its index so
    // that no form is written twice.
    const std::optional<size_t> startupForm = StartupFormIndex(ctx);
    if (startupForm) WriteFormData(ctx, *startupForm);
    WriteExternalTable(ctx);
    WriteComponentTable(ctx);
    WriteGuiTable(ctx);
    WriteVbHeader(ctx);
    WriteObjectInfos(ctx);
    WriteProjectInfo(ctx);
    WriteObjectTable(ctx);
    WriteObjectDescriptors(ctx);
    // An index compared with an empty optional is always unequal, so without a start-up form every
    // form is written here in order. With form 2 of four as start-up, the overall order is 2, then
    // 0, 1, 3.
    for (size_t i = 0; i < ctx.spec.guiForms.size(); ++i)
        if (i != startupForm) WriteFormData(ctx, i);
    WriteDeclares(ctx);
    WriteProcedures(ctx);
    WriteExports(ctx);
    WriteImportDirectory(ctx);
}

// Places sections one after another in two spaces at once: nextRva in the image and fileSize in
// the file. Both grow in alignment steps.
struct Placement {
    PeHeaderValues headers;
    uint32_t fileSize = kSizeOfHeaders;
    uint32_t nextRva = kCodeSectionRva;

    SectionLayout& Add(const std::string& name, uint32_t virtualSize, uint32_t rawSize, uint32_t characteristics) {
        // A section with no raw bytes gets raw offset 0 and raw size 0 and takes no file space, as
        // the data section does when dataSectionHasRawData is false.
        SectionLayout section{name, nextRva, virtualSize, rawSize ? fileSize : 0, AlignUp(rawSize, kAlignment)};
        // The virtual size is raised to 1 before aligning, so an empty section still moves nextRva
        // by one alignment unit and no two sections share an address.
        nextRva += AlignUp(std::max<uint32_t>(virtualSize, 1), kAlignment);
        fileSize += section.rawSize;
        headers.sections.push_back({section, characteristics});
        // The reference points into headers.sections and is valid only until the next Add, which
        // may grow the vector. BuildTarget copies each result it keeps.
        return headers.sections.back().placement;
    }
};

// Turns each object's labels into code offsets, in object order, so layout.objects[i] describes
// spec.objects[i]. It needs resolved labels, so it runs only after Resolve.
void RecordObjectLayout(BuildContext& ctx) {
    const CodeSection& text = ctx.text;
    for (size_t i = 0; i < ctx.spec.objects.size(); ++i) {
        const ObjectLabels& labels = ctx.objects[i];
        ObjectLayout object{text.OffsetOf(labels.descriptor),
                            text.OffsetOf(labels.info),
                            text.OffsetOf(labels.name),
                            std::nullopt,
                            text.OffsetOf(labels.methodTable),
                            text.OffsetOf(labels.pool),
                            {},
                            {},
                            {},
                            std::nullopt,
                            {}};
        // The method-name and event tables are recorded only for objects with optional info; other
        // objects keep those fields at their defaults.
        if (ctx.HasOptionalInfo(ctx.spec.objects[i])) {
            object.methodNameTable = text.OffsetOf(labels.methodNameTable);
            object.eventTable = text.OffsetOf(labels.eventTable);
        }
        const auto& stubs = ctx.spec.objects[i].eventStubs;
        for (size_t j = 0; j < stubs.size(); ++j)
            object.eventStubs.push_back(stubs[j] ? text.OffsetOf(labels.eventStubs[j]) : 0);
        const ObjectSpec& spec = ctx.spec.objects[i];
        // A control-record table exists only when the object has sinks.
        if (!spec.sinks.empty()) object.controlRecords = text.OffsetOf(labels.controlRecords);
        for (size_t j = 0; j < spec.sinks.size(); ++j) {
            const SinkLabels& sink = labels.sinks[j];
            // A sink outside the sink table records 0, and so does a handler that HasStub rejects.
            // This keeps one entry per sink and per handler.
            object.sinkRecords.push_back(spec.sinks[j].inSinkTable ? text.OffsetOf(sink.separator) : 0);
            std::vector<uint32_t> handlerStubs;
            for (size_t k = 0; k < spec.sinks[j].handlers.size(); ++k)
                handlerStubs.push_back(HasStub(spec.sinks[j].handlers[k].second) ? text.OffsetOf(sink.stubs[k]) : 0);
            object.handlerStubs.push_back(std::move(handlerStubs));
        }
        for (Label label : labels.procedures) object.procedureDescriptors.push_back(text.OffsetOf(label));
        for (Label label : labels.declareRecords) object.declareRecords.push_back(text.OffsetOf(label));
        for (Label label : labels.declareStubs) object.declareStubs.push_back(text.OffsetOf(label));
        ctx.layout.objects.push_back(std::move(object));
    }
}

void RecordCodeLayout(BuildContext& ctx) {
    const CodeSection& text = ctx.text;
    TargetLayout& layout = ctx.layout;
    layout.entryStub = text.OffsetOf(ctx.entry);
    layout.comRegistration = text.OffsetOf(ctx.comRegistration);
    layout.vbHeader = text.OffsetOf(ctx.vbHeader);
    // The header's texts sit at a fixed distance from the VB header, so their offset is derived
    // rather than labelled.
    layout.vbHeaderTexts = layout.vbHeader + kVbHeaderTextsOffset;
    layout.projectInfo = text.OffsetOf(ctx.projectInfo);
    layout.objectTable = text.OffsetOf(ctx.objectTable);
    layout.objectArray = text.OffsetOf(ctx.objectArray);
    layout.guiTable = text.OffsetOf(ctx.guiTable);
    layout.externalTable = text.OffsetOf(ctx.externalTable);
    for (Label label : ctx.formData) layout.formData.push_back(text.OffsetOf(label));
    for (Label label : ctx.externalData) layout.externalData.push_back(text.OffsetOf(label));
    layout.componentTable = text.OffsetOf(ctx.componentTable);
    for (Label label : ctx.components) layout.components.push_back(text.OffsetOf(label));
    // A Sub Main stub is labelled only in P-code targets started by Sub Main, and native code only
    // in native targets, so each offset is read only in its case.
    if (ctx.spec.pcode && ctx.spec.startup.kind == StartupSpec::Kind::SubMain)
        layout.subMainStub = text.OffsetOf(ctx.subMainStub);
    if (!ctx.spec.pcode) layout.nativeCode = text.OffsetOf(ctx.nativeCode);
    RecordObjectLayout(ctx);
}

// Overwrites in place. The file is sized beforehand from Placement, and the data must fit at `at`.
void Put(std::vector<uint8_t>& file, uint32_t at, const std::vector<uint8_t>& data) {
    std::copy(data.begin(), data.end(), file.begin() + at);
}

// Each present override rewrites one field of the finished image at an offset taken from the
// layout. Running after all normal writing makes the override what a reader sees. 0x3C is the DOS
// header's pointer to the PE header.
void ApplyOverrides(BuiltTarget& target, const TargetOverrides& o) {
    const TargetLayout& layout = target.layout;
    if (o.dosMagic) target.PatchWord(0, *o.dosMagic);
    if (o.lfanewField) target.PatchDword(0x3C, *o.lfanewField);
    if (o.peSignature) target.PatchDword(layout.peHeader, *o.peSignature);
    if (o.numberOfSections) target.PatchWord(layout.fileHeader + 2, *o.numberOfSections);
    // Each data-directory entry is eight bytes, an RVA then a size, so entry n starts at 8 * n.
    if (o.exportDirectoryRva) target.PatchDword(layout.dataDirectories + 8 * directory::Export, *o.exportDirectoryRva);
    if (o.importDirectoryRva) target.PatchDword(layout.dataDirectories + 8 * directory::Import, *o.importDirectoryRva);
    if (o.entryPushOpcode) target.PatchByte(layout.entryStub, *o.entryPushOpcode);
    // The entry's push of a 32-bit value takes five bytes, so the call opcode follows at +5.
    if (o.entryCallOpcode) target.PatchByte(layout.entryStub + 5, *o.entryCallOpcode);
    // Writes exactly four bytes, padding a short text with zeros and dropping extra characters:
    // "VB" becomes 'V', 'B', 0, 0.
    if (o.vbSignature)
        for (size_t i = 0; i < 4; ++i)
            target.PatchByte(layout.vbHeader + static_cast<uint32_t>(i),
                             i < o.vbSignature->size() ? static_cast<uint8_t>((*o.vbSignature)[i]) : 0);
    if (o.subMainAddress) target.PatchDword(layout.vbHeader + 44, *o.subMainAddress);
    if (o.projectInfoVersion) target.PatchDword(layout.projectInfo, *o.projectInfoVersion);
    if (o.nativeCodeAddress) target.PatchDword(layout.projectInfo + 32, *o.nativeCodeAddress);
    if (o.externalCount) target.PatchDword(layout.projectInfo + 568, *o.externalCount);
    if (o.componentCount) target.PatchWord(layout.vbHeader + 70, *o.componentCount);
    if (o.componentTableAddress) target.PatchDword(layout.vbHeader + 80, *o.componentTableAddress);
}

}  // namespace

BuiltTarget BuildTarget(const TargetSpec& spec) {
    BuildContext ctx(spec);
    CheckStartup(ctx);
    WriteCodeSection(ctx);

    Placement place;
    // Text offsets are RVAs starting at kCodeSectionRva, so the end offset minus that start is the
    // code's size.
    const uint32_t codeSize = ctx.text.Offset() - kCodeSectionRva;
    place.Add(spec.codeSectionName, codeSize, codeSize, kCodeCharacteristics);
    const uint32_t dataSize = ctx.text.DataSize();
    // The data section has the virtual size ctx.text reserved; unless dataSectionHasRawData is
    // set, it gets no file bytes.
    const SectionLayout data =
        place.Add(spec.dataSectionName, dataSize, spec.dataSectionHasRawData ? dataSize : 0, kDataCharacteristics);
    // Labels resolve only now, because addresses into the data section need its RVA, which exists
    // only once the code section is placed.
    ctx.text.Resolve(spec.imageBase, data.virtualAddress);
    ByteBuffer& code = ctx.text.Out();
    // The buffer is indexed from the code section's start, hence the subtraction of
    // kCodeSectionRva from the label's RVA.
    code.PatchU32(ctx.text.OffsetOf(ctx.projectInfo) - kCodeSectionRva + kProjectInfoDataSizeOffset, dataSize);

    // Before Add, nextRva is the RVA the resource section will get. The resource tree is built
    // against it because its data entries hold RVAs.
    const uint32_t resourceRva = place.nextRva;
    ResourceSectionImage resources = BuildResourceSection(spec, resourceRva);
    const auto resourceSize = static_cast<uint32_t>(resources.bytes.size());
    const SectionLayout resource =
        place.Add(spec.resourceSectionName, resourceSize, resourceSize, kResourceCharacteristics);
    for (const SectionSpec& extra : spec.extraSections) {
        const auto size = static_cast<uint32_t>(extra.data.size());
        place.Add(extra.name, size, size, extra.characteristics);
    }

    PeHeaderValues& headers = place.headers;
    headers.entryRva = ctx.text.OffsetOf(ctx.entry);
    // Sections 0, 1 and 2 are code, data and resources in that order; the extra sections' index 3
    // + i below relies on this.
    headers.sizeOfCode = headers.sections[0].placement.rawSize;
    headers.baseOfData = data.virtualAddress;
    // The data section counts with its aligned virtual size even when it has no raw bytes, plus
    // the resource section's raw size.
    headers.sizeOfInitializedData = AlignUp(dataSize, kAlignment) + resource.rawSize;
    // The image size is the RVA past the last section.
    headers.sizeOfImage = place.nextRva;
    headers.directories[directory::Import] = {ctx.layout.importDirectory, ImportDirectorySize(ctx)};
    headers.directories[directory::Resource] = {resource.virtualAddress, resourceSize};
    // The import address table is written first in the code section and the import directory last,
    // so this directory spans the distance between them.
    headers.directories[directory::ImportAddressTable] = {ctx.layout.importAddressTable,
                                                          ctx.layout.importDirectory - ctx.layout.importAddressTable};
    // An export directory is recorded only when one was written.
    if (ctx.layout.exportDirectory)
        headers.directories[directory::Export] = {*ctx.layout.exportDirectory, ctx.exportDirectorySize};

    BuiltTarget target;
    target.imageBase = spec.imageBase;
    // Zero-filled, so alignment padding reads as zeros.
    target.bytes.assign(place.fileSize, 0);
    Put(target.bytes, kCodeSectionRva, code.Bytes());
    Put(target.bytes, resource.rawOffset, resources.bytes);
    for (size_t i = 0; i < spec.extraSections.size(); ++i)
        Put(target.bytes, headers.sections[3 + i].placement.rawOffset, spec.extraSections[i].data);
    WritePeHeaders(target.bytes, spec, headers, ctx.layout);

    // Code offsets are recorded from resolved labels, before the layout moves into the target.
    RecordCodeLayout(ctx);
    for (const SectionHeader& section : headers.sections) ctx.layout.sections.push_back(section.placement);
    ctx.layout.resourceDirectory = resource.rawOffset;
    if (resources.versionOffset) {
        ctx.layout.versionResource = resource.rawOffset + *resources.versionOffset;
        ctx.layout.firstVersionString = *ctx.layout.versionResource + FirstVersionStringOffset(*spec.version);
    }
    target.layout = std::move(ctx.layout);

    // Overrides need the layout in the target, since they address fields through it. They come
    // before the checksum, so the checksum covers the overridden bytes.
    ApplyOverrides(target, spec.overrides);
    // The PE checksum field sits 64 bytes into the optional header.
    const uint32_t checksumAt = target.layout.optionalHeader + 64;
    target.PatchDword(checksumAt, PeChecksum(target.bytes, checksumAt));
    return target;
}

// Reads through vector::at, so a read past the end throws std::out_of_range.
uint8_t BuiltTarget::Byte(uint32_t offset) const { return bytes.at(offset); }
uint16_t BuiltTarget::Word(uint32_t offset) const {
    // Little-endian: the byte at offset is the low byte, so bytes 0x34 0x12 read as 0x1234.
    return static_cast<uint16_t>(Byte(offset) | Byte(offset + 1) << 8);
}
uint32_t BuiltTarget::Dword(uint32_t offset) const {
    return Word(offset) | static_cast<uint32_t>(Word(offset + 2)) << 16;
}

// Word and Dword patches write byte by byte, low byte first, each bounds-checked through at().
void BuiltTarget::PatchByte(uint32_t offset, uint8_t value) { bytes.at(offset) = value; }
void BuiltTarget::PatchWord(uint32_t offset, uint16_t value) {
    PatchByte(offset, static_cast<uint8_t>(value));
    PatchByte(offset + 1, static_cast<uint8_t>(value >> 8));
}
void BuiltTarget::PatchDword(uint32_t offset, uint32_t value) {
    PatchWord(offset, static_cast<uint16_t>(value));
    PatchWord(offset + 2, static_cast<uint16_t>(value >> 16));
}

void BuiltTarget::Save(const std::filesystem::path& path) const {
    // trunc replaces any existing file. Checking the stream after the write catches a failed open
    // as well as a failed write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testsupport
