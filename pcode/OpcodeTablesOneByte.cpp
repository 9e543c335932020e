/*
 * Builds the one-byte opcode table at compile time; the build fails unless its .def rows run 0x00
 * to 0xFF in order.
 */
#include "pcode/OpcodeTableRows.h"

namespace redere6 {

namespace {

constexpr KeyedOpcode kKeyed[] = {
#include "pcode/tables/OneByte.def"
};
static_assert(FirstKeyOutOfPlace(kKeyed) == 256, "pcode/tables/OneByte.def: keys 0x00 to 0xFF, in order, each once");

constexpr auto kRows = RowsOf(kKeyed);

}  // namespace

const std::array<OpcodeEntry, 256>& OneByteOpcodes() { return kRows; }

}  // namespace redere6
