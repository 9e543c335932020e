#pragma once

#include <QString>
#include <string_view>

namespace redere6 {

// Text from the target as the user reads it: its bytes are in the target's code page.
QString FromTargetText(std::string_view bytes, int codePage);

}  // namespace redere6
