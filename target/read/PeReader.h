#pragma once

#include <cstdint>
#include <string_view>

#include "target/model/ProjectModel.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The PE steps of a run, in file order: each reads the file into the model and ends with its code.
[[nodiscard]] RunError CheckDosSignature(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadDosHeader(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError CheckPeSignature(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadFileHeader(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadOptionalHeader(const TargetView& file, ProjectModel& model);
// SectionData for a section count outside 3..kMaxSections or a table that leaves the file.
[[nodiscard]] RunError ReadSectionTable(const TargetView& file, ProjectModel& model);
// The import descriptors and their lookup tables; every failure is ImportData, or
// NotVbInterpreter for a lookup table outside the file.
[[nodiscard]] RunError ReadImports(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadExports(const TargetView& file, ProjectModel& model);
// The run-time library among the imported libraries and exported names.
[[nodiscard]] RunError CheckRuntimeDll(ProjectModel& model);
// The entry stub tells the project type by the target's file ending (EXE, DLL, OCX).
[[nodiscard]] RunError RecognizeEntryStub(const TargetView& file, ProjectModel& model, std::string_view targetPath);
// Where the VB header lies; NotStandardExe for any but a standard EXE.
[[nodiscard]] RunError LocateVbHeader(const TargetView& file, ProjectModel& model);

// True when the target's name ends in one of the endings whose entry stub is read (EXE, DLL, OCX).
bool EntryStubReadFor(std::string_view targetPath);
// True when the optional header is a 64-bit program's (PE32+), which VB6 never builds.
bool SixtyFourBit(const PeModel& pe);
// The optional header's length by its layout: a 64-bit program's is 16 bytes longer.
std::uint64_t OptionalHeaderSize(const PeModel& pe);
// True when the section table holds UPX0 and UPX1: a program packed by UPX, whose code and VB6
// structures lie compressed until it is unpacked.
bool PackedByUpx(const PeModel& pe);

// The file's length as its headers give it.
struct StatedLength {
    std::uint64_t Bytes = 0;  // 0 when the headers give none
    bool AtLeast = false;     // the file ends inside its headers: Bytes is the least they call for
};

// The end of the furthest section's raw data when the file holds the whole section table. A file
// that ends before its table's end is told only what the headers it holds call for: the table's
// end, or the end of a section whose entry it holds whole when that lies further. The image's size
// and an entry read in part are no measure of the file.
StatedLength LengthTheHeadersSay(const ProjectModel& model, std::uint64_t fileLength);

inline constexpr int kMaxSections = 96;

// The file offset of an import or export RVA: through the section that holds it; an RVA that no
// section's raw data holds is taken as the offset itself, as VB6 lays out its code section.
std::uint64_t RvaToFileOffset(const PeModel& pe, std::uint32_t rva);

}  // namespace redere6
