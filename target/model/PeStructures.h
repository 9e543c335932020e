#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "target/model/NameStore.h"

namespace redere6 {

struct DosHeader {
    std::uint16_t e_magic = 0;
    std::array<std::uint16_t, 29> words{};  // e_cblp .. e_res2
    std::uint32_t e_lfanew = 0;
};

struct FileHeader {
    std::uint16_t Machine = 0;
    std::uint16_t NumberOfSections = 0;
    std::uint32_t TimeDateStamp = 0;
    std::uint32_t PointerToSymbolTable = 0;
    std::uint32_t NumberOfSymbols = 0;
    std::uint16_t SizeOfOptionalHeader = 0;
    std::uint16_t Characteristics = 0;
};

struct DataDirectory {
    std::string Name;
    std::uint32_t VirtualAddress = 0;
    std::uint32_t Size = 0;
};

struct OptionalHeader {
    std::uint16_t Magic = 0;
    std::uint8_t MajorLinkerVersion = 0, MinorLinkerVersion = 0;
    std::uint32_t SizeOfCode = 0, SizeOfInitializedData = 0, SizeOfUninitializedData = 0;
    std::uint32_t AddressOfEntryPoint = 0, BaseOfCode = 0, BaseOfData = 0, ImageBase = 0;
    std::uint32_t SectionAlignment = 0, FileAlignment = 0;
    std::uint16_t MajorOperatingSystemVersion = 0, MinorOperatingSystemVersion = 0;
    std::uint16_t MajorImageVersion = 0, MinorImageVersion = 0;
    std::uint16_t MajorSubsystemVersion = 0, MinorSubsystemVersion = 0;
    std::uint32_t Win32VersionValue = 0, SizeOfImage = 0, SizeOfHeaders = 0, CheckSum = 0;
    std::uint16_t Subsystem = 0, DllCharacteristics = 0;
    std::uint32_t SizeOfStackReserve = 0, SizeOfStackCommit = 0, SizeOfHeapReserve = 0, SizeOfHeapCommit = 0;
    std::uint32_t LoaderFlags = 0, NumberOfRvaAndSizes = 0;
    std::array<DataDirectory, 16> DataDirectories{};
};

struct SectionEntry {
    std::string Name;
    std::uint32_t VirtualSize = 0, VirtualAddress = 0, SizeOfRawData = 0, PointerToRawData = 0;
    std::uint32_t PointerToRelocations = 0, PointerToLinenumbers = 0;
    std::uint16_t NumberOfRelocations = 0, NumberOfLinenumbers = 0;
    std::uint32_t Characteristics = 0;
};

struct ImportedFunction {
    std::string_view Name;         // kept in PeModel::Names; empty for an import by ordinal
    std::int16_t Ordinal = 0;      // the hint of a named import, or the ordinal
    std::uint32_t ThunkValue = 0;  // its import-address-table entry as stored in the file
    std::uint32_t SlotRva = 0;     // where that entry lies: FirstThunk + 4 x its place
};

struct ImportRecord {
    std::uint32_t OriginalFirstThunk = 0, TimeDateStamp = 0, ForwarderChain = 0, NameRva = 0, FirstThunk = 0;
    std::string DllName;
    std::vector<ImportedFunction> Functions;  // in lookup order
};

struct ExportEntry {
    std::string_view Name;  // kept in PeModel::Names
    std::uint32_t NameRva = 0;
    std::uint16_t Ordinal = 0;
    std::uint32_t FunctionRva = 0;
};

struct ExportDirectory {
    std::uint32_t Characteristics = 0, TimeDateStamp = 0;
    std::uint16_t MajorVersion = 0, MinorVersion = 0;
    std::uint32_t Name = 0, Base = 0, NumberOfFunctions = 0, NumberOfNames = 0;
    std::uint32_t AddressOfFunctions = 0, AddressOfNames = 0, AddressOfNameOrdinals = 0;
    std::string DllName;
    // Entry 0: a copy of "DllCanUnloadNow"; then the named exports whose names were kept.
    std::vector<ExportEntry> Exports;
};

struct TargetSignatures {
    std::string VBSignature;     // four characters
    std::string RuntimeDllName;  // twelve characters, blank-padded
};

struct ExeEntryStub {
    std::uint8_t PushOpcode = 0;
    std::uint32_t PushedValue = 0;
    std::uint8_t CallOpcode = 0;
    std::uint32_t CallOperand = 0;
};

struct DllEntryStub {
    std::uint8_t PopOpcode = 0, Push1Opcode = 0;
    std::uint32_t Push1Value = 0;
    std::uint8_t Push2Opcode = 0;
    std::uint32_t Push2Value = 0;
    std::uint8_t PushEdxOpcode = 0, JmpOpcode = 0;
    std::uint32_t JmpOperand = 0;
};

// The PE records one run reads.
struct PeModel {
    DosHeader Dos;
    std::uint32_t PeSignature = 0;
    FileHeader File;
    OptionalHeader Optional;
    std::vector<SectionEntry> Sections;  // entry 0 is never filled; 1..NumberOfSections
    std::uint16_t ResourceSectionIndex = 0;
    // The import records whose lookup tables were read whole, in descriptor order.
    std::vector<ImportRecord> Imports;
    // The library names of the import descriptors, in descriptor order, those left out excepted.
    std::vector<std::string> ImportedLibraries;
    ExportDirectory Exports;
    // The import and export names, and how many of them the walks left out as more than the file
    // can hold (NameAllowance).
    NameStore Names;
    std::uint64_t ImportNamesLeftOut = 0, ExportNamesLeftOut = 0;
    TargetSignatures Signatures;
    ExeEntryStub ExeStub;
    DllEntryStub DllStub;
};

}  // namespace redere6
