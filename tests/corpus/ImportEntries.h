#pragma once

// The import-address-table entries of a real program, read from its import descriptors on their
// own, so that the tests can tell a call through an import entry from any other.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace testcorpus {

// Each entry by its image address, with its library and routine as the descriptors name them
// ("USER32.dll CallWindowProcA", "MSVBVM60.DLL #631" for an import by ordinal).
std::map<std::uint32_t, std::string> ImportEntries(std::string_view exe);

}  // namespace testcorpus
