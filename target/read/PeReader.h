#pragma once

#include "target/run/RunContext.h"

namespace redere6 {

// The PE steps of a run, in file order; each stores its code in ErrorStatus on failure.
void CheckDosSignature(RunContext& ctx);
void ReadDosHeader(RunContext& ctx);
void CheckPeSignature(RunContext& ctx);
void ReadFileHeader(RunContext& ctx);
void ReadOptionalHeader(RunContext& ctx);
void ReadSectionTable(RunContext& ctx);
void ReadImports(RunContext& ctx);
void ReadExports(RunContext& ctx);
void CheckRuntimeDll(RunContext& ctx);
void RecognizeEntryStub(RunContext& ctx);

inline constexpr int kMaxSections = 96;

// The file offset of an import or export RVA: through the section that holds it; an RVA that no
// section's raw data holds is taken as the offset itself, as VB6 lays out its code section.
std::uint64_t RvaToFileOffset(const PeModel& pe, std::uint32_t rva);

}  // namespace redere6
