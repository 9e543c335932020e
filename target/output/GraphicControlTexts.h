#pragma once

#include "target/output/EnumTexts.h"

namespace redere6 {

// The DrawMode and BorderStyle names the Shape and the Line share.
extern const Enumeration kGraphicDrawModeNames;
extern const Enumeration kGraphicBorderStyleNames;

}  // namespace redere6
