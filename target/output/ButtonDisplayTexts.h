#pragma once

// Enumeration texts of Object Details that the TextBox, the buttons and the Frame share.
#include "target/output/EnumTexts.h"

namespace redere6::buttontexts {

inline constexpr EnumText kDragAutomatic[] = {{1, "1 - Automatic"}};
inline constexpr Enumeration kDragModeNames{kDragAutomatic, "0 - Manual"};

// The CheckBox and OptionButton know no centred caption.
inline constexpr EnumText kRightJustify[] = {{1, "1 - Right Justify"}};
inline constexpr Enumeration kLeftRightAlignmentNames{kRightJustify, "0 - Left Justify"};

inline constexpr EnumText kGraphical[] = {{1, "1 - Graphical"}};
inline constexpr Enumeration kStyleNames{kGraphical, "0 - Standard"};

// A border that is there unless the flag says otherwise.
inline constexpr EnumText kNoBorder[] = {{0, "0 - None"}};
inline constexpr Enumeration kBorderUnlessFlaggedNames{kNoBorder, "1 - Fixed Single"};

}  // namespace redere6::buttontexts
