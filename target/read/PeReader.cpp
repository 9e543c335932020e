/*
 * Reads and checks a target's PE headers, imports, exports and entry stub into model.Pe and
 * model.Map. The header steps run in a fixed order, and each leaves in model.Map the offset the
 * next one reads from. The DOS header gives e_lfanew, the PE signature gives the COFF header's
 * offset, the file header gives the optional header's, and the optional header gives the section
 * table's. Sections are kept 1-based behind an empty slot 0, and RvaToFileOffset maps addresses
 * through them for the import and export walks, whose name reads draw on NameAllowance budgets
 * sized from the file length. CheckRuntimeDll, RecognizeEntryStub and LocateVbHeader then use what
 * was read to decide whether the target is accepted and where its VB header lies.
 */
#include "target/read/PeReader.h"

#include <algorithm>
#include <array>

#include "platform/AsciiCase.h"
#include "target/model/Cursor.h"
#include "target/model/Layouts.h"
#include "target/model/NameAllowance.h"
#include "target/read/ReadStep.h"

namespace redere6 {

namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;     // "MZ"
constexpr std::uint32_t kPeSignature = 0x4550;  // "PE\0\0"
// Bounds for e_lfanew, checked by ReadDosHeader.
constexpr std::uint32_t kMinNewHeader = 64, kMaxNewHeader = 4096;

// Names of the first eleven data directories, in order; ReadOptionalHeader names any later
// directory "unused".
constexpr std::array<const char*, 11> kDirectoryNames{"EXPORT",    "IMPORT",    "RESOURCE",   "EXCEPTION",
                                                      "SECURITY",  "BASERELOC", "DEBUG",      "COPYRIGHT",
                                                      "GLOBALPTR", "TLS",       "LOAD_CONFIG"};

// Gives the last three characters of the path, lowercased, or the whole path when it is shorter.
// No dot is required, so "app.EXE" and "appexe" both give "exe".
std::string FileEnding(std::string_view path) {
    return AsciiLower(std::string(path.size() >= 3 ? path.substr(path.size() - 3) : path));
}

}  // namespace

std::uint64_t RvaToFileOffset(const PeModel& pe, std::uint32_t rva) {
    // Slot 0 is skipped. The test subtracts before it compares, so VirtualAddress plus
    // SizeOfRawData is never formed and cannot overflow. The first section whose raw data holds
    // the RVA wins: a section at virtual 0x1000 with raw data at 0x400 of size 0x200 maps RVA
    // 0x1010 to 0x410.
    for (std::size_t i = 1; i < pe.Sections.size(); ++i) {
        const SectionEntry& s = pe.Sections[i];
        if (rva >= s.VirtualAddress && rva - s.VirtualAddress < s.SizeOfRawData)
            return static_cast<std::uint64_t>(s.PointerToRawData) + (rva - s.VirtualAddress);
    }
    // An RVA that no section holds is returned unchanged as the file offset.
    return rva;
}

RunError CheckDosSignature(const TargetView& file, ProjectModel& model) {
    model.Map.StartMarker = 0;
    Cursor c(file, FileOffset(0), DosHeaderLayout::Size);
    model.Pe.Dos.e_magic = c.ReadWord();
    // A file too short for the DOS header gives NotExecutable, as does a wrong magic.
    if (RunError error; !Finished(c, RunError::NotExecutable, error)) return error;
    return model.Pe.Dos.e_magic == kDosMagic ? RunError::None : RunError::NotExecutable;
}

RunError ReadDosHeader(const TargetView& file, ProjectModel& model) {
    DosHeader& dos = model.Pe.Dos;
    Cursor c(file, FileOffset(0), DosHeaderLayout::Size);
    // CheckDosSignature already read the magic; the words between it and e_lfanew are read in
    // turn.
    c.Skip(2);
    for (auto& word : dos.words) word = c.ReadWord();
    dos.e_lfanew = c.ReadDWord();
    if (RunError error; !Finished(c, RunError::InvalidFileHeader, error)) return error;
    // An e_lfanew outside 64 to 4096 gives InvalidFileHeader, which keeps the later header reads
    // near the start of the file.
    return dos.e_lfanew > kMaxNewHeader || dos.e_lfanew < kMinNewHeader ? RunError::InvalidFileHeader : RunError::None;
}

RunError CheckPeSignature(const TargetView& file, ProjectModel& model) {
    const std::uint64_t at = model.Pe.Dos.e_lfanew;
    Cursor c(file, FileOffset(at), PeSignatureLayout::Size);
    model.Pe.PeSignature = c.ReadDWord();
    if (RunError error; !Finished(c, RunError::NotPeFile, error)) return error;
    if (model.Pe.PeSignature != kPeSignature) return RunError::NotPeFile;
    // The COFF file header follows straight after the 4-byte signature.
    model.Map.CoffHeaderOffset = static_cast<std::uint32_t>(at + PeSignatureLayout::Size);
    return RunError::None;
}

RunError ReadFileHeader(const TargetView& file, ProjectModel& model) {
    const std::uint32_t at = model.Map.CoffHeaderOffset;
    Cursor c(file, FileOffset(at), FileHeaderLayout::Size);
    FileHeader& h = model.Pe.File;
    h.Machine = c.ReadWord();
    h.NumberOfSections = c.ReadWord();
    h.TimeDateStamp = c.ReadDWord();
    h.PointerToSymbolTable = c.ReadDWord();
    h.NumberOfSymbols = c.ReadDWord();
    h.SizeOfOptionalHeader = c.ReadWord();
    h.Characteristics = c.ReadWord();
    if (RunError error; !Finished(c, RunError::InternalFileError, error)) return error;
    // The optional header is taken to start right after the file header; SizeOfOptionalHeader is
    // read but not used here.
    model.Map.OptionalHeaderOffset = static_cast<std::uint32_t>(at + FileHeaderLayout::Size);
    return RunError::None;
}

RunError ReadOptionalHeader(const TargetView& file, ProjectModel& model) {
    const std::uint32_t at = model.Map.OptionalHeaderOffset;
    OptionalHeader& h = model.Pe.Optional;
    // The magic is read alone first, by a cursor whose failure is forgiven; a short file is then
    // reported by the full read below, whose size the magic chose.
    Cursor magic(file, FileOffset(at), sizeof h.Magic);
    h.Magic = magic.ReadWord();
    magic.Forgive();
    // A 64-bit program's header is read by its own layout, so that its sections are read where
    // they lie. Its 8-byte fields are passed over: the program is refused once its sections are read.
    const bool wide = SixtyFourBit(model.Pe);
    const std::uint64_t size = OptionalHeaderSize(model.Pe);
    Cursor c(file, FileOffset(at), size);
    c.Skip(sizeof h.Magic);
    // In a 64-bit header each address-sized field is skipped as 8 bytes and stored as 0; otherwise
    // it is read as one dword.
    const auto addressSized = [&]() -> std::uint32_t {
        if (!wide) return c.ReadDWord();
        c.Skip(8);
        return 0;
    };
    h.MajorLinkerVersion = c.ReadByte();
    h.MinorLinkerVersion = c.ReadByte();
    h.SizeOfCode = c.ReadDWord();
    h.SizeOfInitializedData = c.ReadDWord();
    h.SizeOfUninitializedData = c.ReadDWord();
    h.AddressOfEntryPoint = c.ReadDWord();
    h.BaseOfCode = c.ReadDWord();
    // The 64-bit layout has no BaseOfData, so that field is left as it was.
    if (!wide) h.BaseOfData = c.ReadDWord();
    h.ImageBase = addressSized();
    h.SectionAlignment = c.ReadDWord();
    h.FileAlignment = c.ReadDWord();
    h.MajorOperatingSystemVersion = c.ReadWord();
    h.MinorOperatingSystemVersion = c.ReadWord();
    h.MajorImageVersion = c.ReadWord();
    h.MinorImageVersion = c.ReadWord();
    h.MajorSubsystemVersion = c.ReadWord();
    h.MinorSubsystemVersion = c.ReadWord();
    h.Win32VersionValue = c.ReadDWord();
    h.SizeOfImage = c.ReadDWord();
    h.SizeOfHeaders = c.ReadDWord();
    h.CheckSum = c.ReadDWord();
    h.Subsystem = c.ReadWord();
    h.DllCharacteristics = c.ReadWord();
    h.SizeOfStackReserve = addressSized();
    h.SizeOfStackCommit = addressSized();
    h.SizeOfHeapReserve = addressSized();
    h.SizeOfHeapCommit = addressSized();
    h.LoaderFlags = c.ReadDWord();
    h.NumberOfRvaAndSizes = c.ReadDWord();
    // Every data directory slot is read, whatever NumberOfRvaAndSizes says.
    for (std::size_t i = 0; i < h.DataDirectories.size(); ++i) {
        DataDirectory& d = h.DataDirectories[i];
        d.Name = i < kDirectoryNames.size() ? kDirectoryNames[i] : "unused";
        d.VirtualAddress = c.ReadDWord();
        d.Size = c.ReadDWord();
    }
    if (RunError error; !Finished(c, RunError::InternalFileError, error)) return error;
    // The section table is taken to start right after the layout size of the optional header.
    model.Map.SectionTableOffset = static_cast<std::uint32_t>(at + size);
    return RunError::None;
}

RunError ReadSectionTable(const TargetView& file, ProjectModel& model) {
    PeModel& pe = model.Pe;
    // ResourceSectionIndex stays 0 when no section is named ".rsrc"; when several are, the last
    // one wins.
    pe.ResourceSectionIndex = 0;
    const std::uint16_t count = pe.File.NumberOfSections;
    // Fewer than three sections, or more than kMaxSections, gives SectionData before anything is
    // read.
    if (count < 3 || count > kMaxSections) return RunError::SectionData;
    Cursor c(file, FileOffset(model.Map.SectionTableOffset), SectionHeaderLayout::Size * count);
    pe.Sections.assign(1, SectionEntry{});
    for (std::uint16_t i = 1; i <= count; ++i) {
        SectionEntry s;
        const std::string raw = c.ReadFixed(SectionHeaderLayout::NameLength);
        // The fixed-length name is cut at its first NUL; a name that fills all its bytes is kept
        // whole.
        s.Name = raw.substr(0, raw.find('\0'));
        s.VirtualSize = c.ReadDWord();
        s.VirtualAddress = c.ReadDWord();
        s.SizeOfRawData = c.ReadDWord();
        s.PointerToRawData = c.ReadDWord();
        s.PointerToRelocations = c.ReadDWord();
        s.PointerToLinenumbers = c.ReadDWord();
        s.NumberOfRelocations = c.ReadWord();
        s.NumberOfLinenumbers = c.ReadWord();
        s.Characteristics = c.ReadDWord();
        if (s.Name == ".rsrc") pe.ResourceSectionIndex = i;
        pe.Sections.push_back(std::move(s));
    }
    // A read past the bounds of the section table is reported here as SectionData.
    return c.Finish(RunError::SectionData);
}

namespace {

// The functions of one descriptor's lookup table, within what is left of the lookup entries all
// descriptors may take together.
RunError ReadLookupTable(const TargetView& file, PeModel& pe, ImportRecord& record, NameAllowance& functionNames,
                         std::uint64_t& entriesLeft) {
    constexpr std::uint64_t kEntry = ImportDescriptorLayout::LookupEntrySize;
    for (std::uint32_t n = 0;; ++n) {
        // Each entry, including the closing zero, costs one from the shared budget. An exhausted
        // budget gives ImportData, which ends a walk that might never reach its zero.
        if (entriesLeft == 0) return RunError::ImportData;
        --entriesLeft;
        // Entry n lies n entries after OriginalFirstThunk, mapped to a file offset.
        Cursor c(file,
                 FileOffset(RvaToFileOffset(pe, static_cast<std::uint32_t>(record.OriginalFirstThunk + kEntry * n))));
        const std::uint32_t v = c.ReadDWord();
        if (v == 0) return c.Finish(RunError::ImportData);
        ImportedFunction function;
        bool kept = true;
        // A value below ByOrdinal is the RVA of a hint word followed by the name; a larger value
        // carries the ordinal as its excess over ByOrdinal.
        if (v < ImportDescriptorLayout::ByOrdinal) {
            c.Seek(FileOffset(RvaToFileOffset(pe, v)));
            const std::uint16_t hint = c.ReadWord();
            // Hints and ordinals above MaxOrdinal are refused, so the rest fit the 16-bit Ordinal
            // field.
            if (hint > ImportDescriptorLayout::MaxOrdinal) return Refuse(c, RunError::ImportData);
            function.Ordinal = static_cast<std::int16_t>(hint);
            const auto name = functionNames.Take(c);
            // An import whose name is left out is not kept: its hint would pass for an ordinal.
            kept = name.has_value();
            if (kept) function.Name = pe.Names.Keep(*name);
        } else {
            const std::uint32_t ordinal = v - ImportDescriptorLayout::ByOrdinal;
            if (ordinal > ImportDescriptorLayout::MaxOrdinal) return Refuse(c, RunError::ImportData);
            function.Ordinal = static_cast<std::int16_t>(ordinal);
        }
        // The slot is entry n of the FirstThunk table, and ThunkValue is read from it.
        function.SlotRva = static_cast<std::uint32_t>(record.FirstThunk + kEntry * n);
        c.Seek(FileOffset(RvaToFileOffset(pe, function.SlotRva)));
        function.ThunkValue = c.ReadDWord();
        if (RunError error; !Finished(c, RunError::ImportData, error)) return error;
        // A function left out still used up its entry and its budget; it is only not added.
        if (kept) record.Functions.push_back(function);
    }
}

// Library names and function names have allowances of their own, so that imports naming one long
// name over and over do not leave the run-time library's name out.
RunError WalkImportDescriptors(const TargetView& file, PeModel& pe, NameAllowance& libraryNames,
                               NameAllowance& functionNames) {
    const std::uint64_t length = file.Length();
    // The walk starts at the import directory's mapped offset and steps one fixed-size descriptor
    // at a time.
    std::uint64_t a =
        RvaToFileOffset(pe, pe.Optional.DataDirectories[OptionalHeaderLayout::ImportDirectory].VirtualAddress);
    if (a >= length) return RunError::ImportData;
    // Descriptor fields above the image base plus the file length are refused, though the value
    // 0xFFFFFFFF is let through.
    const std::uint64_t limit = static_cast<std::uint64_t>(pe.Optional.ImageBase) + length;
    // A lookup entry takes 4 bytes: the tables of all descriptors together, their closing entries
    // included, cannot hold more than the file does. Descriptors sharing one table would otherwise
    // walk it once each.
    std::uint64_t entriesLeft = length / ImportDescriptorLayout::LookupEntrySize;
    // The file bounds the descriptor walk.
    for (; a + ImportDescriptorLayout::Size <= length; a += ImportDescriptorLayout::Size) {
        Cursor descriptor(file, FileOffset(a), ImportDescriptorLayout::Size);
        ImportRecord record;
        record.OriginalFirstThunk = descriptor.ReadDWord();
        // A zero OriginalFirstThunk marks the closing descriptor and ends the walk with success.
        if (record.OriginalFirstThunk == 0) return RunError::None;
        // A lookup table that maps outside the file gives NotVbInterpreter rather than ImportData.
        if (RvaToFileOffset(pe, record.OriginalFirstThunk) >= length) return RunError::NotVbInterpreter;
        record.TimeDateStamp = descriptor.ReadDWord();
        record.ForwarderChain = descriptor.ReadDWord();
        record.NameRva = descriptor.ReadDWord();
        record.FirstThunk = descriptor.ReadDWord();
        for (std::uint32_t v : {record.OriginalFirstThunk, record.ForwarderChain, record.NameRva, record.FirstThunk})
            if (v != 0xFFFFFFFFu && v > limit) return RunError::ImportData;
        Cursor name(file, FileOffset(RvaToFileOffset(pe, record.NameRva)));
        // A library name the allowance leaves out keeps DllName empty and the library out of
        // ImportedLibraries, but the record and its functions are still kept.
        const auto dllName = libraryNames.Take(name);
        if (RunError error; !Finished(name, RunError::ImportData, error)) return error;
        if (dllName) {
            record.DllName = *dllName;
            pe.ImportedLibraries.push_back(record.DllName);
        }
        if (const RunError error = ReadLookupTable(file, pe, record, functionNames, entriesLeft);
            error != RunError::None)
            return error;
        pe.Imports.push_back(std::move(record));
    }
    return RunError::ImportData;  // the descriptors ran off the end of the file without their closing entry
}

}  // namespace

RunError ReadImports(const TargetView& file, ProjectModel& model) {
    NameAllowance libraryNames(file.Length()), functionNames(file.Length());
    const RunError error = WalkImportDescriptors(file, model.Pe, libraryNames, functionNames);
    // The left-out count is stored even when the walk failed.
    model.Pe.ImportNamesLeftOut = libraryNames.LeftOut() + functionNames.LeftOut();
    return error;
}

RunError ReadExports(const TargetView& file, ProjectModel& model) {
    PeModel& pe = model.Pe;
    ExportDirectory& e = pe.Exports;
    const std::uint32_t directory = pe.Optional.DataDirectories[OptionalHeaderLayout::ExportDirectory].VirtualAddress;
    // A target with no export directory has no exports, and that is not an error; Exports is then
    // left as it was.
    if (directory == 0) return RunError::None;
    const std::uint64_t a = RvaToFileOffset(pe, directory);
    const std::uint64_t length = file.Length();
    if (a >= length) return RunError::ExportData;
    Cursor c(file, FileOffset(a), ExportDirectoryLayout::Size);
    e.Characteristics = c.ReadDWord();
    e.TimeDateStamp = c.ReadDWord();
    e.MajorVersion = c.ReadWord();
    e.MinorVersion = c.ReadWord();
    e.Name = c.ReadDWord();
    e.Base = c.ReadDWord();
    e.NumberOfFunctions = c.ReadDWord();
    e.NumberOfNames = c.ReadDWord();
    e.AddressOfFunctions = c.ReadDWord();
    e.AddressOfNames = c.ReadDWord();
    e.AddressOfNameOrdinals = c.ReadDWord();
    if (RunError error; !Finished(c, RunError::ExportData, error)) return error;
    // Every table must lie in the file before it is read.
    const FileOffset functions(RvaToFileOffset(pe, e.AddressOfFunctions));
    const FileOffset names(RvaToFileOffset(pe, e.AddressOfNames));
    const FileOffset ordinals(RvaToFileOffset(pe, e.AddressOfNameOrdinals));
    const std::uint64_t functionsLength = ExportDirectoryLayout::AddressEntrySize * e.NumberOfFunctions;
    const std::uint64_t namesLength = ExportDirectoryLayout::NameEntrySize * e.NumberOfNames;
    const std::uint64_t ordinalsLength = ExportDirectoryLayout::OrdinalEntrySize * e.NumberOfNames;
    if (!file.Holds(functions, functionsLength) || !file.Holds(names, namesLength) ||
        !file.Holds(ordinals, ordinalsLength))
        return RunError::ExportData;
    const TargetView functionTable = file.Slice(functions, functionsLength);
    Cursor nameTable(file, names, namesLength);
    Cursor ordinalTable(file, ordinals, ordinalsLength);
    // The tables were checked above: their reads stay inside them.
    // The texts: the library's name, then each export's; a failed read stays until the step ends.
    Cursor text(file, FileOffset(RvaToFileOffset(pe, e.Name)));
    e.DllName = text.ReadName();
    // Slot 0 is reserved. It holds the export named DllCanUnloadNow when one is found (the last
    // one, if there are several) and a default entry otherwise; that export also keeps its own
    // place after it.
    e.Exports.assign(1, ExportEntry{});
    NameAllowance allowance(length);
    for (std::uint32_t i = 0; i < e.NumberOfNames; ++i) {
        ExportEntry entry;
        entry.NameRva = nameTable.ReadDWord();
        entry.Ordinal = ordinalTable.ReadWord();
        // A name's function is the one its ordinal index names.
        if (entry.Ordinal < e.NumberOfFunctions) {
            Cursor function(functionTable, functions + ExportDirectoryLayout::AddressEntrySize * entry.Ordinal);
            entry.FunctionRva = function.ReadDWord();
        }
        text.Seek(FileOffset(RvaToFileOffset(pe, entry.NameRva)));
        const auto name = allowance.Take(text);
        // A failed name read stops the step with ExportData; a name the allowance leaves out only
        // skips that export.
        if (RunError error; !Finished(text, RunError::ExportData, error)) return error;
        if (!name) continue;
        entry.Name = pe.Names.Keep(*name);
        if (entry.Name == "DllCanUnloadNow") e.Exports[0] = entry;
        e.Exports.push_back(entry);
    }
    pe.ExportNamesLeftOut = allowance.LeftOut();
    return text.Finish(RunError::ExportData);
}

RunError CheckRuntimeDll(ProjectModel& model) {
    PeModel& pe = model.Pe;
    // The first of the imported libraries and exported names, in the Externals Pool's order
    // (ASCII case-insensitive, ties in the order read), that names the run-time library.
    const std::string* first = nullptr;
    std::string firstUpper;
    const auto consider = [&](const std::string& name) {
        std::string upper = AsciiUpper(name);
        // Only names containing "MSVBVM", in any case, are considered. The one that sorts first in
        // uppercase is kept, and a later name that compares equal does not replace it.
        if (upper.find("MSVBVM") == std::string::npos) return;
        if (first == nullptr || upper < firstUpper) {
            first = &name;
            firstUpper = std::move(upper);
        }
    };
    for (const std::string& library : pe.ImportedLibraries) consider(library);
    std::vector<std::string> exported;
    // Slot 0 of the exports is skipped, since it repeats an export found in a later slot. The
    // copies are all made before any is considered and the vector is not changed afterwards, so
    // `first` may keep pointing into it.
    for (std::size_t i = 1; i < pe.Exports.Exports.size(); ++i) exported.emplace_back(pe.Exports.Exports[i].Name);
    for (const std::string& name : exported) consider(name);
    std::string& runtime = pe.Signatures.RuntimeDllName;
    if (first != nullptr) {
        // The chosen name as read, not its uppercase form, is cut to 12 characters and padded with
        // spaces to 12. With no candidate, the stored name is left as it was, and only an exact
        // "MSVBVM60.DLL" passes.
        runtime = first->substr(0, 12);
        runtime.resize(12, ' ');
    }
    return runtime == "MSVBVM60.DLL" ? RunError::None : RunError::NotVbInterpreter;
}

RunError RecognizeEntryStub(const TargetView& file, ProjectModel& model, std::string_view targetPath) {
    PeModel& pe = model.Pe;
    // The entry point value is used as a file offset for reading the stub.
    model.Map.EntryPoint = pe.Optional.AddressOfEntryPoint;
    const std::string ending = FileEnding(targetPath);
    if (ending == "exe") {
        Cursor c(file, FileOffset(model.Map.EntryPoint), ExeEntryStubLayout::Size);
        ExeEntryStub& s = pe.ExeStub;
        s.PushOpcode = c.ReadByte();
        s.PushedValue = c.ReadDWord();
        s.CallOpcode = c.ReadByte();
        s.CallOperand = c.ReadDWord();
        if (RunError error; !Finished(c, RunError::NotStandardExe, error)) return error;
        // An exe stub must have 0x68 in its push field and 0xE8 in its call field; the pushed
        // value is kept for LocateVbHeader.
        if (s.PushOpcode != 0x68 || s.CallOpcode != 0xE8) return RunError::NotStandardExe;
        model.ProjectType = 1;
    } else if (ending == "dll" || ending == "ocx") {
        Cursor c(file, FileOffset(model.Map.EntryPoint), DllEntryStubLayout::Size);
        DllEntryStub& s = pe.DllStub;
        s.PopOpcode = c.ReadByte();
        s.Push1Opcode = c.ReadByte();
        s.Push1Value = c.ReadDWord();
        s.Push2Opcode = c.ReadByte();
        s.Push2Value = c.ReadDWord();
        s.PushEdxOpcode = c.ReadByte();
        s.JmpOpcode = c.ReadByte();
        s.JmpOperand = c.ReadDWord();
        if (RunError error; !Finished(c, RunError::DllStub, error)) return error;
        const std::array<std::uint8_t, 5> seen{s.PopOpcode, s.Push1Opcode, s.Push2Opcode, s.PushEdxOpcode, s.JmpOpcode};
        const std::array<std::uint8_t, 5> wanted{0x5A, 0x68, 0x68, 0x52, 0xE9};
        // All five opcode bytes must match exactly; the pushed values and the jump operand are
        // kept but not checked.
        if (seen != wanted) return RunError::DllStub;
        // ProjectType is 1 for exe, 3 for dll and 4 for ocx; any other ending reads no stub,
        // leaves ProjectType unchanged and succeeds.
        model.ProjectType = ending == "dll" ? 3 : 4;
    }
    return RunError::None;
}

bool EntryStubReadFor(std::string_view targetPath) {
    const std::string ending = FileEnding(targetPath);
    // Matches the endings for which RecognizeEntryStub reads a stub.
    return ending == "exe" || ending == "dll" || ending == "ocx";
}

bool SixtyFourBit(const PeModel& pe) { return pe.Optional.Magic == OptionalHeaderLayout::Magic64; }

std::uint64_t OptionalHeaderSize(const PeModel& pe) {
    return SixtyFourBit(pe) ? OptionalHeader64Layout::Size : OptionalHeaderLayout::Size;
}

bool PackedByUpx(const PeModel& pe) {
    const auto named = [&](std::string_view name) {
        return std::any_of(pe.Sections.begin(), pe.Sections.end(),
                           [&](const SectionEntry& section) { return section.Name == name; });
    };
    // Both section names must be present; slot 0's empty name never matches either.
    return named("UPX0") && named("UPX1");
}

StatedLength LengthTheHeadersSay(const ProjectModel& model, std::uint64_t fileLength) {
    const PeModel& pe = model.Pe;
    // A zero optional header offset means the headers were never reached, so an empty result is
    // returned.
    if (model.Map.OptionalHeaderOffset == 0) return {};
    // The section table follows the optional header, whether or not the file held all of it.
    const std::uint64_t tableStart = std::uint64_t{model.Map.OptionalHeaderOffset} + OptionalHeaderSize(pe);
    const std::uint64_t tableEnd = tableStart + SectionHeaderLayout::Size * pe.File.NumberOfSections;
    const bool tableCut = tableEnd > fileLength;
    // When the section table itself runs past the file, its end is the smallest length the headers
    // state.
    std::uint64_t end = tableCut ? tableEnd : 0;
    for (std::size_t i = 1; i < pe.Sections.size(); ++i) {
        // Only headers lying wholly in the file are used. Entry i ends Size times i after
        // tableStart, so a file that ends midway through the second header counts only the first
        // section.
        if (tableStart + SectionHeaderLayout::Size * i > fileLength) break;
        const SectionEntry& section = pe.Sections[i];
        // A section without raw data states no length.
        if (section.SizeOfRawData != 0)
            end = std::max(end, std::uint64_t{section.PointerToRawData} + section.SizeOfRawData);
    }
    return {end, tableCut};
}

RunError LocateVbHeader(const TargetView& file, ProjectModel& model) {
    TargetMap& map = model.Map;
    const std::uint16_t type = model.ProjectType;
    if (type == 1) {
        // For an exe, the header address is the value the entry stub pushes.
        map.VBHeaderAddress = model.Pe.ExeStub.PushedValue;
    } else if (type == 3 || type == 4) {
        // The first export's code loads the header's address; a read outside the file gives 0.
        const auto& exports = model.Pe.Exports.Exports;
        // Exports[0] is the DllCanUnloadNow slot filled by ReadExports; the address is read a
        // fixed distance into that function's code.
        Cursor c(file, FileOffset(RvaToFileOffset(model.Pe, exports.empty() ? 0 : exports[0].FunctionRva) +
                                  DllEntryStubLayout::HeaderAddressInExport));
        map.VBHeaderAddress = c.ReadDWord();
        c.Forgive();
    }
    if (type == 1 || type == 3 || type == 4) {
        const std::optional<FileOffset> offset =
            OffsetOfAddress(ImageAddress(map.VBHeaderAddress), model.ImageBase, file);
        // An address the image does not map gives the file length as the offset, which lies
        // outside the file.
        map.VBHeaderOffset = static_cast<std::uint32_t>(offset ? offset->Value() : file.Length());
    }
    // Only an exe returns None; dll and ocx targets still get their header offset set before
    // NotStandardExe is returned.
    return type == 1 ? RunError::None : RunError::NotStandardExe;
}

}  // namespace redere6
