#include "target/read/VbProjectReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/CodePage.h"
#include "sourcefiles/VbNames.h"
#include "target/read/ObjectTable.h"
#include "target/model/ReadChecks.h"

namespace redere6 {

namespace {

constexpr std::uint32_t kFormDataSignature = 0x0031CCFF;
constexpr int kMaxResourceDepth = 3;

// The COM registration block of a standard EXE starts 12 bytes after the entry point.
std::uint64_t RegistrationBlock(const RunContext& ctx) { return static_cast<std::uint64_t>(ctx.Model.Map.EntryPoint) + 12; }

void InsertStartupLine(RunContext& ctx, const std::string& name) {
    ctx.Out.CompositeFiles[0].Lines.Insert(1, "Startup=\"" + name + "\"");
}

// A start-up form whose data begins at offset: its name and the startup line.
void TakeStartupForm(RunContext& ctx, std::uint64_t offset) {
    TargetReader& r = ctx.Reader;
    r.Seek(offset + 2);
    if ((r.ReadWord() & 0x7FFF) != 0x31) {
        ctx.ErrorStatus = 288;
        return;
    }
    ctx.Model.SubMainDescriptor = 0;
    ctx.Model.Map.StartupKind = 0xCCFF;
    r.Seek(offset + 100);
    const std::string name = r.ReadName();
    if (FailedOnOverrun(ctx, 208)) return;
    InsertStartupLine(ctx, VbIdentifier(name));
    ctx.Model.Map.StartupModuleText = name + " [FRM]";
}

// The form data that follows the COM registration block: of the GUI table's forms, the first at
// or after it. The registration data of public objects can stand between the block and the form.
std::uint64_t FormDataAfterRegistration(RunContext& ctx, std::uint64_t R) {
    TargetReader& r = ctx.Reader;
    r.Seek(static_cast<std::uint64_t>(ctx.Model.Map.VBHeaderOffset) + 76);
    std::uint64_t entry = FileOffsetOf(ctx, r.ReadDWord());
    std::uint64_t nearest = kNoOffset;
    for (int i = 0; i < kMaxGuiEntries && !r.Overran(); ++i, entry += 80) {
        r.Seek(entry);
        if (r.ReadDWord() != 80) break;
        r.Seek(entry + 72);
        const std::uint64_t data = FileOffsetOf(ctx, r.ReadDWord());
        r.Seek(data);
        if (r.ReadDWord() != kFormDataSignature) continue;
        r.Seek(data + 98);
        r.ReadWord();
        r.ReadName();
        const std::uint8_t kind = r.ReadByte();
        if ((kind == 13 || kind == 20) && data >= R && data < nearest && !r.Overran()) nearest = data;
    }
    r.ClearOverrun();
    return nearest;
}

constexpr std::uint64_t kVersionBlockHeader = 6;  // length, value length, type
constexpr int kMaxVersionBlocks = 64;               // children walked per block, String entries included
constexpr std::uint32_t kMaxVersionKeyLength = 64;

bool KeyIs(const std::u16string& key, std::string_view ascii) {
    return key.size() == ascii.size() && std::equal(key.begin(), key.end(), ascii.begin(), [](char16_t a, char b) {
               return a == static_cast<unsigned char>(b);
           });
}

// Blocks are aligned to 4 bytes from the start of the resource.
std::uint64_t AlignedTo4(std::uint64_t base, std::uint64_t offset) {
    return offset < base ? offset : base + ((offset - base + 3) & ~std::uint64_t{3});
}

// Reads the block header at start; false when it does not fit between start and limit.
bool ReadBlock(TargetReader& r, std::uint64_t base, std::uint64_t start, std::uint64_t limit, VersionBlock& block) {
    r.Seek(start);
    const std::uint16_t length = r.ReadWord();
    block.ValueLength = r.ReadWord();
    r.ReadWord();
    block.Key = r.ReadUtf16Z(kMaxVersionKeyLength);
    if (r.Overran() || length < kVersionBlockHeader || start + length > limit || r.Position() > start + length) {
        r.ClearOverrun();
        return false;
    }
    block.End = start + length;
    block.ValueStart = AlignedTo4(base, r.Position());
    return true;
}

// Calls visit for each child block between first and end, each aligned after the one before; a
// child that does not fit or a visit that returns false ends the walk, which then returns false.
template <typename Visit>
bool ForEachChild(TargetReader& r, std::uint64_t base, std::uint64_t first, std::uint64_t end, Visit visit) {
    std::uint64_t next = AlignedTo4(base, first);
    for (int n = 0; n < kMaxVersionBlocks && next + kVersionBlockHeader <= end; ++n) {
        VersionBlock block;
        if (!ReadBlock(r, base, next, end, block) || !visit(block)) return false;
        next = AlignedTo4(base, block.End);
    }
    return true;
}

// A string table's key is eight hexadecimal digits: the language, then the code page.
std::optional<std::uint16_t> TableLanguage(const std::u16string& key) {
    if (key.size() != 8) return std::nullopt;
    std::uint16_t language = 0;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = key[static_cast<std::size_t>(i)];
        const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                            : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        language = static_cast<std::uint16_t>(language * 16 + digit);
    }
    return language;
}

// The language of the LCID the VB header keeps (offset 36); 0 when it cannot be read.
std::uint16_t VbHeaderLanguage(RunContext& ctx) {
    TargetReader& r = ctx.Reader;
    PositionGuard keep(r);
    r.ClearOverrun();
    r.Seek(static_cast<std::uint64_t>(ctx.Model.Map.VBHeaderOffset) + 36);
    const std::uint16_t language = r.ReadWord();
    const bool overran = r.Overran();
    r.ClearOverrun();
    return overran ? 0 : language;
}

}  // namespace

void CheckVBSignature(RunContext& ctx) {
    BeginReads(ctx);
    ctx.Model.Pe.Signatures.VBSignature = ctx.Reader.ReadFixed(4);
    if (FailedOnOverrun(ctx, 205)) return;
    if (ctx.Model.Pe.Signatures.VBSignature != "VB5!") ctx.ErrorStatus = 205;
}

void FindVersionResource(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    TargetMap& map = ctx.Model.Map;
    map.VersionResourceRva = 0;
    map.VersionResourceOffset = 0;
    const PeModel& pe = ctx.Model.Pe;
    if (pe.ResourceSectionIndex == 0) return;  // no resource section: no version resource

    r.Skip(12);
    const std::uint16_t named = r.ReadWord();
    const std::uint16_t ids = r.ReadWord();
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
        r.Seek(static_cast<std::uint64_t>(map.ResourceOffset) + (offset & 0x7FFFFFFFu) + 20);
        offset = r.ReadDWord();
        if (r.Overran()) return;
    }
    r.Seek(static_cast<std::uint64_t>(map.ResourceOffset) + offset);
    const std::uint32_t rva = r.ReadDWord();
    const std::uint32_t size = r.ReadDWord();
    const SectionEntry& section = pe.Sections[pe.ResourceSectionIndex];
    if (r.Overran() || rva < section.VirtualAddress) return;
    const std::uint64_t fileOffset = static_cast<std::uint64_t>(rva) - section.VirtualAddress + section.PointerToRawData;
    // A resource whose first block header lies outside the file counts as absent.
    if (fileOffset == 0 || !r.Holds(fileOffset, kVersionBlockHeader)) return;
    map.VersionResourceRva = rva;
    map.VersionResourceOffset = static_cast<std::uint32_t>(fileOffset);
    map.VersionResourceSize = size;
}

void StoreVersionString(RunContext& ctx, const std::string& key, const std::string& value) {
    ProjectStrings& s = ctx.Model.Strings;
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

void ReadVersionEntry(RunContext& ctx, const VersionBlock& entry) {
    static constexpr std::array<std::string_view, 10> kKeys{
        "Comments",       "CompanyName",    "FileDescription", "LegalCopyright", "LegalTrademarks",
        "ProductName",    "FileVersion",    "ProductVersion",  "InternalName",   "OriginalFilename"};
    if (KeyIs(entry.Key, "OLESelfRegister")) {
        // The entry VB6 adds for an ActiveX EXE, whose entry stub is that of a standard EXE.
        if (ctx.Model.ProjectType == 1) ctx.Model.ProjectType = 2;
        return;
    }
    for (std::string_view key : kKeys) {
        if (!KeyIs(entry.Key, key)) continue;
        // The value runs to its terminator, within the entry.
        const std::uint64_t room = entry.End > entry.ValueStart ? (entry.End - entry.ValueStart) / 2 : 0;
        const auto limit = static_cast<std::uint32_t>(std::min<std::uint64_t>(room, TargetReader::kMaxTextLength));
        ctx.Reader.Seek(entry.ValueStart);
        ctx.Model.Version.Entries.emplace_back(std::string(key), ctx.Reader.ReadUtf16Z(limit));
        return;
    }
    ctx.ErrorStatus = 210;
}

void ReadVersionResource(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    const TargetMap& map = ctx.Model.Map;
    const std::uint64_t base = map.VersionResourceOffset;
    const std::uint64_t fileEnd = r.FileLength();
    const std::uint64_t limit =
        map.VersionResourceSize != 0 ? std::min<std::uint64_t>(base + map.VersionResourceSize, fileEnd) : fileEnd;
    VersionBlock root;
    if (!ReadBlock(r, base, base, limit, root) || !KeyIs(root.Key, "VS_VERSION_INFO")) {
        ctx.ErrorStatus = 210;
        return;
    }
    // The fixed file information, then StringFileInfo and VarFileInfo in either order.
    bool stringsFound = false;
    std::optional<std::uint16_t> tableLanguage;
    const std::uint64_t children = AlignedTo4(base, root.ValueStart + root.ValueLength);
    ForEachChild(r, base, children, root.End, [&](const VersionBlock& block) {
        if (KeyIs(block.Key, "VarFileInfo")) {
            ForEachChild(r, base, block.ValueStart, block.End, [&](const VersionBlock& var) {
                // Its first language and code page pair.
                VersionTexts& version = ctx.Model.Version;
                if (!KeyIs(var.Key, "Translation") || var.ValueStart + 4 > var.End || version.HasTranslation)
                    return true;
                r.Seek(var.ValueStart);
                const std::uint16_t language = r.ReadWord();
                if (r.Overran()) return true;
                version.HasTranslation = true;
                version.TranslationLanguage = language;
                return true;
            });
        } else if (KeyIs(block.Key, "StringFileInfo") && !stringsFound) {
            // The first string table holds the texts; its key names its language and code page.
            VersionBlock table;
            if (!ReadBlock(r, base, block.ValueStart, block.End, table)) {
                ctx.ErrorStatus = 210;
                return false;
            }
            stringsFound = true;
            tableLanguage = TableLanguage(table.Key);
            const bool whole = ForEachChild(r, base, table.ValueStart, table.End, [&](const VersionBlock& entry) {
                ReadVersionEntry(ctx, entry);
                return ctx.ErrorStatus == 0;
            });
            if (!whole && ctx.ErrorStatus == 0) ctx.ErrorStatus = 210;
            return ctx.ErrorStatus == 0;
        }
        return true;
    });
    r.ClearOverrun();
    // The table's language stands for the translation when the resource has none.
    VersionTexts& version = ctx.Model.Version;
    if (!version.HasTranslation && tableLanguage) {
        version.HasTranslation = true;
        version.TranslationLanguage = *tableLanguage;
    }
}

void ChooseCodePage(RunContext& ctx) {
    int chosen = ctx.Options().CodePage;
    if (chosen == 0) {
        const std::uint16_t language = VbHeaderLanguage(ctx);
        if (!IsEnglishLanguage(language)) chosen = AnsiCodePageOfLanguage(language);
    }
    const VersionTexts& version = ctx.Model.Version;
    if (chosen == 0 && version.HasTranslation && !IsEnglishLanguage(version.TranslationLanguage))
        chosen = AnsiCodePageOfLanguage(version.TranslationLanguage);
    if (chosen == 0) {
        // A program built with an English IDE on, say, a Russian system says English everywhere:
        // its texts tell.
        for (int candidate : {1252, 1251, 1250, 1253, 1254, 1257, 1255, 1256, 1258, 874}) {
            const bool holds = std::all_of(version.Entries.begin(), version.Entries.end(),
                                           [&](const auto& entry) { return CodePageHolds(entry.second, candidate); });
            if (holds) {
                chosen = candidate;
                break;
            }
        }
    }
    if (chosen == 0) chosen = kDefaultCodePage;
    ctx.Model.CodePage = chosen;
    ctx.Out.CodePage = chosen;
}

void ReadVersionStrings(RunContext& ctx) {
    for (const auto& [key, value] : ctx.Model.Version.Entries)
        StoreVersionString(ctx, key, ToCodePage(value, ctx.Model.CodePage));

    TargetReader& r = ctx.Reader;
    // The four texts stored after the VB header.
    ProjectStrings& s = ctx.Model.Strings;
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
        base = R + 94 + r.ReadWord();
    }
    std::string& description = ctx.Model.Strings.ProjectDescription;
    if (ctx.Model.ProjectType != 1 && ctx.Model.ProjectType != 2) {
        description.clear();
        return;
    }
    r.Seek(base);
    r.ReadDWord();
    const std::uint32_t d2 = r.ReadDWord();
    const std::uint32_t d3 = r.ReadDWord();
    const std::uint32_t d4 = r.ReadDWord();
    r.Seek(base + (d4 != 0 ? d4 : d3 != 0 ? d3 : d2));
    description = r.ReadAnsiZ();
    if (r.Overran()) description.clear();  // a block that points outside the file holds no description
    r.ClearOverrun();
}

void ReadLibraryName(RunContext& ctx) {
    BeginReads(ctx);
    std::string& library = ctx.Model.TargetLibraryName;
    if (ctx.Model.ProjectType == 1) {
        library = "(none)";
        return;
    }
    library.clear();
    const auto& sections = ctx.Model.Pe.Sections;
    if (sections.size() < 4) return;
    TargetReader& r = ctx.Reader;
    const std::uint64_t P = sections[3].PointerToRawData;
    r.Seek(P + 16);
    const std::uint16_t n = r.ReadWord();
    r.Seek(P + n);
    if (r.ReadWord() != 7) return;
    const int codePage = ctx.Model.CodePage;
    std::string text = ToCodePage(r.ReadUtf16N(7), codePage);
    const std::uint16_t m = r.ReadWord();
    text += ":" + ToCodePage(r.ReadUtf16N(m), codePage);
    const std::uint16_t k = r.ReadWord();
    if (k != 0) text += ":" + ToCodePage(r.ReadUtf16N(k), codePage);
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
    if (r.ReadDWord() != 500) ctx.ErrorStatus = 234;
    r.Seek(start + 32);
    const std::uint32_t native = r.ReadDWord();
    if (FailedOnOverrun(ctx, 234)) return;
    map.ProjectInfoPosition = static_cast<std::uint32_t>(start + 1);
    ctx.Model.Header.ProjectInfoAddress = map.ProjectInfoPosition;
    OutputList& project = ctx.Out.CompositeFiles[0].Lines;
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
    ctx.Out.Panel.CodeType = map.CodeType;
}

void FindStartupModule(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    TargetMap& map = ctx.Model.Map;
    const std::uint64_t R = RegistrationBlock(ctx);
    r.Seek(R);
    if (r.ReadWord() == 0xCCFF) {
        TakeStartupForm(ctx, R);
        FailedOnOverrun(ctx, 208);
        return;
    }
    r.Seek(R + 8);
    const std::uint64_t X = R + 4 + r.ReadDWord();
    r.Seek(X);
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
        map.StartupKind = 254;
        map.StartupModuleText = "(None)";
        return;
    }
    if (!InsideImage(ctx, address)) {
        ctx.ErrorStatus = 208;
        return;
    }
    map.StartupKind = 1;
    map.StartupModuleText = "(Sub) Main [BAS]";
    InsertStartupLine(ctx, "Sub Main");
    ctx.Model.SubMainDescriptor = address - ctx.Model.ImageBase;
    if (ctx.PseudoCode()) {
        r.Seek(address - ctx.Model.ImageBase + 1);
        ctx.Model.SubMainDescriptor = static_cast<double>(FileOffsetOf(ctx, r.ReadDWord()));
        FailedOnOverrun(ctx, 208);
    }
}

void ReadVBHeader(RunContext& ctx) {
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
