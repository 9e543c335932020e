#pragma once

// The GUI table and the form data blocks its entries point to.

#include <cstdint>
#include <vector>

#include "tests/support/BuildContext.h"

namespace testsupport {

inline constexpr uint32_t kGuiTableEntrySize = 80;

// A form's data: the object header, then the kind byte and the property stream.
std::vector<uint8_t> FormDataBlock(const FormSpec& form, const Guid& formGuid);

// The GUID that ties a GUI-table entry to its form data.
Guid FormGuid(const FormSpec& form, size_t index);

void WriteFormData(BuildContext& ctx, size_t index);
void WriteGuiTable(BuildContext& ctx);

}  // namespace testsupport
