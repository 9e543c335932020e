/*
 * Maps an OpcodeTable enumerator to its table by indexing an array of accessor functions, which
 * must stay in enumerator order.
 */
#include "pcode/OpcodeTables.h"

#include <cstddef>

namespace redere6 {

const std::array<OpcodeEntry, 256>& OpcodeRows(OpcodeTable table) {
    using Rows = const std::array<OpcodeEntry, 256>& (*)();
    // In the order of the OpcodeTable enumerators.
    static constexpr std::array<Rows, 6> kTables{OneByteOpcodes, LeadFBOpcodes, LeadFCOpcodes,
                                                 LeadFDOpcodes,  LeadFEOpcodes, LeadFFOpcodes};
    return kTables[static_cast<std::size_t>(table)]();
}

}  // namespace redere6
