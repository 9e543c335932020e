/*
 * Reads the object table of a target into the ProjectModel. FindObjectArray finds the descriptor
 * array through the project information and stores its offset in model.Map, so it must run before
 * ReadFirstDescriptorPointer and ReadObjectTable. ReadObjectTable walks the descriptors in order
 * and fills ObjectRecords, the lowercase name index, and the Forms and Modules lists. It tells the
 * visitor about each object twice: once its name is read, and again once its whole record has
 * passed every check. Raw type flags are mapped to canonical kinds through a lookup table, and the
 * kind decides whether method names are read and which list an object joins. The GUI table is read
 * separately, one FormDataEntry per entry, until an entry's leading size field stops matching.
 */
#include "target/read/ObjectTable.h"

#include "platform/AsciiCase.h"
#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/Layouts.h"
#include "target/read/ReadStep.h"

namespace redere6 {

namespace {

// One row of the flag table: a raw flag value found in descriptors and the canonical ObjectType it
// maps to.
struct TypeRow {
    std::uint32_t Raw;
    std::uint32_t Canonical;
};

// CanonicalType searches these rows in order with the bits 0x60 masked off on both sides, so the
// first row whose masked value matches wins.
constexpr TypeRow kTypes[] = {
    {0x18083, ObjectType::Form},           {0x180A3, ObjectType::Form},
    {0x180C3, ObjectType::Form},           {0x158003, ObjectType::PropertyPage},
    {0x1DA003, ObjectType::UserControl},   {0x1DA023, ObjectType::UserControl},
    {0x1DA043, ObjectType::UserControl},   {0x1DA803, ObjectType::UserControl},
    {0x1DA843, ObjectType::UserControl},   {0x1DE003, ObjectType::UserControl},
    {0x158803, ObjectType::UserDocument},  {0x118003, ObjectType::ClassModule},
    {0x18023, ObjectType::ClassModule},    {0x18803, ObjectType::ClassModule},
    {0x118043, ObjectType::ClassModule},   {0x118803, ObjectType::ClassModule},
    {0x118843, ObjectType::ClassModule},   {0x138003, ObjectType::ClassModule},
    {0x138803, ObjectType::ClassModule},   {0x18001, ObjectType::StandardModule},
    {0x18021, ObjectType::StandardModule}, {0x18041, ObjectType::StandardModule},
    {0x18061, ObjectType::StandardModule}, {0x1018083, ObjectType::DataReport},
    {0x1018003, ObjectType::DataReport},   {0x3018083, ObjectType::DataEnvironment},
    {0x1118803, ObjectType::DHTMLPage},
};

// Designer kinds count as form kinds, but their method names are never read.
bool IsDesigner(std::uint32_t type) {
    return type == ObjectType::DataReport || type == ObjectType::DataEnvironment || type == ObjectType::DHTMLPage;
}

// Form style: an entry of 0xFFFFFFFF leaves the scope empty; class style makes it "Private".
bool FormStyleScopes(std::uint32_t type) {
    return type == ObjectType::Form || type == ObjectType::UserControl || type == ObjectType::UserDocument;
}

// The object table, through the project information.
RunError ObjectTableOffset(const TargetView& file, const ProjectModel& model, FileOffset& table) {
    // The project information's file offset is its stored address minus one, computed in 64 bits.
    const FileOffset projectInfo(static_cast<std::uint64_t>(model.Header.ProjectInfoAddress) - 1);
    // The cursor is bounded by the project information block and starts at its ObjectTable field;
    // a read past the block makes Finish report InternalFileError.
    Cursor c(file.Slice(projectInfo, ProjectInfoLayout::Size), projectInfo + ProjectInfoLayout::ObjectTable);
    table = FileOffsetOfAddress(c.ReadDWord(), model.ImageBase);
    return c.Finish(RunError::InternalFileError);
}

// An object's method names. `text` reads the names; its failure is the caller's to tell.
RunError ReadMethodNames(const TargetView& file, const ProjectModel& model, Cursor& descriptor, Cursor& text,
                         EntryAllowance& allowance, ObjectRecord& record) {
    // Every seek is made from the start of the descriptor's view, so the fields come from this
    // descriptor wherever the cursor stood on entry.
    const FileOffset start = descriptor.View().Begin();
    descriptor.Seek(start + ObjectDescriptorLayout::MethodCount);
    const std::uint32_t count = descriptor.ReadDWord();
    // A count of zero, or any designer, leaves Procedures untouched and is not an error.
    if (count < 1 || IsDesigner(record.TypeFlags)) return RunError::None;
    if (count > static_cast<std::uint32_t>(kMaxMethods)) return RunError::TooManyProcedures;
    descriptor.Seek(start + ObjectDescriptorLayout::MethodNames);
    const FileOffset table = FileOffsetOfAddress(descriptor.ReadDWord(), model.ImageBase);
    // The whole name table, one entry per method, must lie in the file before any entry is read,
    // even entries the allowance then leaves out.
    const std::uint64_t length = MethodNameTableLayout::EntrySize * count;
    if (!file.Holds(table, length)) return RunError::InternalFileError;
    // Names beyond what the file can hold are not read: their procedures keep unnamed slots.
    const std::uint32_t named = allowance.Take(file.Length(), count);
    // Procedures is 1-based and slot 0 stays empty, so three named methods give four slots, with
    // names in slots 1 to 3.
    record.Procedures.resize(named + 1);
    Cursor entries(file, table, length);
    for (std::uint32_t k = 1; k <= named; ++k) {
        const std::uint32_t d = entries.ReadDWord();
        ProcedureSlot& slot = record.Procedures[k];
        // Each entry is an address. Inside the image, it points at the name text, read through
        // `text`, and the procedure is Public. The NoName marker gives a nameless slot whose scope
        // depends on the kind, and any other value gives a nameless Private slot.
        if (AddressInsideImage(d, model.ImageBase, file)) {
            text.Seek(FileOffsetOfAddress(d, model.ImageBase));
            slot.Name = text.ReadName();
            slot.Scope = "Public";
        } else if (d == MethodNameTableLayout::NoName) {
            slot.Name.clear();
            slot.Scope = FormStyleScopes(record.TypeFlags) ? "" : "Private";
        } else {
            slot.Name.clear();
            slot.Scope = "Private";
        }
    }
    return RunError::None;
}

// One object of the array: its record, shown as it is read.
RunError ReadObject(const TargetView& file, ProjectModel& model, std::uint16_t i, EntryAllowance& methodNames,
                    ParseVisitor& visitor) {
    // Descriptor i starts i whole descriptors past the array; ReadObjectTable has already checked
    // that all of them lie in the file.
    const FileOffset at(model.Map.ObjectArrayOffset + ObjectDescriptorLayout::Size * i);
    Cursor descriptor(file, at, ObjectDescriptorLayout::Size);
    ObjectRecord& record = model.ObjectRecords[i];
    // The texts of the object: its name and its method names; a failed read ends the object.
    descriptor.Seek(at + ObjectDescriptorLayout::Name);
    Cursor text(file, FileOffsetOfAddress(descriptor.ReadDWord(), model.ImageBase));
    record.Name = text.ReadName();
    // The index is keyed by the lowercase name and collects every record index bearing it, so
    // objects differing only in case share one key; ObjectIndexByName chooses between them.
    model.RecordsByName[AsciiLower(record.Name)].push_back(i);
    // An abort while the object is shown ends the table once the object's reads are done.
    const RunError shown = visitor.ObjectNamed(record);
    descriptor.Seek(at + ObjectDescriptorLayout::TypeFlags);
    // The record keeps the canonical type, so later tests compare against ObjectType values only.
    record.TypeFlags = CanonicalType(descriptor.ReadDWord());
    RunError methods = RunError::None;
    // Only form kinds and class modules have method names read; standard modules and unknown kinds
    // do not.
    if (IsFormKind(record.TypeFlags) || record.TypeFlags == ObjectType::ClassModule)
        methods = ReadMethodNames(file, model, descriptor, text, methodNames, record);
    // Errors are ranked: a method-name error first, then a visitor abort, then a failed text read.
    const RunError read = text.Finish(RunError::InternalFileError);
    if (methods != RunError::None) return methods;
    if (shown != RunError::None) return shown;
    if (read != RunError::None) return read;

    // The kind is told before the ObjectInfo address is used: an unknown kind is 287 wherever
    // its ObjectInfo points.
    if (!IsFormKind(record.TypeFlags) && !IsModuleKind(record.TypeFlags)) return RunError::UnknownModuleType;
    descriptor.Seek(at + ObjectDescriptorLayout::ObjectInfo);
    const FileOffset info = FileOffsetOfAddress(descriptor.ReadDWord(), model.ImageBase);
    // The ObjectInfo offset must lie inside the file before it is stored.
    if (info.Value() >= file.Length()) return RunError::InternalFileError;
    const auto infoOffset = static_cast<std::uint32_t>(info.Value());
    record.InfoOffset = infoOffset;
    (IsFormKind(record.TypeFlags) ? model.Forms : model.Modules).push_back({record.Name, infoOffset, record.TypeFlags});
    // ObjectRead is told only for objects that passed every check; ObjectNamed was told earlier,
    // right after the name was read.
    visitor.ObjectRead(record);
    return RunError::None;
}

// Reads a form data block's name and the kind byte behind it.
RunError ReadFormDataNameAndKind(const TargetView& file, FileOffset data, std::string& name, std::uint32_t& kind) {
    // The word at NameLength is read and discarded; the name follows it, and the kind byte follows
    // the name.
    Cursor c(file, data + FormDataLayout::NameLength);
    c.ReadWord();
    name = c.ReadName();
    kind = c.ReadByte();
    return c.Finish(RunError::InternalFileError);
}

}  // namespace

// Unknown flags come back unchanged, so IsFormKind and IsModuleKind reject them and ReadObject
// reports UnknownModuleType.
std::uint32_t CanonicalType(std::uint32_t rawFlags) {
    // The flags 0x20 and 0x40 never change an object's kind (real programs carry combinations the
    // table does not list, such as 0x180E3 for a form and 0x118023 for a class).
    constexpr std::uint32_t kKindNeutral = 0x60;
    for (const TypeRow& row : kTypes)
        if ((row.Raw & ~kKindNeutral) == (rawFlags & ~kKindNeutral)) return row.Canonical;
    return rawFlags;
}

// Form kinds are the types whose objects join model.Forms, designers included.
bool IsFormKind(std::uint32_t type) {
    return type == ObjectType::Form || type == ObjectType::PropertyPage || type == ObjectType::UserControl ||
           type == ObjectType::UserDocument || IsDesigner(type);
}

bool IsModuleKind(std::uint32_t type) { return type == ObjectType::StandardModule || type == ObjectType::ClassModule; }

std::size_t ObjectIndexByName(const ProjectModel& model, const std::string& name, std::uint32_t infoOffset) {
    // Of two objects with one name, letter case aside, the one whose ObjectInfo is being walked
    // owns the procedures.
    const auto found = model.RecordsByName.find(AsciiLower(name));
    // An unknown name gives 0; a match is returned as its index plus one.
    if (found == model.RecordsByName.end()) return 0;
    for (const std::size_t i : found->second)
        if (model.ObjectRecords[i].InfoOffset == infoOffset) return i + 1;
    // When no record of that name has this ObjectInfo offset, the first record read under the name
    // is used; the list is never empty, because every key is created by a push_back.
    return found->second.front() + 1;
}

RunError FindObjectArray(const TargetView& file, ProjectModel& model) {
    FileOffset table;
    if (const RunError error = ObjectTableOffset(file, model, table); error != RunError::None) return error;
    // The cursor is bounded by the object table and starts at its ObjectArray field.
    Cursor c(file.Slice(table, ObjectTableLayout::Size), table + ObjectTableLayout::ObjectArray);
    const FileOffset array = FileOffsetOfAddress(c.ReadDWord(), model.ImageBase);
    if (RunError error; !Finished(c, RunError::InternalFileError, error)) return error;
    // The array must start inside the file; its length is checked later, once ReadObjectTable
    // knows the count.
    if (array.Value() >= file.Length()) return RunError::InternalFileError;
    model.Map.ObjectArrayOffset = static_cast<std::uint32_t>(array.Value());
    return RunError::None;
}

RunError ReadFirstDescriptorPointer(const TargetView& file, ProjectModel& model) {
    Cursor c(file,
             FileOffset(static_cast<std::uint64_t>(model.Map.ObjectArrayOffset) + ObjectArrayLayout::FirstDescriptor));
    const std::uint32_t address = c.ReadDWord();
    if (RunError error; !Finished(c, RunError::InternalFileError, error)) return error;
    // The stored pointer is the address minus the image base, not a file offset; an address below
    // the base wraps around in unsigned arithmetic.
    model.Map.FirstDescriptorPointer = address - model.ImageBase;
    return RunError::None;
}

RunError ReadObjectTable(const TargetView& file, ProjectModel& model, EntryAllowance& methodNames,
                         ParseVisitor& visitor) {
    FileOffset table;
    if (const RunError error = ObjectTableOffset(file, model, table); error != RunError::None) return error;
    Cursor c(file.Slice(table, ObjectTableLayout::Size), table + ObjectTableLayout::ObjectCount);
    // The count is stored in the map before any check, so it stays set even when the array does
    // not fit.
    model.Map.ObjectCount = c.ReadWord();
    if (RunError error; !Finished(c, RunError::InternalFileError, error)) return error;
    const std::uint16_t count = model.Map.ObjectCount;
    // All descriptors must lie in the file before any is read; a count of zero passes and leaves
    // every list empty.
    if (!file.Holds(FileOffset(model.Map.ObjectArrayOffset), ObjectDescriptorLayout::Size * count))
        return RunError::InternalFileError;
    // Records are reset to one default per descriptor so each index can be filled in place; the
    // name index and lists are cleared so a second run keeps no stale entries.
    model.ObjectRecords.assign(count, ObjectRecord{});
    model.RecordsByName.clear();
    model.Forms.clear();
    model.Modules.clear();

    RunError error = RunError::None;
    // The loop stops at the first object that fails, and the records after it stay default.
    for (std::uint16_t i = 0; i < count && error == RunError::None; ++i)
        error = ReadObject(file, model, i, methodNames, visitor);
    // ObjectTableEnded is told true only when every object was read.
    visitor.ObjectTableEnded(error == RunError::None);
    return error;
}

RunError ReadGuiTable(const TargetView& file, ProjectModel& model) {
    return ReadGuiEntries(file, model, model.FormData, model.Map.GuiTableStart);
}

RunError ReadGuiEntries(const TargetView& file, const ProjectModel& model, std::vector<FormDataEntry>& entries,
                        std::uint32_t& tableStart) {
    // Both outputs are reset first; a failure partway keeps the entries read so far, and the start
    // stays 0 if the first entry was never reached.
    entries.clear();
    tableStart = 0;
    Cursor header(file,
                  FileOffset(static_cast<std::uint64_t>(model.Map.VBHeaderOffsetCopy) + VbHeaderLayout::GuiTable));
    FileOffset entry = FileOffsetOfAddress(header.ReadDWord(), model.ImageBase);
    if (RunError error; !Finished(header, RunError::InternalFileError, error)) return error;
    // i counts entries from 1, and each entry lies GuiEntryLayout::Size bytes after the one
    // before.
    for (int i = 1;; ++i, entry = entry + GuiEntryLayout::Size) {
        Cursor c(file, entry, GuiEntryLayout::Size);
        // An entry whose first dword is not the entry size, or that cannot be read, ends the
        // table. Forgive clears the failed read so it is not reported, and the entries read so far
        // stand.
        if (c.ReadDWord() != GuiEntryLayout::Size || c.Failed()) {
            c.Forgive();
            return RunError::None;  // the table has ended
        }
        // The limit is checked only for an entry that passed the size test, so exactly 800 entries
        // are accepted and an 801st gives TooManyItems.
        if (i > kMaxGuiEntries) return RunError::TooManyItems;
        // The start is the 1-based position of the first entry.
        if (i == 1) tableStart = static_cast<std::uint32_t>(entry.Position1());
        c.Seek(entry + GuiEntryLayout::FormData);
        const FileOffset data = FileOffsetOfAddress(c.ReadDWord(), model.ImageBase);
        if (RunError error; !Finished(c, RunError::InternalFileError, error)) return error;
        // The data block must begin early enough that its Name field lies inside the file.
        if (data.Value() + FormDataLayout::Name >= file.Length()) return RunError::InternalFileError;
        std::string name;
        std::uint32_t kind = 0;
        if (const RunError error = ReadFormDataNameAndKind(file, data, name, kind); error != RunError::None)
            return error;
        // Each entry keeps the 1-based position of its data block, the name and the kind byte.
        entries.push_back({static_cast<std::uint32_t>(data.Position1()), name, kind});
    }
}

}  // namespace redere6
