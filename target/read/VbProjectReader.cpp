/*
 * Reads the VB6 structures of a standard EXE once the PE steps have placed the VB header, and
 * fills the model with the version texts, the code page, the project texts, the project
 * information and the start-up module. Each public step takes the file view and the model and
 * returns a RunError. The steps build on each other. ReadVersionResource reads the offset and size
 * that FindVersionResource stored. ChooseCodePage uses the version's languages and texts, and
 * ReadVersionStrings converts those texts with the chosen page. FindStartupModule needs the code
 * kind that ReadProjectInfo sets. Reads go through Cursor, whose failures either become the step's
 * code through Finish or are dropped with Forgive where a bad read only means the data is absent.
 */
#include "target/read/VbProjectReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/TextBytesCodePage.h"
#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/Layouts.h"
#include "target/read/FormTextBytes.h"
#include "target/read/ObjectTable.h"
#include "target/read/ReadStep.h"

namespace redere6 {

namespace {

// How many subdirectory hops below the type level are followed before the version resource counts
// as absent; it also bounds the walk when a directory's offsets lead back into themselves.
constexpr int kMaxResourceDepth = 3;
constexpr int kMaxVersionBlocks = 64;  // children walked per block, String entries included
// The most UTF-16 units read for a block's key; a longer key runs past its block and the block is
// refused.
constexpr std::uint32_t kMaxVersionKeyLength = 64;

// The COM registration block of a standard EXE.
std::uint64_t RegistrationBlock(const ProjectModel& model) {
    // File offset of the COM registration block: a fixed distance past the entry point, which is
    // treated here as a file offset.
    return static_cast<std::uint64_t>(model.Map.EntryPoint) + ExeEntryStubLayout::RegistrationBlock;
}

// File offset of a field of the VB header, given the field's offset within the header.
std::uint64_t VbHeaderField(const ProjectModel& model, std::uint64_t field) {
    return static_cast<std::uint64_t>(model.Map.VBHeaderOffset) + field;
}

// A start-up form whose data begins at offset: its name and the startup line.
RunError TakeStartupForm(const TargetView& file, ProjectModel& model, std::uint64_t offset) {
    // The form data's flags word; the top bit is masked off before the comparison, so either value
    // of it is accepted.
    Cursor c(file, FileOffset(offset + FormDataLayout::Flags));
    if ((c.ReadWord() & 0x7FFF) != FormDataLayout::FormFlags) return Refuse(c, RunError::BadCodeData);
    // The start-up kind and descriptor are set before the name is read.
    model.SubMainDescriptor = 0;
    model.Map.StartupKind = FormDataLayout::StartupMark;
    c.Seek(FileOffset(offset + FormDataLayout::Name));
    const std::string name = c.ReadName();
    // A name that cannot be read ends the step with UnknownStartupModule, and StartupName stays as
    // it was.
    if (RunError error; !Finished(c, RunError::UnknownStartupModule, error)) return error;
    model.Map.StartupName = name;
    // The position is one-based, as Position1 gives it elsewhere: form data at offset 0x1A00 is
    // stored as 0x1A01.
    model.Map.StartupFormPosition = static_cast<std::uint32_t>(offset + 1);
    model.Map.StartupModuleText = name + " [FRM]";
    return RunError::None;
}

// The form data that follows the COM registration block: of the GUI table's forms, the first at
// or after it. The registration data of public objects can stand between the block and the form.
std::optional<std::uint64_t> FormDataAfterRegistration(const TargetView& file, const ProjectModel& model,
                                                       std::uint64_t registration) {
    // The GUI table's address in the VB header is a virtual address; FileOffsetOfAddress turns it
    // into a file offset through ImageBase.
    Cursor c(file, FileOffset(VbHeaderField(model, VbHeaderLayout::GuiTable)));
    std::uint64_t entry = FileOffsetOfAddress(c.ReadDWord(), model.ImageBase).Value();
    std::optional<std::uint64_t> nearest;
    // At most kMaxGuiEntries entries are walked, and the walk stops at the first failed read.
    // Entries lie back to back, GuiEntryLayout::Size apart.
    for (int i = 0; i < kMaxGuiEntries && !c.Failed(); ++i, entry += GuiEntryLayout::Size) {
        c.Seek(FileOffset(entry));
        // Each entry opens with its own size; an entry of another size ends the table.
        if (c.ReadDWord() != GuiEntryLayout::Size) break;
        c.Seek(FileOffset(entry + GuiEntryLayout::FormData));
        const std::uint64_t data = FileOffsetOfAddress(c.ReadDWord(), model.ImageBase).Value();
        c.Seek(FileOffset(data));
        // An entry whose form data lacks the signature is skipped, but the walk goes on to the
        // next entry.
        if (c.ReadDWord() != FormDataLayout::Signature) continue;
        // Reads past the name length and the name to reach the kind byte that follows them.
        c.Seek(FileOffset(data + FormDataLayout::NameLength));
        c.ReadWord();
        c.ReadName();
        const std::uint8_t kind = c.ReadByte();
        // Kind 13 is a form, 20 an MDI form.
        if ((kind == 13 || kind == 20) && data >= registration && (!nearest || data < *nearest) && !c.Failed())
            nearest = data;
    }
    // A read outside the file only ends the search; the caller gets whichever form was found, or
    // none.
    c.Forgive();
    return nearest;
}

// Compares the UTF-16 key to ASCII text unit by unit. The lengths must match, and each char is
// taken as unsigned, so a byte from 0x80 up matches only the UTF-16 unit of that value.
bool KeyIs(const std::u16string& key, std::string_view ascii) {
    return key.size() == ascii.size() && std::equal(key.begin(), key.end(), ascii.begin(), [](char16_t a, char b) {
               return a == static_cast<unsigned char>(b);
           });
}

// One block of the VS_VERSIONINFO tree: where it ends, its key, and where its value begins.
struct VersionBlock {
    // Offset just past the block: its start plus the length in its header.
    std::uint64_t End = 0;
    // Offset where the value begins: the end of the key, aligned.
    std::uint64_t ValueStart = 0;
    // The value length word from the header; the root's is added as a byte count to find its
    // children.
    std::uint16_t ValueLength = 0;
    std::u16string Key;
};

// Blocks are aligned to 4 bytes from the start of the resource.
std::uint64_t Aligned(std::uint64_t base, std::uint64_t offset) {
    // Rounds offset up to the alignment, measured from base; an offset before base comes back
    // unchanged. With base 0x1002 and offset 0x1007, the distance 5 becomes 8, giving 0x100A. The
    // mask needs an alignment that is a power of two.
    constexpr std::uint64_t kMask = VersionBlockLayout::Alignment - 1;
    return offset < base ? offset : base + ((offset - base + kMask) & ~kMask);
}

// Reads the block header at start, within the resource; false when it does not fit between start
// and limit.
bool ReadBlock(const TargetView& resource, std::uint64_t base, std::uint64_t start, std::uint64_t limit,
               VersionBlock& block) {
    // The header is three words (length, value length and a type word that is skipped), then the
    // key up to its terminator. Offsets are in the same terms as base and limit.
    Cursor c(resource, FileOffset(start));
    const std::uint16_t length = c.ReadWord();
    block.ValueLength = c.ReadWord();
    c.ReadWord();
    block.Key = c.ReadUtf16Z(kMaxVersionKeyLength);
    const std::uint64_t after = c.Offset().Value();
    // A block is refused when a read failed, when its length is shorter than a header, when it
    // passes limit, or when its key runs past its own end.
    if (c.Failed() || length < VersionBlockLayout::Header || start + length > limit || after > start + length) {
        c.Forgive();
        return false;
    }
    block.End = start + length;
    block.ValueStart = Aligned(base, after);
    return true;
}

// Calls visit for each child block between first and end, each aligned after the one before; a
// child that does not fit or a visit that returns false ends the walk, which then returns false.
template <typename Visit>
bool ForEachChild(const TargetView& resource, std::uint64_t base, std::uint64_t first, std::uint64_t end, Visit visit) {
    // The walk ends without failure when less than a header's worth of room is left before end, or
    // after kMaxVersionBlocks children even if more remain.
    std::uint64_t next = Aligned(base, first);
    for (int n = 0; n < kMaxVersionBlocks && next + VersionBlockLayout::Header <= end; ++n) {
        VersionBlock block;
        // A child that does not fit and a visit that returns false both end the walk with false.
        if (!ReadBlock(resource, base, next, end, block) || !visit(block)) return false;
        next = Aligned(base, block.End);
    }
    return true;
}

// A string table's key is eight hexadecimal digits: the language, then the code page.
std::optional<std::uint16_t> TableLanguage(const std::u16string& key) {
    // Only the first four digits, the language, are parsed; the code page digits are not checked.
    // Key "041904B0" gives 0x0419, which is 1049. Any other length, or a non-hex digit, gives no
    // language.
    if (key.size() != 8) return std::nullopt;
    std::uint16_t language = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const char16_t c = key[i];
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : -1;
        if (digit < 0) return std::nullopt;
        language = static_cast<std::uint16_t>(language * 16 + digit);
    }
    return language;
}

// A String entry of the string table; VersionResourceData for a key outside the known ones.
RunError ReadVersionEntry(const TargetView& resource, ProjectModel& model, const VersionBlock& entry) {
    // The ten keys whose values are kept.
    static constexpr std::array<std::string_view, 10> kKeys{
        "Comments",    "CompanyName", "FileDescription", "LegalCopyright", "LegalTrademarks",
        "ProductName", "FileVersion", "ProductVersion",  "InternalName",   "OriginalFilename"};
    if (KeyIs(entry.Key, "OLESelfRegister")) {
        // The entry VB6 adds for an ActiveX EXE, whose entry stub is that of a standard EXE.
        if (model.ProjectType == 1) model.ProjectType = 2;
        return RunError::None;
    }
    for (std::string_view key : kKeys) {
        if (!KeyIs(entry.Key, key)) continue;
        // The value runs to its terminator, within the entry.
        const std::uint64_t room = entry.End > entry.ValueStart ? (entry.End - entry.ValueStart) / 2 : 0;
        const auto limit = static_cast<std::uint32_t>(std::min<std::uint64_t>(room, Cursor::kMaxTextLength));
        Cursor c(resource, FileOffset(entry.ValueStart));
        model.Version.Entries.emplace_back(std::string(key), c.ReadUtf16Z(limit));
        // A value that cannot be read whole is forgiven; the entry is added with what the read
        // returned.
        c.Forgive();
        return RunError::None;
    }
    // An unknown key fails the string table walk in ReadVersionResource.
    return RunError::VersionResourceData;
}

// Copies one version text into its field by key; a key outside the ten leaves every field as it
// was.
void StoreVersionString(ProjectStrings& s, const std::string& key, const std::string& value) {
    if (key == "Comments")
        s.Comments = value;
    else if (key == "CompanyName")
        s.CompanyName = value;
    else if (key == "FileDescription")
        s.FileDescription = value;
    else if (key == "LegalCopyright")
        s.LegalCopyright = value;
    else if (key == "LegalTrademarks")
        s.LegalTrademarks = value;
    else if (key == "ProductName")
        s.ProductName = value;
    else if (key == "FileVersion")
        s.FileVersion = value;
    else if (key == "ProductVersion")
        s.ProductVersion = value;
    else if (key == "InternalName")
        s.InternalName = value;
    else if (key == "OriginalFilename")
        s.OriginalFilename = value;
}

// The language of the LCID the VB header keeps; 0 when it cannot be read.
std::uint16_t VbHeaderLanguage(const TargetView& file, const ProjectModel& model) {
    // Reads one word at the VB header's LCID field.
    Cursor c(file, FileOffset(VbHeaderField(model, VbHeaderLayout::Lcid)));
    const std::uint16_t language = c.ReadWord();
    const bool failed = !c.Ok();
    return failed ? 0 : language;
}

}  // namespace

// The cursor is bounded to the VB header's size. A signature that cannot be read and one other
// than "VB5!" both give NotVbVersion.
RunError CheckVBSignature(const TargetView& file, ProjectModel& model) {
    const FileOffset at(model.Map.VBHeaderOffset);
    Cursor c(file, at, VbHeaderLayout::Size);
    model.Pe.Signatures.VBSignature = c.ReadFixed(VbHeaderLayout::SignatureLength);
    if (RunError error; !Finished(c, RunError::NotVbVersion, error)) return error;
    return model.Pe.Signatures.VBSignature == "VB5!" ? RunError::None : RunError::NotVbVersion;
}

// Always returns None: a missing or unreadable part of the resource tree only leaves the version
// offset and RVA at 0. ResourceOffset is set before the check on the section index.
RunError FindVersionResource(const TargetView& file, ProjectModel& model) {
    TargetMap& map = model.Map;
    const PeModel& pe = model.Pe;
    const auto& sections = pe.Sections;
    map.ResourceOffset =
        pe.ResourceSectionIndex < sections.size() ? sections[pe.ResourceSectionIndex].PointerToRawData : 0;
    map.VersionResourceRva = 0;
    map.VersionResourceOffset = 0;
    // Index 0 counts as having no resource section.
    if (pe.ResourceSectionIndex == 0) return RunError::None;  // no resource section: no version resource

    const std::uint64_t root = map.ResourceOffset;
    // Only the directory header, up to its first entry, may be read here.
    Cursor header(file, FileOffset(root), ResourceDirectoryLayout::Entries);
    header.Skip(ResourceDirectoryLayout::NamedEntries);
    const std::uint16_t named = header.ReadWord();
    const std::uint16_t ids = header.ReadWord();
    if (header.Failed()) {
        header.Forgive();
        return RunError::None;
    }
    // The type level: the entries with an id follow those with a name.
    const FileOffset idEntries(root + ResourceDirectoryLayout::Entries + ResourceDirectoryLayout::EntrySize * named);
    Cursor entries(file, idEntries, ResourceDirectoryLayout::EntrySize * ids);
    std::uint32_t offset = 0;
    bool found = false;
    // Each id entry is an id and an offset; the offset of the version type's entry is kept for the
    // walk below.
    for (std::uint16_t i = 0; i < ids && !entries.Failed(); ++i) {
        const std::uint32_t id = entries.ReadDWord();
        offset = entries.ReadDWord();
        if (id == ResourceDirectoryLayout::VersionType) {
            found = true;
            break;
        }
    }
    const bool failed = !entries.Ok();
    if (!found || failed) return RunError::None;

    // Below the type level the first name and the first language are taken.
    for (int depth = 0; (offset & ResourceDirectoryLayout::SubdirectoryFlag) != 0; ++depth) {
        if (depth == kMaxResourceDepth) return RunError::None;
        Cursor c(file, FileOffset(root + (offset & ~ResourceDirectoryLayout::SubdirectoryFlag) +
                                  ResourceDirectoryLayout::FirstEntryOffset));
        offset = c.ReadDWord();
        if (c.Failed()) {
            c.Forgive();
            return RunError::None;
        }
    }
    const FileOffset dataEntry(root + offset);
    Cursor c(file, dataEntry, ResourceDataEntryLayout::Size);
    const std::uint32_t rva = c.ReadDWord();
    const std::uint32_t size = c.ReadDWord();
    // The data entry gives an RVA, which is turned into a file offset through the resource
    // section. With the section at VA 0x5000 and raw data at 0x3000, RVA 0x5120 gives 0x3120. An
    // RVA below the section's VA counts as absent.
    const SectionEntry& section = pe.Sections[pe.ResourceSectionIndex];
    const bool readFailed = !c.Ok();
    if (readFailed || rva < section.VirtualAddress) return RunError::None;
    const std::uint64_t fileOffset =
        static_cast<std::uint64_t>(rva) - section.VirtualAddress + section.PointerToRawData;
    // A resource whose first block header lies outside the file counts as absent.
    if (fileOffset == 0 || !file.Holds(FileOffset(fileOffset), VersionBlockLayout::Header)) return RunError::None;
    map.VersionResourceRva = rva;
    // The file offset is kept as 32 bits.
    map.VersionResourceOffset = static_cast<std::uint32_t>(fileOffset);
    map.VersionResourceSize = size;
    return RunError::None;
}

// The resource ends at its stated size, clipped to the file's end, or at the file's end when the
// size is 0. Its root block must be keyed VS_VERSION_INFO, or the step fails with
// VersionResourceData.
RunError ReadVersionResource(const TargetView& file, ProjectModel& model) {
    const TargetMap& map = model.Map;
    const std::uint64_t base = map.VersionResourceOffset;
    const std::uint64_t fileEnd = file.Length();
    const std::uint64_t limit =
        map.VersionResourceSize != 0 ? std::min<std::uint64_t>(base + map.VersionResourceSize, fileEnd) : fileEnd;
    const TargetView resource = file.Slice(FileOffset(base), limit - base);
    VersionBlock root;
    if (!ReadBlock(resource, base, base, limit, root) || !KeyIs(root.Key, "VS_VERSION_INFO"))
        return RunError::VersionResourceData;
    // The fixed file information, then StringFileInfo and VarFileInfo in either order.
    RunError error = RunError::None;
    bool stringsFound = false;
    std::optional<std::uint16_t> tableLanguage;
    VersionTexts& version = model.Version;
    // The root's value, the fixed file information, is stepped over to reach the children.
    const std::uint64_t children = Aligned(base, root.ValueStart + root.ValueLength);
    // The walk's own result is dropped; only errors raised inside StringFileInfo reach the caller
    // through error.
    ForEachChild(resource, base, children, root.End, [&](const VersionBlock& block) {
        if (KeyIs(block.Key, "VarFileInfo")) {
            ForEachChild(resource, base, block.ValueStart, block.End, [&](const VersionBlock& var) {
                // Its first language and code page pair.
                if (!KeyIs(var.Key, "Translation") || var.ValueStart + 4 > var.End || version.HasTranslation)
                    return true;
                Cursor c(resource, FileOffset(var.ValueStart));
                const std::uint16_t language = c.ReadWord();
                if (c.Failed()) {
                    c.Forgive();
                    return true;
                }
                version.HasTranslation = true;
                version.TranslationLanguage = language;
                return true;
            });
        } else if (KeyIs(block.Key, "StringFileInfo") && !stringsFound) {
            // The first string table holds the texts; its key names its language and code page.
            VersionBlock table;
            // Only the first table inside StringFileInfo is read. A table that does not fit stops
            // the whole walk.
            if (!ReadBlock(resource, base, block.ValueStart, block.End, table)) {
                error = RunError::VersionResourceData;
                return false;
            }
            stringsFound = true;
            tableLanguage = TableLanguage(table.Key);
            const bool whole =
                ForEachChild(resource, base, table.ValueStart, table.End, [&](const VersionBlock& entry) {
                    error = ReadVersionEntry(resource, model, entry);
                    return error == RunError::None;
                });
            // A child entry that did not fit ends the walk without setting error, so it is turned
            // into VersionResourceData here.
            if (!whole && error == RunError::None) error = RunError::VersionResourceData;
            // Returning false stops the outer walk at the first error.
            return error == RunError::None;
        }
        return true;
    });
    // The table's language stands for the translation when the resource has none.
    if (!version.HasTranslation && tableLanguage) {
        version.HasTranslation = true;
        version.TranslationLanguage = *tableLanguage;
    }
    return error;
}

namespace {

// The form texts handed to the charset detector: ICU's reads no more than 8000 bytes.
constexpr std::size_t kTextBytesRead = 8000;

// A code page and the source it was taken from.
struct ChosenCodePage {
    int CodePage = 0;
    CodePageSource Source = CodePageSource::Default;
    std::string DetectorFailure;  // why the guess from the text bytes could not be made
};

// Tries the sources in order: the VB header's language, the version translation's language, the
// version texts, then the text bytes of the forms. A language counts only when it is not English
// and has an ANSI code page. Failing all of these, the default page is used, along with the
// detector's reason for failing.
ChosenCodePage CodePageOfTarget(const TargetView& file, const ProjectModel& model) {
    const std::uint16_t language = VbHeaderLanguage(file, model);
    if (!IsEnglishLanguage(language))
        if (const int page = AnsiCodePageOfLanguage(language); page != 0)
            return {page, CodePageSource::VbHeaderLanguage};
    const VersionTexts& version = model.Version;
    if (version.HasTranslation && !IsEnglishLanguage(version.TranslationLanguage))
        if (const int page = AnsiCodePageOfLanguage(version.TranslationLanguage); page != 0)
            return {page, CodePageSource::VersionLanguage};
    // A program built with an English IDE on, say, a Russian system says English everywhere:
    // its texts tell, the version texts first, then those of its forms.
    const bool asciiVersion = std::all_of(version.Entries.begin(), version.Entries.end(), [](const auto& entry) {
        // True also when the version has no entries, so an empty version goes straight to the form
        // texts.
        return std::all_of(entry.second.begin(), entry.second.end(), [](char16_t c) { return c < 0x80; });
    });
    if (!asciiVersion)
        for (int candidate : {1252, 1251, 1250, 1253, 1254, 1257, 1255, 1256, 1258, 874}) {
            const bool holds = std::all_of(version.Entries.begin(), version.Entries.end(),
                                           [&](const auto& entry) { return CodePageHolds(entry.second, candidate); });
            if (holds) return {candidate, CodePageSource::VersionTexts};
        }
    TextBytesCodePage guess = CodePageOfTextBytes(FormTextBytes(file, model, kTextBytesRead));
    if (guess.CodePage != 0) return {guess.CodePage, CodePageSource::TextBytes, {}};
    return {kDefaultCodePage, CodePageSource::Default, std::move(guess.DetectorFailure)};
}

}  // namespace

// A nonzero page given by the caller wins, with source Option and no detector failure; otherwise
// the target decides. The step never fails.
RunError ChooseCodePage(const TargetView& file, ProjectModel& model, int givenCodePage) {
    const ChosenCodePage chosen =
        givenCodePage != 0 ? ChosenCodePage{givenCodePage, CodePageSource::Option, {}} : CodePageOfTarget(file, model);
    model.CodePage = chosen.CodePage;
    model.CodePageChosenBy = chosen.Source;
    model.CodePageGuessFailure = chosen.DetectorFailure;
    return RunError::None;
}

// Sets all fourteen project texts to the same placeholder.
void MarkProjectTextsMissing(ProjectStrings& s) {
    for (std::string* text : {&s.Comments, &s.CompanyName, &s.FileDescription, &s.LegalCopyright, &s.LegalTrademarks,
                              &s.ProductName, &s.FileVersion, &s.ProductVersion, &s.InternalName, &s.OriginalFilename,
                              &s.AppTitle, &s.HelpFile, &s.ProjectName, &s.ExeName})
        *text = "No data available";
}

// Needs ChooseCodePage to have run first: each UTF-16 version text is converted with
// model.CodePage.
RunError ReadVersionStrings(const TargetView& file, ProjectModel& model) {
    ProjectStrings& s = model.Strings;
    for (const auto& [key, value] : model.Version.Entries)
        StoreVersionString(s, key, ToCodePage(value, model.CodePage));

    // The four texts stored after the VB header.
    Cursor c(file, FileOffset(VbHeaderField(model, VbHeaderLayout::Texts)));
    // The four texts lie one after another, each ended by a zero byte; the exe name comes first
    // and decides whether the rest are read.
    s.ExeName = c.ReadAnsiZ();
    // Only a control byte tells that these are no texts: bytes from 128 up are characters of the
    // target's code page (a Chinese or Japanese project name).
    const bool printable =
        std::none_of(s.ExeName.begin(), s.ExeName.end(), [](char ch) { return static_cast<unsigned char>(ch) < 32; });
    // An empty exe name counts as printable, so the other three are still read.
    if (printable) {
        s.AppTitle = c.ReadAnsiZ();
        s.HelpFile = c.ReadAnsiZ();
        s.ProjectName = c.ReadAnsiZ();
    }
    // A control byte or any failed read sets all four texts to kInvalidHeaderText.
    if (!printable || c.Failed()) s.ExeName = s.AppTitle = s.HelpFile = s.ProjectName = kInvalidHeaderText;
    c.Forgive();
    return RunError::None;
}

// When the registration block opens with the form data signature, the base moves past the
// registration name: to the block plus RegistrationAfterName plus the name's length word.
RunError ReadProjectDescription(const TargetView& file, ProjectModel& model) {
    const std::uint64_t registration = RegistrationBlock(model);
    Cursor c(file, FileOffset(registration));
    std::uint64_t base = registration;
    if (c.ReadDWord() == FormDataLayout::Signature) {
        c.Seek(FileOffset(registration + FormDataLayout::RegistrationNameLength));
        base = registration + FormDataLayout::RegistrationAfterName + c.ReadWord();
    }
    std::string& description = model.Strings.ProjectDescription;
    // Only project types 1 and 2 get a description; for every other type it is emptied.
    if (model.ProjectType != 1 && model.ProjectType != 2) {
        description.clear();
        c.Forgive();
        return RunError::None;
    }
    c.Seek(FileOffset(base + RegistrationBlockLayout::Descriptions));
    const std::uint32_t d2 = c.ReadDWord();
    const std::uint32_t d3 = c.ReadDWord();
    const std::uint32_t d4 = c.ReadDWord();
    // The offset is the first nonzero of d4, d3 and d2, counted from base; when all three are 0,
    // the text is read at base itself.
    c.Seek(FileOffset(base + (d4 != 0 ? d4 : d3 != 0 ? d3 : d2)));
    description = c.ReadAnsiZ();
    if (c.Failed()) description.clear();  // a block that points outside the file holds no description
    c.Forgive();
    return RunError::None;
}

// Type 1 gets "(none)". Every other type reads the name from the section at
// TypeLibraryLayout::Section, and the name stays empty when that section is missing or any read
// fails.
RunError ReadLibraryName(const TargetView& file, ProjectModel& model) {
    std::string& library = model.TargetLibraryName;
    if (model.ProjectType == 1) {
        library = "(none)";
        return RunError::None;
    }
    library.clear();
    const auto& sections = model.Pe.Sections;
    if (sections.size() <= TypeLibraryLayout::Section) return RunError::None;
    const std::uint64_t start = sections[TypeLibraryLayout::Section].PointerToRawData;
    Cursor c(file, FileOffset(start + TypeLibraryLayout::NameBlock));
    const std::uint16_t n = c.ReadWord();
    // The word at NameBlock gives where the name data lies, counted from the section's raw data
    // start.
    c.Seek(FileOffset(start + n));
    // Only a length word equal to PrefixLength marks a name. After the prefix come a
    // length-prefixed second part and an optional third part, joined with colons; the third is
    // left out when its length is 0.
    if (c.ReadWord() == TypeLibraryLayout::PrefixLength) {
        const int codePage = model.CodePage;
        std::string text = ToCodePage(c.ReadUtf16N(TypeLibraryLayout::PrefixLength), codePage);
        const std::uint16_t m = c.ReadWord();
        text += ":" + ToCodePage(c.ReadUtf16N(m), codePage);
        const std::uint16_t k = c.ReadWord();
        if (k != 0) text += ":" + ToCodePage(c.ReadUtf16N(k), codePage);
        if (!c.Failed()) library = text;
    }
    c.Forgive();
    return RunError::None;
}

// Reads the project information's address from the VB header and turns it into a file offset; an
// address that cannot be read gives InvalidProjectHeader.
RunError ReadProjectInfo(const TargetView& file, ProjectModel& model) {
    TargetMap& map = model.Map;
    Cursor header(file, FileOffset(map.VBHeaderOffset), VbHeaderLayout::Size);
    header.Seek(FileOffset(VbHeaderField(model, VbHeaderLayout::ProjectInfo)));
    const FileOffset start = FileOffsetOfAddress(header.ReadDWord(), model.ImageBase);
    if (RunError error; !Finished(header, RunError::InvalidProjectHeader, error)) return error;
    Cursor c(file, start, ProjectInfoLayout::Size);
    // A project information of another version is refused once what it holds has been read.
    const RunError version =
        c.ReadDWord() == ProjectInfoLayout::Version ? RunError::None : RunError::InvalidProjectHeader;
    c.Seek(start + ProjectInfoLayout::NativeCode);
    const std::uint32_t native = c.ReadDWord();
    if (RunError error; !Finished(c, RunError::InvalidProjectHeader, error)) return error;
    map.ProjectInfoPosition = static_cast<std::uint32_t>(start.Position1());
    model.Header.ProjectInfoAddress = map.ProjectInfoPosition;
    if (native != 0) {
        map.Code = CodeKind::NativeCode;
        map.NativeCodeAddress = native;
        // NativeCodeOffset is the address less ImageBase, not a file offset through the sections.
        map.NativeCodeOffset = native - model.ImageBase;
    } else {
        map.Code = CodeKind::PseudoCode;
        map.NativeCodeAddress = 0;
        map.NativeCodeOffset = 0;
    }
    return version;
}

// Tries in order: the start-up mark at the registration block, then at the offset the block stores
// past FormBase, then the VB header's Sub Main address. Needs ReadProjectInfo first, since
// map.Code decides how Sub Main is described.
RunError FindStartupModule(const TargetView& file, ProjectModel& model) {
    TargetMap& map = model.Map;
    const std::uint64_t registration = RegistrationBlock(model);
    Cursor c(file, FileOffset(registration));
    if (c.ReadWord() == FormDataLayout::StartupMark) return TakeStartupForm(file, model, registration);
    c.Seek(FileOffset(registration + RegistrationBlockLayout::FormAfter));
    const std::uint64_t after = registration + RegistrationBlockLayout::FormBase + c.ReadDWord();
    c.Seek(FileOffset(after));
    if (c.ReadWord() == FormDataLayout::StartupMark && !c.Failed()) return TakeStartupForm(file, model, after);
    // The probes above may have read outside the file; that is forgiven before the Sub Main read,
    // which must succeed.
    c.Forgive();
    c.Seek(FileOffset(VbHeaderField(model, VbHeaderLayout::SubMain)));
    const std::uint32_t address = c.ReadDWord();
    if (RunError error; !Finished(c, RunError::UnknownStartupModule, error)) return error;
    if (address == 0) {
        // A standard EXE without Sub Main starts with a form.
        if (const auto form = FormDataAfterRegistration(file, model, registration))
            return TakeStartupForm(file, model, *form);
        // No Sub Main and no form found: kind 254 marks a project with no start-up module.
        map.StartupKind = 254;
        map.StartupModuleText = "(None)";
        return RunError::None;
    }
    // A Sub Main address outside the image gives UnknownStartupModule.
    if (!AddressInsideImage(address, model.ImageBase, file)) return RunError::UnknownStartupModule;
    map.StartupKind = 1;
    map.StartupModuleText = "(Sub) Main [BAS]";
    map.StartupName = "Sub Main";
    model.SubMainDescriptor = address - model.ImageBase;
    if (map.Code == CodeKind::PseudoCode) {
        // For P-code, the address stored at byte 1 of the Sub Main code is read and turned into a
        // file offset, which becomes the descriptor.
        c.Seek(FileOffset(address - model.ImageBase + 1));
        model.SubMainDescriptor = static_cast<double>(FileOffsetOfAddress(c.ReadDWord(), model.ImageBase).Value());
        return c.Finish(RunError::UnknownStartupModule);
    }
    return RunError::None;
}

// Reads the VB header field by field in its on-disk order, so the sequence of reads must follow
// the layout. The cursor is bounded to VbHeaderLayout::Size, and any failed read gives
// InternalFileError.
RunError ReadVBHeader(const TargetView& file, ProjectModel& model) {
    const FileOffset at(model.Map.VBHeaderOffset);
    Cursor c(file, at, VbHeaderLayout::Size);
    VBHeader& h = model.Header;
    h.Signature = c.ReadFixed(VbHeaderLayout::SignatureLength);
    h.RuntimeBuild = c.ReadWord();
    h.LanguageDll = c.ReadFixed(VbHeaderLayout::LanguageDllLength);
    for (auto& w : h.SecondLanguageDll) w = c.ReadWord();
    h.RuntimeRevision = c.ReadWord();
    for (auto& w : h.Lcid) w = c.ReadWord();
    for (auto& w : h.SecondLcid) w = c.ReadWord();
    h.SubMainAddress = c.ReadDWord();
    h.ProjectInfoAddress = c.ReadDWord();
    h.MdlIntCtls = c.ReadDWord();
    h.MdlIntCtls2 = c.ReadDWord();
    h.ThreadFlags = c.ReadDWord();
    h.ThreadCount = c.ReadDWord();
    h.FormCount = c.ReadWord();
    h.ExternalComponentCount = c.ReadWord();
    h.ThunkCount = c.ReadDWord();
    h.GuiTableAddress = c.ReadDWord();
    h.ExternalTableAddress = c.ReadDWord();
    h.ComRegisterDataAddress = c.ReadDWord();
    h.ExeNameOffset = c.ReadDWord();
    h.TitleOffset = c.ReadDWord();
    h.HelpFileOffset = c.ReadDWord();
    h.ProjectNameOffset = c.ReadDWord();
    return c.Finish(RunError::InternalFileError);
}

}  // namespace redere6
