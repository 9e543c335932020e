#include "target/read/PeReader.h"

#include "pcode/RuntimeImportName.h"
#include "platform/AsciiCase.h"
#include "target/model/NameAllowance.h"
#include "target/model/ReadChecks.h"

namespace redere6 {

namespace {

constexpr std::array<const char*, 11> kDirectoryNames{
    "EXPORT", "IMPORT", "RESOURCE", "EXCEPTION", "SECURITY", "BASERELOC",
    "DEBUG", "COPYRIGHT", "GLOBALPTR", "TLS", "LOAD_CONFIG"};

std::string FileEnding(const std::string& path) {
    return AsciiLower(path.size() >= 3 ? path.substr(path.size() - 3) : path);
}

}  // namespace

std::uint64_t RvaToFileOffset(const PeModel& pe, std::uint32_t rva) {
    for (std::size_t i = 1; i < pe.Sections.size(); ++i) {
        const SectionEntry& s = pe.Sections[i];
        if (rva >= s.VirtualAddress && rva - s.VirtualAddress < s.SizeOfRawData)
            return static_cast<std::uint64_t>(s.PointerToRawData) + (rva - s.VirtualAddress);
    }
    return rva;
}

void CheckDosSignature(RunContext& ctx) {
    BeginReads(ctx);
    ctx.Reader.Seek(0);
    ctx.Model.Pe.Dos.e_magic = ctx.Reader.ReadWord();
    if (FailedOnOverrun(ctx, 201)) return;
    if (ctx.Model.Pe.Dos.e_magic != 0x5A4D) ctx.ErrorStatus = 201;
}

void ReadDosHeader(RunContext& ctx) {
    BeginReads(ctx);
    DosHeader& dos = ctx.Model.Pe.Dos;
    for (auto& word : dos.words) word = ctx.Reader.ReadWord();
    dos.e_lfanew = ctx.Reader.ReadDWord();
    if (FailedOnOverrun(ctx, 202)) return;
    if (dos.e_lfanew > 4096 || dos.e_lfanew < 64) ctx.ErrorStatus = 202;
}

void CheckPeSignature(RunContext& ctx) {
    BeginReads(ctx);
    ctx.Model.Pe.PeSignature = ctx.Reader.ReadDWord();
    if (FailedOnOverrun(ctx, 203)) return;
    if (ctx.Model.Pe.PeSignature != 0x4550) ctx.ErrorStatus = 203;
}

void ReadFileHeader(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    FileHeader& h = ctx.Model.Pe.File;
    h.Machine = r.ReadWord();
    h.NumberOfSections = r.ReadWord();
    h.TimeDateStamp = r.ReadDWord();
    h.PointerToSymbolTable = r.ReadDWord();
    h.NumberOfSymbols = r.ReadDWord();
    h.SizeOfOptionalHeader = r.ReadWord();
    h.Characteristics = r.ReadWord();
    FailedOnOverrun(ctx, kInternalFileError);
}

void ReadOptionalHeader(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    OptionalHeader& h = ctx.Model.Pe.Optional;
    h.Magic = r.ReadWord();
    h.MajorLinkerVersion = r.ReadByte();
    h.MinorLinkerVersion = r.ReadByte();
    h.SizeOfCode = r.ReadDWord();
    h.SizeOfInitializedData = r.ReadDWord();
    h.SizeOfUninitializedData = r.ReadDWord();
    h.AddressOfEntryPoint = r.ReadDWord();
    h.BaseOfCode = r.ReadDWord();
    h.BaseOfData = r.ReadDWord();
    h.ImageBase = r.ReadDWord();
    h.SectionAlignment = r.ReadDWord();
    h.FileAlignment = r.ReadDWord();
    h.MajorOperatingSystemVersion = r.ReadWord();
    h.MinorOperatingSystemVersion = r.ReadWord();
    h.MajorImageVersion = r.ReadWord();
    h.MinorImageVersion = r.ReadWord();
    h.MajorSubsystemVersion = r.ReadWord();
    h.MinorSubsystemVersion = r.ReadWord();
    h.Win32VersionValue = r.ReadDWord();
    h.SizeOfImage = r.ReadDWord();
    h.SizeOfHeaders = r.ReadDWord();
    h.CheckSum = r.ReadDWord();
    h.Subsystem = r.ReadWord();
    h.DllCharacteristics = r.ReadWord();
    h.SizeOfStackReserve = r.ReadDWord();
    h.SizeOfStackCommit = r.ReadDWord();
    h.SizeOfHeapReserve = r.ReadDWord();
    h.SizeOfHeapCommit = r.ReadDWord();
    h.LoaderFlags = r.ReadDWord();
    h.NumberOfRvaAndSizes = r.ReadDWord();
    for (std::size_t i = 0; i < h.DataDirectories.size(); ++i) {
        DataDirectory& d = h.DataDirectories[i];
        d.Name = i < kDirectoryNames.size() ? kDirectoryNames[i] : "unused";
        d.VirtualAddress = r.ReadDWord();
        d.Size = r.ReadDWord();
    }
    FailedOnOverrun(ctx, kInternalFileError);
}

void ReadSectionTable(RunContext& ctx) {
    BeginReads(ctx);
    PeModel& pe = ctx.Model.Pe;
    pe.ResourceSectionIndex = 0;
    const std::uint16_t count = pe.File.NumberOfSections;
    if (count < 3 || count > kMaxSections) {
        ctx.ErrorStatus = 278;
        return;
    }
    TargetReader& r = ctx.Reader;
    pe.Sections.assign(1, SectionEntry{});
    for (std::uint16_t i = 1; i <= count; ++i) {
        SectionEntry s;
        const std::string raw = r.ReadFixed(8);
        s.Name = raw.substr(0, raw.find('\0'));
        s.VirtualSize = r.ReadDWord();
        s.VirtualAddress = r.ReadDWord();
        s.SizeOfRawData = r.ReadDWord();
        s.PointerToRawData = r.ReadDWord();
        s.PointerToRelocations = r.ReadDWord();
        s.PointerToLinenumbers = r.ReadDWord();
        s.NumberOfRelocations = r.ReadWord();
        s.NumberOfLinenumbers = r.ReadWord();
        s.Characteristics = r.ReadDWord();
        if (s.Name == ".rsrc") pe.ResourceSectionIndex = i;
        pe.Sections.push_back(std::move(s));
    }
    FailedOnOverrun(ctx, 278);
}

namespace {

// The import descriptors and their lookup tables; every failure stores 206 or 282. Library names
// and function names have allowances of their own, so that imports naming one long name over and
// over do not leave the run-time library's name out.
void WalkImportDescriptors(RunContext& ctx, NameAllowance& libraryNames, NameAllowance& functionNames) {
    TargetReader& r = ctx.Reader;
    PeModel& pe = ctx.Model.Pe;
    const std::uint64_t length = r.FileLength();
    std::uint64_t a = RvaToFileOffset(pe, pe.Optional.DataDirectories[1].VirtualAddress);
    if (a >= length) {
        ctx.ErrorStatus = 282;
        return;
    }
    const std::uint64_t limit = static_cast<std::uint64_t>(pe.Optional.ImageBase) + length;
    // A lookup entry takes 4 bytes: the tables of all descriptors together, their closing entries
    // included, cannot hold more than the file does. Descriptors sharing one table would otherwise
    // walk it once each.
    std::uint64_t entriesLeft = length / 4;
    // A descriptor takes 20 bytes: the file bounds the descriptor walk.
    for (; a + 20 <= length; a += 20) {
        BeginReads(ctx);
        r.Seek(a);
        ImportRecord record;
        record.OriginalFirstThunk = r.ReadDWord();
        if (record.OriginalFirstThunk == 0) return;
        if (RvaToFileOffset(pe, record.OriginalFirstThunk) >= length) {
            ctx.ErrorStatus = 206;
            return;
        }
        record.TimeDateStamp = r.ReadDWord();
        record.ForwarderChain = r.ReadDWord();
        record.NameRva = r.ReadDWord();
        record.FirstThunk = r.ReadDWord();
        for (std::uint32_t v : {record.OriginalFirstThunk, record.ForwarderChain, record.NameRva, record.FirstThunk}) {
            if (v != 0xFFFFFFFFu && v > limit) {
                ctx.ErrorStatus = 282;
                return;
            }
        }
        r.Seek(RvaToFileOffset(pe, record.NameRva));
        const auto dllName = libraryNames.Take(r);
        if (FailedOnOverrun(ctx, 282)) return;
        if (dllName) {
            record.DllName = *dllName;
            ctx.Out.ExternalsPool.Add(record.DllName);
        }

        for (std::uint32_t n = 0;; ++n) {
            if (entriesLeft == 0) {
                ctx.ErrorStatus = 282;
                return;
            }
            --entriesLeft;
            r.Seek(RvaToFileOffset(pe, record.OriginalFirstThunk + 4 * n));
            const std::uint32_t v = r.ReadDWord();
            if (v == 0) break;
            ImportedFunction function;
            bool kept = true;
            if (v < 0x80000000u) {
                r.Seek(RvaToFileOffset(pe, v));
                const std::uint16_t hint = r.ReadWord();
                if (hint > 32767) {
                    ctx.ErrorStatus = 282;
                    return;
                }
                function.Ordinal = static_cast<std::int16_t>(hint);
                const auto name = functionNames.Take(r);
                // An import whose name is left out is not kept: its hint would pass for an ordinal.
                kept = name.has_value();
                if (kept) function.Name = pe.Names.Keep(*name);
            } else {
                const std::uint32_t ordinal = v - 0x80000000u;
                if (ordinal > 32767) {
                    ctx.ErrorStatus = 282;
                    return;
                }
                function.Ordinal = static_cast<std::int16_t>(ordinal);
            }
            r.Seek(RvaToFileOffset(pe, record.FirstThunk + 4 * n));
            function.ThunkValue = r.ReadDWord();
            if (FailedOnOverrun(ctx, 282)) return;
            if (kept) record.Functions.push_back(function);
        }
        if (FailedOnOverrun(ctx, 282)) return;
        pe.LastImport = std::move(record);
    }
    ctx.ErrorStatus = 282;  // the descriptors ran off the end of the file without their closing entry
}

}  // namespace

void ReadImports(RunContext& ctx) {
    // The section table's 278 is reported after the import walk, which replaces it with its own
    // code when it fails too.
    const int sectionTableStatus = ctx.ErrorStatus;
    ctx.ErrorStatus = 0;
    NameAllowance libraryNames(ctx.Reader.FileLength()), functionNames(ctx.Reader.FileLength());
    WalkImportDescriptors(ctx, libraryNames, functionNames);
    ctx.Model.Pe.ImportNamesLeftOut = libraryNames.LeftOut() + functionNames.LeftOut();
    IndexRuntimeImports(ctx.Pcode, ctx.Model.Pe.LastImport);
    if (ctx.ErrorStatus == 0) ctx.ErrorStatus = sectionTableStatus;
}

void ReadExports(RunContext& ctx) {
    TargetReader& r = ctx.Reader;
    ExportDirectory& e = ctx.Model.Pe.Exports;
    PeModel& pe = ctx.Model.Pe;
    if (pe.Optional.DataDirectories[0].VirtualAddress == 0) return;
    const std::uint64_t a = RvaToFileOffset(pe, pe.Optional.DataDirectories[0].VirtualAddress);
    const std::uint64_t length = r.FileLength();
    if (a >= length) {
        ctx.ErrorStatus = 280;
        return;
    }
    BeginReads(ctx);
    r.Seek(a);
    e.Characteristics = r.ReadDWord();
    e.TimeDateStamp = r.ReadDWord();
    e.MajorVersion = r.ReadWord();
    e.MinorVersion = r.ReadWord();
    e.Name = r.ReadDWord();
    e.Base = r.ReadDWord();
    e.NumberOfFunctions = r.ReadDWord();
    e.NumberOfNames = r.ReadDWord();
    e.AddressOfFunctions = r.ReadDWord();
    e.AddressOfNames = r.ReadDWord();
    e.AddressOfNameOrdinals = r.ReadDWord();
    if (FailedOnOverrun(ctx, 280)) return;
    // Every table must lie in the file before it is read.
    const std::uint64_t functions = RvaToFileOffset(pe, e.AddressOfFunctions);
    const std::uint64_t names = RvaToFileOffset(pe, e.AddressOfNames);
    const std::uint64_t ordinals = RvaToFileOffset(pe, e.AddressOfNameOrdinals);
    if (!r.Holds(functions, 4ull * e.NumberOfFunctions) || !r.Holds(names, 4ull * e.NumberOfNames) ||
        !r.Holds(ordinals, 2ull * e.NumberOfNames)) {
        ctx.ErrorStatus = 280;
        return;
    }
    r.Seek(RvaToFileOffset(pe, e.Name));
    e.DllName = r.ReadName();
    e.Exports.assign(1, ExportEntry{});
    NameAllowance allowance(length);
    for (std::uint32_t i = 0; i < e.NumberOfNames; ++i) {
        ExportEntry entry;
        r.Seek(names + 4ull * i);
        entry.NameRva = r.ReadDWord();
        r.Seek(ordinals + 2ull * i);
        entry.Ordinal = r.ReadWord();
        // A name's function is the one its ordinal index names.
        if (entry.Ordinal < e.NumberOfFunctions) {
            r.Seek(functions + 4ull * entry.Ordinal);
            entry.FunctionRva = r.ReadDWord();
        }
        r.Seek(RvaToFileOffset(pe, entry.NameRva));
        const auto name = allowance.Take(r);
        if (FailedOnOverrun(ctx, 280)) return;
        if (!name) continue;
        entry.Name = pe.Names.Keep(*name);
        ctx.Out.ExternalsPool.Add(std::string(entry.Name));
        if (entry.Name == "DllCanUnloadNow") e.Exports[0] = entry;
        e.Exports.push_back(entry);
    }
    pe.ExportNamesLeftOut = allowance.LeftOut();
    FailedOnOverrun(ctx, 280);
}

void CheckRuntimeDll(RunContext& ctx) {
    std::string& name = ctx.Model.Pe.Signatures.RuntimeDllName;
    for (const std::string& line : ctx.Out.ExternalsPool.Lines()) {
        if (AsciiUpper(line).find("MSVBVM") != std::string::npos) {
            name = line.substr(0, 12);
            name.resize(12, ' ');
            break;
        }
    }
    if (name != "MSVBVM60.DLL") ctx.ErrorStatus = 206;
}

void RecognizeEntryStub(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    PeModel& pe = ctx.Model.Pe;
    const std::string ending = FileEnding(ctx.Paths.TargetPath);
    if (ending == "exe") {
        ExeEntryStub& s = pe.ExeStub;
        s.PushOpcode = r.ReadByte();
        s.PushedValue = r.ReadDWord();
        s.CallOpcode = r.ReadByte();
        s.CallOperand = r.ReadDWord();
        if (FailedOnOverrun(ctx, 204)) return;
        if (s.PushOpcode != 0x68 || s.CallOpcode != 0xE8) {
            ctx.ErrorStatus = 204;
            return;
        }
        ctx.Model.ProjectType = 1;
    } else if (ending == "dll" || ending == "ocx") {
        DllEntryStub& s = pe.DllStub;
        s.PopOpcode = r.ReadByte();
        s.Push1Opcode = r.ReadByte();
        s.Push1Value = r.ReadDWord();
        s.Push2Opcode = r.ReadByte();
        s.Push2Value = r.ReadDWord();
        s.PushEdxOpcode = r.ReadByte();
        s.JmpOpcode = r.ReadByte();
        s.JmpOperand = r.ReadDWord();
        if (FailedOnOverrun(ctx, 236)) return;
        const std::array<std::uint8_t, 5> seen{s.PopOpcode, s.Push1Opcode, s.Push2Opcode, s.PushEdxOpcode, s.JmpOpcode};
        const std::array<std::uint8_t, 5> wanted{0x5A, 0x68, 0x68, 0x52, 0xE9};
        if (seen != wanted) {
            ctx.ErrorStatus = 236;
            return;
        }
        ctx.Model.ProjectType = ending == "dll" ? 3 : 4;
    }
}

}  // namespace redere6
