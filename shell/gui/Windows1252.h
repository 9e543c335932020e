#pragma once

#include <QString>
#include <string_view>

namespace redere6 {

// Text from the target as the user reads it: its bytes are Windows-1252.
QString FromWindows1252(std::string_view bytes);

}  // namespace redere6
