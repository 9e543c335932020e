#include "target/read/ObjectTable.h"

#include "sourcefiles/VbNames.h"
#include "target/model/ReadChecks.h"

namespace redere6 {

namespace {

constexpr std::uint32_t kDescriptorSize = 48;
constexpr std::uint32_t kGuiEntrySize = 80;

struct TypeRow {
    std::uint32_t Raw;
    std::uint32_t Canonical;
};

constexpr TypeRow kTypes[] = {
    {0x18083, ObjectType::Form},          {0x180A3, ObjectType::Form},          {0x180C3, ObjectType::Form},
    {0x158003, ObjectType::PropertyPage},
    {0x1DA003, ObjectType::UserControl},  {0x1DA023, ObjectType::UserControl},  {0x1DA043, ObjectType::UserControl},
    {0x1DA803, ObjectType::UserControl},  {0x1DA843, ObjectType::UserControl},  {0x1DE003, ObjectType::UserControl},
    {0x158803, ObjectType::UserDocument},
    {0x118003, ObjectType::ClassModule},  {0x18023, ObjectType::ClassModule},   {0x18803, ObjectType::ClassModule},
    {0x118043, ObjectType::ClassModule},  {0x118803, ObjectType::ClassModule},  {0x118843, ObjectType::ClassModule},
    {0x138003, ObjectType::ClassModule},  {0x138803, ObjectType::ClassModule},
    {0x18001, ObjectType::StandardModule}, {0x18021, ObjectType::StandardModule}, {0x18041, ObjectType::StandardModule},
    {0x18061, ObjectType::StandardModule},
    {0x1018083, ObjectType::DataReport},  {0x1018003, ObjectType::DataReport},
    {0x3018083, ObjectType::DataEnvironment},
    {0x1118803, ObjectType::DHTMLPage},
};

bool IsDesigner(std::uint32_t type) {
    return type == ObjectType::DataReport || type == ObjectType::DataEnvironment || type == ObjectType::DHTMLPage;
}

// Form style: an entry of 0xFFFFFFFF leaves the scope empty; class style makes it "Private".
bool FormStyleScopes(std::uint32_t type) {
    return type == ObjectType::Form || type == ObjectType::UserControl || type == ObjectType::UserDocument;
}

// Reads the name at an image address, putting the reading position back.
std::string NameAt(RunContext& ctx, std::uint32_t address) {
    PositionGuard guard(ctx.Reader);
    ctx.Reader.Seek(FileOffsetOf(ctx, address));
    return ctx.Reader.ReadName();
}

void ReadMethodNames(RunContext& ctx, std::uint64_t descriptor, ObjectRecord& record) {
    TargetReader& r = ctx.Reader;
    r.Seek(descriptor + 28);
    const std::uint32_t count = r.ReadDWord();
    if (count < 1 || IsDesigner(record.TypeFlags)) return;
    if (count > static_cast<std::uint32_t>(kMaxMethods)) {
        ctx.ErrorStatus = 283;
        return;
    }
    r.Seek(descriptor + 32);
    const std::uint64_t table = FileOffsetOf(ctx, r.ReadDWord());
    if (!r.Holds(table, 4ull * count)) {
        ctx.ErrorStatus = kInternalFileError;
        return;
    }
    // Names beyond what the file can hold are not read: their procedures keep unnamed slots.
    const std::uint32_t named = ctx.MethodNameEntries.Take(r.FileLength(), count);
    record.Procedures.resize(named + 1);
    for (std::uint32_t k = 1; k <= named; ++k) {
        r.Seek(table + 4ull * (k - 1));
        const std::uint32_t d = r.ReadDWord();
        ProcedureSlot& slot = record.Procedures[k];
        if (InsideImage(ctx, d)) {
            slot.Name = NameAt(ctx, d);
            slot.Scope = "Public";
        } else if (d == 0xFFFFFFFFu) {
            slot.Name.clear();
            slot.Scope = FormStyleScopes(record.TypeFlags) ? "" : "Private";
        } else {
            slot.Name.clear();
            slot.Scope = "Private";
        }
    }
}

// Reads a form data block's name (+100) and the kind byte behind it, putting the position back.
void ReadFormDataNameAndKind(RunContext& ctx, std::uint64_t offset, std::string& name, std::uint32_t& kind) {
    PositionGuard guard(ctx.Reader);
    ctx.Reader.Seek(offset + 98);
    ctx.Reader.ReadWord();
    name = ctx.Reader.ReadName();
    kind = ctx.Reader.ReadByte();
}

// The objects' lines of the project file: each object's goes in after the first line, before
// those of the objects read earlier. They are put in at once when the object table has been read,
// however it ends, so that 65,535 objects do not move the lines before them 65,535 times.
class ProjectObjectLines {
public:
    explicit ProjectObjectLines(OutputList& project) : project_(project) {}
    ~ProjectObjectLines() { project_.Insert(1, std::vector<std::string>(lines_.rbegin(), lines_.rend())); }
    ProjectObjectLines(const ProjectObjectLines&) = delete;
    ProjectObjectLines& operator=(const ProjectObjectLines&) = delete;

    void Add(std::string line) { lines_.push_back(std::move(line)); }

private:
    OutputList& project_;
    std::vector<std::string> lines_;
};

}  // namespace

std::uint32_t CanonicalType(std::uint32_t rawFlags) {
    // The flags 0x20 and 0x40 never change an object's kind (real programs carry combinations the
    // table does not list, such as 0x180E3 for a form and 0x118023 for a class).
    constexpr std::uint32_t kKindNeutral = 0x60;
    for (const TypeRow& row : kTypes)
        if ((row.Raw & ~kKindNeutral) == (rawFlags & ~kKindNeutral)) return row.Canonical;
    return rawFlags;
}

bool IsFormKind(std::uint32_t type) {
    return type == ObjectType::Form || type == ObjectType::PropertyPage || type == ObjectType::UserControl ||
           type == ObjectType::UserDocument || IsDesigner(type);
}

bool IsModuleKind(std::uint32_t type) { return type == ObjectType::StandardModule || type == ObjectType::ClassModule; }

std::string ProjectObjectLine(RunContext& ctx, std::uint32_t type, const std::string& name) {
    SafeFileNames& files = ctx.FileNames;
    switch (type) {
        case ObjectType::Form: return "Form=" + files.ForProjectLine(name, ".frm");
        case ObjectType::PropertyPage: return "PropertyPage=" + files.ForProjectLine(name, ".pag");
        case ObjectType::UserControl: return "UserControl=" + files.ForProjectLine(name, ".ctl");
        case ObjectType::UserDocument: return "UserDocument=" + files.ForProjectLine(name, ".dob");
        case ObjectType::ClassModule: return "Class=" + VbIdentifier(name) + "; " + files.ForProjectLine(name, ".cls");
        case ObjectType::StandardModule:
            return "Module=" + VbIdentifier(name) + "; " + files.ForProjectLine(name, ".bas");
        case ObjectType::DataReport: return "DataReport=" + files.ForProjectLine(name, ".Dsr");
        case ObjectType::DataEnvironment: return "DataEnvironment=" + files.ForProjectLine(name, ".Dsr");
        case ObjectType::DHTMLPage: return "DHTMLPage=" + files.ForProjectLine(name, ".Dsr");
        default: return {};
    }
}

void FindObjectArray(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    r.Seek(static_cast<std::uint64_t>(ctx.Model.Header.ProjectInfoAddress) - 1 + 4);
    r.Seek(FileOffsetOf(ctx, r.ReadDWord()) + 48);
    const std::uint64_t offset = FileOffsetOf(ctx, r.ReadDWord());
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    if (offset >= r.FileLength()) {
        ctx.ErrorStatus = kInternalFileError;
        return;
    }
    ctx.Model.Map.ObjectArrayOffset = static_cast<std::uint32_t>(offset);
}

void ReadFirstDescriptorPointer(RunContext& ctx) {
    BeginReads(ctx);
    ctx.Reader.Seek(static_cast<std::uint64_t>(ctx.Model.Map.ObjectArrayOffset) + 8);
    const std::uint32_t address = ctx.Reader.ReadDWord();
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    ctx.Model.Map.FirstDescriptorPointer = address - ctx.Model.ImageBase;
}

void ReadObjectTable(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    ProjectModel& m = ctx.Model;
    RunOutputs& w = ctx.Out;
    r.Seek(static_cast<std::uint64_t>(m.Header.ProjectInfoAddress) - 1 + 4);
    r.Seek(FileOffsetOf(ctx, r.ReadDWord()) + 42);
    m.Map.ObjectCount = r.ReadWord();
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    const std::uint16_t count = m.Map.ObjectCount;
    if (!r.Holds(m.Map.ObjectArrayOffset, static_cast<std::uint64_t>(kDescriptorSize) * count)) {
        ctx.ErrorStatus = kInternalFileError;
        return;
    }
    m.ObjectRecords.assign(count, ObjectRecord{});
    m.RecordsByName.clear();
    m.FormNames.clear();
    m.FormInfoOffsets.clear();
    m.ModuleNames.clear();
    m.ModuleInfoOffsets.clear();
    m.ModuleKinds.clear();

    ProjectObjectLines projectLines(w.CompositeFiles[0].Lines);
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t descriptor = m.Map.ObjectArrayOffset + static_cast<std::uint64_t>(kDescriptorSize) * i;
        ObjectRecord& record = m.ObjectRecords[i];
        r.Seek(descriptor + 24);
        record.Name = NameAt(ctx, r.ReadDWord());
        m.RecordsByName[record.Name].push_back(i);
        w.ObjectPool.Add(record.Name);
        w.ObjectPool.SelectLast();
        ctx.Yield();
        w.ObjectDetailsCaption = "ObjectDetails(" + record.Name + ")";
        r.Seek(descriptor + 40);
        record.TypeFlags = CanonicalType(r.ReadDWord());
        if (IsFormKind(record.TypeFlags) || record.TypeFlags == ObjectType::ClassModule)
            ReadMethodNames(ctx, descriptor, record);
        if (FailedOnOverrun(ctx, kInternalFileError) || ctx.ErrorStatus != 0) return;

        // The kind is told before the ObjectInfo address is used: an unknown kind is 287 wherever
        // its ObjectInfo points.
        if (!IsFormKind(record.TypeFlags) && !IsModuleKind(record.TypeFlags)) {
            ctx.ErrorStatus = 287;
            return;
        }
        r.Seek(descriptor);
        const std::uint64_t info = FileOffsetOf(ctx, r.ReadDWord());
        if (info >= r.FileLength()) {
            ctx.ErrorStatus = kInternalFileError;
            return;
        }
        const auto infoOffset = static_cast<std::uint32_t>(info);
        record.InfoOffset = infoOffset;
        if (IsFormKind(record.TypeFlags)) {
            m.FormNames.push_back(record.Name);
            m.FormInfoOffsets.push_back(infoOffset);
        } else {
            m.ModuleNames.push_back(record.Name);
            m.ModuleInfoOffsets.push_back(infoOffset);
            m.ModuleKinds.push_back(record.TypeFlags);
        }
        projectLines.Add(ProjectObjectLine(ctx, record.TypeFlags, record.Name));
    }
    w.ObjectDetailsCaption = "ObjectDetails";
    w.ObjectPool.AddUnsorted("--End of module list--");
    w.ObjectPool.AddUnsorted("--Item count: " + std::to_string(count) + "--");
    w.ObjectPool.SelectLast();
}

void ReadGuiTable(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    ProjectModel& m = ctx.Model;
    m.FormDataPositions.assign(1, 0);
    m.FormDataNames.assign(1, std::string());
    m.FormDataKinds.assign(1, 0);
    m.Map.GuiTableStart = 0;
    r.Seek(static_cast<std::uint64_t>(m.Map.VBHeaderOffsetCopy) + 76);
    r.Seek(FileOffsetOf(ctx, r.ReadDWord()));
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    for (int i = 1;; ++i) {
        const std::uint64_t entry = r.Position();
        if (r.ReadDWord() != kGuiEntrySize || r.Overran()) return;  // the table has ended
        if (i > kMaxGuiEntries) {
            ctx.ErrorStatus = 291;
            return;
        }
        if (i == 1) m.Map.GuiTableStart = static_cast<std::uint32_t>(entry + 1);
        r.Seek(entry + 72);
        const std::uint64_t data = FileOffsetOf(ctx, r.ReadDWord());
        if (FailedOnOverrun(ctx, kInternalFileError)) return;
        if (data + 100 >= r.FileLength()) {
            ctx.ErrorStatus = kInternalFileError;
            return;
        }
        std::string name;
        std::uint32_t kind = 0;
        ReadFormDataNameAndKind(ctx, data, name, kind);
        if (FailedOnOverrun(ctx, kInternalFileError)) return;
        const auto index = static_cast<std::size_t>(i - 1);
        m.FormDataPositions[index] = static_cast<std::uint32_t>(data + 1);
        m.FormDataNames[index] = name;
        m.FormDataKinds[index] = kind;
        m.FormDataPositions.push_back(0);
        m.FormDataNames.emplace_back();
        m.FormDataKinds.push_back(0);
        r.Seek(entry + kGuiEntrySize);
    }
}

}  // namespace redere6
