/*
 * Reads the VB6 structures of a loaded PE through ctx.Reader and records them in ctx.Model,
 * ctx.Window and the project file's line list, CompositeFiles[0]. Each public step starts with
 * BeginReads, seeks from the VB header offset, the entry point, the resource section or section
 * index 3, and reports a failure by setting ctx.ErrorStatus to its own code. Steps that treat a
 * structure as optional clear the reader's overrun mark themselves and leave a default such as
 * empty text, "(INVALID)" or "(None)". FindStartupModule and ReadProjectDescription both start
 * from RegistrationBlock, and both startup-form paths take the form's name 100 bytes into its
 * data.
 */
#include "target/VbProjectReader.h"

#include <array>
#include <string_view>

#include "sourcefiles/VbNames.h"
#include "target/ObjectTable.h"
#include "target/ReadChecks.h"

namespace redere6 {

namespace {

// Read as a little-endian dword, its low word 0xCCFF is what FindStartupModule tests, and its high
// word 0x31 is what TakeStartupForm tests at offset + 2.
constexpr std::uint32_t kFormDataSignature = 0x0031CCFF;
// A cap on the String entries read, so that a table without a zero-length end still stops.
constexpr int kMaxVersionEntries = 64;
// The subdirectory levels followed below the version type entry before the resource counts as
// absent.
constexpr int kMaxResourceDepth = 3;

// The COM registration block of a standard EXE starts 12 bytes after the entry point.
std::uint64_t RegistrationBlock(const RunContext& ctx) { return static_cast<std::uint64_t>(ctx.Model.Map.EntryPoint) + 12; }

void InsertStartupLine(RunContext& ctx, const std::string& name) {
    // Index 1 places the line right after the project file's first line.
    ctx.Window.CompositeFiles[0].Lines.Insert(1, "Startup=\"" + name + "\"");
}

// A start-up form whose data begins at offset: its name and the startup line.
void TakeStartupForm(RunContext& ctx, std::uint64_t offset) {
    TargetReader& r = ctx.Reader;
    r.Seek(offset + 2);
    // This is the high word of the form-data signature; the 0x7FFF mask ignores its top bit, so
    // 0x8031 passes as well.
    if ((r.ReadWord() & 0x7FFF) != 0x31) {
        ctx.ErrorStatus = 288;
        return;
    }
    // Both fields are set before the name is read, so they stand even when that read overruns and
    // the step ends with 208.
    ctx.Model.SubMainDescriptor = 0;
    ctx.Model.Map.StartupKind = 0xCCFF;
    r.Seek(offset + 100);
    const std::string name = r.ReadAnsiZ(TargetReader::kMaxNameLength);
    if (FailedOnOverrun(ctx, 208)) return;
    // The startup line takes the name as a VB identifier, while the module text keeps it as read.
    InsertStartupLine(ctx, VbIdentifier(name));
    ctx.Model.Map.StartupModuleText = name + " [FRM]";
}

// The form data that follows the COM registration block: of the GUI table's forms, the first at
// or after it. The registration data of public objects can stand between the block and the form.
std::uint64_t FormDataAfterRegistration(RunContext& ctx, std::uint64_t R) {
    TargetReader& r = ctx.Reader;
    // Per the comment above, this dword locates the GUI table; its entries are 80 bytes, and the
    // first dword of each must be 80 or the table ends.
    r.Seek(static_cast<std::uint64_t>(ctx.Model.Map.VBHeaderOffset) + 76);
    std::uint64_t entry = FileOffsetOf(ctx, r.ReadDWord());
    std::uint64_t nearest = kNoOffset;
    for (int i = 0; i < kMaxGuiEntries && !r.Overran(); ++i, entry += 80) {
        r.Seek(entry);
        if (r.ReadDWord() != 80) break;
        r.Seek(entry + 72);
        const std::uint64_t data = FileOffsetOf(ctx, r.ReadDWord());
        r.Seek(data);
        // An entry whose data lacks the signature is skipped rather than ending the walk.
        if (r.ReadDWord() != kFormDataSignature) continue;
        r.Seek(data + 98);
        // The word at +98 and the name at +100 are read only to reach the kind byte that follows
        // the name.
        r.ReadWord();
        r.ReadAnsiZ(TargetReader::kMaxNameLength);
        const std::uint8_t kind = r.ReadByte();
        // The lowest form-data offset not below R is kept: with forms at R + 0x40 and R + 0x200,
        // the result is R + 0x40.
        if ((kind == 13 || kind == 20) && data >= R && data < nearest && !r.Overran()) nearest = data;
    }
    // An overrun during the walk only means no more forms; it is not an error of the step.
    r.ClearOverrun();
    return nearest;
}

}  // namespace

void CheckVBSignature(RunContext& ctx) {
    BeginReads(ctx);
    ctx.Model.Pe.Signatures.VBSignature = ctx.Reader.ReadFixed(4);
    if (FailedOnOverrun(ctx, 205)) return;
    // Both a short read and any other signature end with 205.
    if (ctx.Model.Pe.Signatures.VBSignature != "VB5!") ctx.ErrorStatus = 205;
}

void FindVersionResource(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    TargetMap& map = ctx.Model.Map;
    map.VersionResourceRva = 0;
    map.VersionResourceOffset = 0;
    const PeModel& pe = ctx.Model.Pe;
    // Without a resource section both fields stay 0, as they do on every early return below.
    if (pe.ResourceSectionIndex == 0) return;  // no resource section: no version resource

    // The bytes are read as a PE resource directory: 12 header bytes, then the counts of named and
    // id entries, with 8-byte entries and the named ones first.
    r.Skip(12);
    const std::uint16_t named = r.ReadWord();
    const std::uint16_t ids = r.ReadWord();
    // The named entries are passed over, because the version type is looked up by id 16.
    r.Skip(8ull * named);
    std::uint32_t offset = 0;
    bool found = false;
    for (std::uint16_t i = 0; i < ids && !r.Overran(); ++i) {
        const std::uint32_t id = r.ReadDWord();
        offset = r.ReadDWord();
        if (id == 16) {
            found = true;
            break;
        }
    }
    if (!found || r.Overran()) return;

    // Below the type level the first name and the first language are taken.
    for (int depth = 0; (offset & 0x80000000u) != 0; ++depth) {
        if (depth == kMaxResourceDepth) return;
        // The high bit marks a subdirectory whose offset counts from the resource section; the +20
        // skips its 16-byte header and the first entry's id, reaching that entry's offset.
        r.Seek(static_cast<std::uint64_t>(map.ResourceOffset) + (offset & 0x7FFFFFFFu) + 20);
        offset = r.ReadDWord();
        if (r.Overran()) return;
    }
    r.Seek(static_cast<std::uint64_t>(map.ResourceOffset) + offset);
    // A data entry begins with the RVA of the resource's bytes.
    const std::uint32_t rva = r.ReadDWord();
    const SectionEntry& section = pe.Sections[pe.ResourceSectionIndex];
    if (r.Overran() || rva < section.VirtualAddress) return;
    // For example, RVA 0x5100 in a section at VA 0x5000 with raw data at 0x1C00 gives file offset
    // 0x1D00.
    const std::uint64_t fileOffset = static_cast<std::uint64_t>(rva) - section.VirtualAddress + section.PointerToRawData;
    // The String entries start 220 bytes in: a resource that cannot hold them counts as absent.
    if (fileOffset == 0 || !r.Holds(fileOffset, 222)) return;
    map.VersionResourceRva = rva;
    map.VersionResourceOffset = static_cast<std::uint32_t>(fileOffset);
}

void StoreVersionString(RunContext& ctx, const std::string& key, const std::string& value) {
    ProjectStrings& s = ctx.Model.Strings;
    // A key that is not listed changes nothing.
    if (key == "Comments") s.Comments = value;
    else if (key == "CompanyName") s.CompanyName = value;
    else if (key == "FileDescription") s.FileDescription = value;
    else if (key == "LegalCopyright") s.LegalCopyright = value;
    else if (key == "LegalTrademarks") s.LegalTrademarks = value;
    else if (key == "ProductName") s.ProductName = value;
    else if (key == "FileVersion") s.FileVersion = value;
    else if (key == "ProductVersion") s.ProductVersion = value;
    else if (key == "InternalName") s.InternalName = value;
    else if (key == "OriginalFilename") s.OriginalFilename = value;
}

void ReadVersionEntry(RunContext& ctx, const std::string& key) {
    // The padded keys have an odd length: CompanyName takes 6 header bytes plus 12 UTF-16 units,
    // which is 30 bytes, so 2 bytes of padding align its value to 32. The unpadded keys have an
    // even length and end aligned.
    static constexpr std::array<std::string_view, 5> kPadded{"CompanyName", "FileDescription", "LegalTrademarks",
                                                             "ProductName", "FileVersion"};
    static constexpr std::array<std::string_view, 5> kUnpadded{"Comments", "LegalCopyright", "ProductVersion",
                                                               "InternalName", "OriginalFilename"};
    TargetReader& r = ctx.Reader;
    // No value is read here; ReadVersionStrings checks this entry by its own layout.
    if (key == "OLESelfRegister") return;
    bool known = false;
    for (std::string_view k : kPadded)
        if (key == k) {
            r.Skip(2);
            known = true;
        }
    for (std::string_view k : kUnpadded)
        if (key == k) known = true;
    if (!known) {
        // Any key outside both lists ends the step with 210.
        ctx.ErrorStatus = 210;
        return;
    }
    const std::string value = r.ReadWideZ();
    StoreVersionString(ctx, key, value);
    // A value of n characters takes 2(n+1) bytes with its terminator; that is 2 short of a
    // multiple of 4 when n is even, so 2 bytes are skipped to reach the next entry.
    if (value.size() % 2 == 0) r.Skip(2);
}

void ReadVersionStrings(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    for (int entry = 0; entry < kMaxVersionEntries; ++entry) {
        // The entry's start, kept so that its length can be used to jump past it.
        const std::uint64_t start = r.Position();
        const std::uint16_t length = r.ReadWord();
        // A zero length or a zero value length ends the table.
        if (length == 0) break;
        const std::uint16_t valueLength = r.ReadWord();
        if (valueLength == 0) break;
        // Skips the type word that comes before the key.
        r.Skip(2);
        const std::string key = r.ReadWideZ();
        if (FailedOnOverrun(ctx, 210)) return;
        ReadVersionEntry(ctx, key);
        if (ctx.ErrorStatus != 0) return;
        if (FailedOnOverrun(ctx, 210)) return;
        if (ctx.Model.ProjectType == 1 && key == "OriginalFilename") {
            r.Seek(start + length);
            // Type 1 becomes 2 only when the next entry has length 44, value length 2 and the key
            // OLESelfRegister; otherwise the table walk ends.
            if (r.ReadWord() != 44 || r.ReadWord() != 2) break;
            r.Skip(2);
            if (r.ReadWideZ() != "OLESelfRegister") break;
            ctx.Model.ProjectType = 2;
        }
    }

    // The four texts stored after the VB header.
    ProjectStrings& s = ctx.Model.Strings;
    // Overruns in the version table do not carry over into the texts read next.
    r.ClearOverrun();
    r.Seek(static_cast<std::uint64_t>(ctx.Model.Map.VBHeaderOffset) + 120);
    s.ExeName = r.ReadAnsiZ();
    bool printable = true;
    for (unsigned char c : s.ExeName)
        if (c < 32 || c > 127) printable = false;
    if (printable) {
        s.AppTitle = r.ReadAnsiZ();
        s.HelpFile = r.ReadAnsiZ();
        s.ProjectName = r.ReadAnsiZ();
    }
    // A rejected name or an overrun turns all four texts into "(INVALID)".
    if (!printable || r.Overran()) s.ExeName = s.AppTitle = s.HelpFile = s.ProjectName = "(INVALID)";
    r.ClearOverrun();
}

void ReadProjectDescription(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    const std::uint64_t R = RegistrationBlock(ctx);
    r.Seek(R);
    std::uint64_t base = R;
    if (r.ReadDWord() == kFormDataSignature) {
        r.Seek(R + 93);
        // When the registration block starts with form data, the description block follows it: a
        // word of 0x20 at R + 93 puts the base at R + 0x7E.
        base = R + 94 + r.ReadWord();
    }
    std::string& description = ctx.Model.Strings.ProjectDescription;
    // The reads above happen for every project type; only types 1 and 2 keep a description.
    if (ctx.Model.ProjectType != 1 && ctx.Model.ProjectType != 2) {
        description.clear();
        return;
    }
    r.Seek(base);
    r.ReadDWord();
    const std::uint32_t d2 = r.ReadDWord();
    const std::uint32_t d3 = r.ReadDWord();
    const std::uint32_t d4 = r.ReadDWord();
    // The first nonzero of d4, d3 and d2 is the text's offset from the base, so with d2 = 0x10 and
    // the other two 0 the text lies at base + 0x10. When all three are 0, the base itself is read.
    r.Seek(base + (d4 != 0 ? d4 : d3 != 0 ? d3 : d2));
    description = r.ReadAnsiZ();
    if (r.Overran()) description.clear();  // a block that points outside the file holds no description
    r.ClearOverrun();
}

void ReadLibraryName(RunContext& ctx) {
    BeginReads(ctx);
    std::string& library = ctx.Model.TargetLibraryName;
    if (ctx.Model.ProjectType == 1) {
        // Type 1 gets "(none)" without any reads.
        library = "(none)";
        return;
    }
    library.clear();
    const auto& sections = ctx.Model.Pe.Sections;
    // With fewer than four sections the name stays empty.
    if (sections.size() < 4) return;
    TargetReader& r = ctx.Reader;
    const std::uint64_t P = sections[3].PointerToRawData;
    r.Seek(P + 16);
    const std::uint16_t n = r.ReadWord();
    // The word at P + 16 is an offset from P, and the word found there must be 7, the unit count
    // of the first piece.
    r.Seek(P + n);
    if (r.ReadWord() != 7) return;
    std::string text = r.ReadWideN(7);
    const std::uint16_t m = r.ReadWord();
    // The text is the 7 units, then a colon and m units, then a colon and k units when k is
    // nonzero; pieces "abcdefg", "x" and "y" give "abcdefg:x:y".
    text += ":" + r.ReadWideN(m);
    const std::uint16_t k = r.ReadWord();
    if (k != 0) text += ":" + r.ReadWideN(k);
    // Only a text read in full is kept; otherwise the name stays empty.
    if (!r.Overran()) library = text;
    r.ClearOverrun();
}

void ReadProjectInfo(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    TargetMap& map = ctx.Model.Map;
    r.Seek(static_cast<std::uint64_t>(map.VBHeaderOffset) + 48);
    const std::uint64_t start = FileOffsetOf(ctx, r.ReadDWord());
    r.Seek(start);
    // A wrong signature sets 234 without stopping the reads here.
    if (r.ReadDWord() != 500) ctx.ErrorStatus = 234;
    r.Seek(start + 32);
    const std::uint32_t native = r.ReadDWord();
    if (FailedOnOverrun(ctx, 234)) return;
    // The stored position is the file offset plus 1.
    map.ProjectInfoPosition = static_cast<std::uint32_t>(start + 1);
    ctx.Model.Header.ProjectInfoAddress = map.ProjectInfoPosition;
    OutputList& project = ctx.Window.CompositeFiles[0].Lines;
    // A nonzero dword 32 bytes into the project info selects native code, and its value is kept as
    // an address.
    if (native != 0) {
        map.CodeType = "Native Code";
        map.NativeCodeAddress = native;
        map.NativeCodeOffset = native - ctx.Model.ImageBase;
        project.Add("CompilationType=0");
    } else {
        map.CodeType = "Pseudo Code";
        map.NativeCodeAddress = 0;
        map.NativeCodeOffset = 0;
        project.Add("CompilationType=-1");
    }
    ctx.Window.Panel.CodeType = map.CodeType;
}

void FindStartupModule(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    TargetMap& map = ctx.Model.Map;
    const std::uint64_t R = RegistrationBlock(ctx);
    r.Seek(R);
    // A registration block that starts with 0xCCFF is itself the startup form's data.
    if (r.ReadWord() == 0xCCFF) {
        TakeStartupForm(ctx, R);
        FailedOnOverrun(ctx, 208);
        return;
    }
    r.Seek(R + 8);
    // The dword at R + 8 counts from R + 4, so a value of 0x30 puts the candidate form at R +
    // 0x34.
    const std::uint64_t X = R + 4 + r.ReadDWord();
    r.Seek(X);
    // An overrun on this optional probe is not an error; it is cleared below.
    if (r.ReadWord() == 0xCCFF && !r.Overran()) {
        TakeStartupForm(ctx, X);
        FailedOnOverrun(ctx, 208);
        return;
    }
    r.ClearOverrun();
    r.Seek(static_cast<std::uint64_t>(map.VBHeaderOffset) + 44);
    const std::uint32_t address = r.ReadDWord();
    if (FailedOnOverrun(ctx, 208)) return;
    if (address == 0) {
        // A standard EXE without Sub Main starts with a form.
        if (const std::uint64_t form = FormDataAfterRegistration(ctx, R); form != kNoOffset) {
            TakeStartupForm(ctx, form);
            FailedOnOverrun(ctx, 208);
            return;
        }
        // StartupKind 254 marks a program with neither a startup form nor a Sub Main address.
        map.StartupKind = 254;
        map.StartupModuleText = "(None)";
        return;
    }
    // An address outside the image ends the step with 208.
    if (!InsideImage(ctx, address)) {
        ctx.ErrorStatus = 208;
        return;
    }
    map.StartupKind = 1;
    map.StartupModuleText = "(Sub) Main [BAS]";
    InsertStartupLine(ctx, "Sub Main");
    // The descriptor is first image-relative. For P-code it is replaced by the file offset of the
    // dword one byte past that place.
    ctx.Model.SubMainDescriptor = address - ctx.Model.ImageBase;
    if (ctx.PseudoCode()) {
        r.Seek(address - ctx.Model.ImageBase + 1);
        ctx.Model.SubMainDescriptor = static_cast<double>(FileOffsetOf(ctx, r.ReadDWord()));
        FailedOnOverrun(ctx, 208);
    }
}

void ReadVBHeader(RunContext& ctx) {
    // The fields are read in their file order from the header start, with no seeks between them,
    // so a field added or moved here shifts every field after it.
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    VBHeader& h = ctx.Model.Header;
    r.Seek(ctx.Model.Map.VBHeaderOffset);
    h.Signature = r.ReadFixed(4);
    h.RuntimeBuild = r.ReadWord();
    h.LanguageDll = r.ReadFixed(14);
    for (auto& w : h.SecondLanguageDll) w = r.ReadWord();
    h.RuntimeRevision = r.ReadWord();
    for (auto& w : h.Lcid) w = r.ReadWord();
    for (auto& w : h.SecondLcid) w = r.ReadWord();
    h.SubMainAddress = r.ReadDWord();
    h.ProjectInfoAddress = r.ReadDWord();
    h.MdlIntCtls = r.ReadDWord();
    h.MdlIntCtls2 = r.ReadDWord();
    h.ThreadFlags = r.ReadDWord();
    h.ThreadCount = r.ReadDWord();
    h.FormCount = r.ReadWord();
    h.ExternalComponentCount = r.ReadWord();
    h.ThunkCount = r.ReadDWord();
    h.GuiTableAddress = r.ReadDWord();
    h.ExternalTableAddress = r.ReadDWord();
    h.ComRegisterDataAddress = r.ReadDWord();
    h.ExeNameOffset = r.ReadDWord();
    h.TitleOffset = r.ReadDWord();
    h.HelpFileOffset = r.ReadDWord();
    h.ProjectNameOffset = r.ReadDWord();
    FailedOnOverrun(ctx, kInternalFileError);
}

}  // namespace redere6
