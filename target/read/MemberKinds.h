#pragma once

// Whether a public member of a form-kind object or class is a method or a property procedure: the
// object's private descriptor keeps a record per public member whose invoke kind says so.

#include <cstdint>

#include "target/model/Offsets.h"
#include "target/model/TargetView.h"

namespace redere6 {

enum class MemberKind { Unknown, Method, PropertyGet, PropertyLet, PropertySet };

// The kind of method `index` (from 0) of the object at objectInfo; Unknown where a record lies
// outside the file, is absent, or the private descriptor does not point back to the ObjectInfo.
MemberKind ReadMemberKind(const TargetView& file, std::uint32_t imageBase, FileOffset objectInfo, std::uint32_t index);

}  // namespace redere6
