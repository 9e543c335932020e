#pragma once

#include <cstdint>
#include <string>

#include "pcode/PcodeContext.h"
#include "target/model/ProjectModel.h"

namespace redere6 {

// The name of the form, module or class whose ObjectInfo lies at a file offset: the object lists
// are searched object by object, the form-kind entry before the module entry; "" when none.
std::string ObjectNameByInfo(const ProjectModel& model, std::uint32_t infoOffset);

// The name of the object whose ObjectInfo lies at an image address: every form-kind object is
// searched before the modules and classes; "(Unknown)" when none.
std::string ObjectNameByAddress(const ProjectModel& model, std::uint32_t infoAddress);

// The name that the target's object descriptors give the ObjectInfo at an image address; ""
// when no descriptor names it.
std::string ObjectNameFromTable(PcodeContext& pcode, std::uint32_t infoAddress);

}  // namespace redere6
