#pragma once

// Value texts that the CheckBox and the OptionButton share.
#include "target/output/EnumTexts.h"

namespace redere6 {

// Two blanks before the apostrophe; no centred caption.
inline constexpr EnumText kButtonAlignmentRows[] = {{1, "1  'Align Right"}};
inline constexpr Enumeration kButtonAlignment{kButtonAlignmentRows, "0  'Align Left"};

}  // namespace redere6
