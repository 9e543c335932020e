/*
 * Builds and queries an index from import-address-table entry addresses to routine names.
 * IndexImportSlots replaces any earlier index. The run-time library gets an empty library name, so
 * ImportSlotName returns its routines bare. Every other library name is lowered and stripped of
 * its extension once per record.
 */
#include "pcode/ImportSlotNames.h"

#include "pcode/RuntimeExports.h"
#include "platform/AsciiCase.h"
#include "platform/LibraryNames.h"

namespace redere6 {

namespace {

// The run-time library, known by its name wherever its record stands.
constexpr std::string_view kRuntimeLibrary = "MSVBVM60.DLL";

}  // namespace

void IndexImportSlots(PcodeState& state, const PeModel& pe) {
    ImportSlotIndex& index = state.ImportSlots;
    index = {};
    for (const ImportRecord& record : pe.Imports) {
        const bool runtime = EqualIgnoringAsciiCase(record.DllName, kRuntimeLibrary);
        // A record whose library name was left out names none of its routines.
        if (!runtime && record.DllName.empty()) continue;
        const auto library = static_cast<std::uint32_t>(index.Libraries.size());
        index.Libraries.push_back(runtime ? std::string()
                                          : AsciiLower(std::string(WithoutDllExtension(record.DllName))));
        for (const ImportedFunction& function : record.Functions) {
            ImportSlot slot{library, function.Name, static_cast<std::uint16_t>(function.Ordinal)};
            // A run-time import by ordinal alone takes the export table's name. An ordinal the
            // table lacks leaves the slot unindexed, so an earlier import through that entry keeps
            // its name.
            if (runtime && slot.Routine.empty()) slot.Routine = RuntimeExportName(function.Ordinal);
            if (runtime && slot.Routine.empty()) continue;
            // Summed in 64 bits, so ImageBase plus the entry's RVA cannot wrap.
            index.BySlot[std::uint64_t{pe.Optional.ImageBase} + function.SlotRva] = slot;
        }
    }
}

std::string ImportSlotName(const PcodeState& state, std::uint32_t slotAddress) {
    const ImportSlotIndex& index = state.ImportSlots;
    const auto found = index.BySlot.find(slotAddress);
    if (found == index.BySlot.end()) return {};
    const ImportSlot& slot = found->second;
    const std::string& library = index.Libraries[slot.Library];
    if (library.empty()) return std::string(slot.Routine);
    // An unnamed import of ordinal 2 from library "oleaut32" gives "oleaut32_#2".
    return library + "_" + (slot.Routine.empty() ? "#" + std::to_string(slot.Ordinal) : std::string(slot.Routine));
}

}  // namespace redere6
