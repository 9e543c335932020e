#pragma once

#include <string>
#include <vector>

#include "formdata/SubBlocks.h"

namespace redere6 {

// The Object Details lines of a data format, named by its Type and SubFormatType: a headline,
// then the format text of the formatted types, or the three texts of a Boolean. A pair no
// format has gives no line.
std::vector<std::string> DataFormatLines(const DataFormatBlock& format);

}  // namespace redere6
