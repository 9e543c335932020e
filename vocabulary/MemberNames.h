#pragma once

#include <cstdint>
#include <string_view>

// The member names of the interfaces an object call goes through: per class key, the name of each
// virtual-table slot ("GetCaption", "DoMove"), spelled as the run-time's tables spell them.
namespace redere6 {

// The name of the member at vtableOffset of the class key's table; "Unknown" for a slot without a
// name, an offset outside the table or not a multiple of 4, and a key without a table.
std::string_view MemberNameByClass(std::string_view classKey, std::int64_t vtableOffset);

// MemberNameByClass when resolved is 1; "Unknown" without a lookup otherwise.
std::string_view MemberNameOfClass(std::string_view classKey, std::int64_t vtableOffset, std::uint8_t resolved);

}  // namespace redere6
