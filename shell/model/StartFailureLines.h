#pragma once

#include <string>
#include <vector>

namespace redere6 {

// What gave Qt the platform it was to start on: "-platform", "QT_QPA_PLATFORM", or nothing (Qt's
// own choice).
std::string PlatformGivenBy(const std::vector<std::string>& toolkitOptions, const char* platformVariable);

// What the window says when its toolkit cannot start, from what Qt said as it tried (its messages,
// then its fatal one): a platform Qt does not have is named with what gave it, and Qt's line of the
// platforms it has follows; any other failure is a display it could not open. Each line ends with
// its newline.
std::string StartFailureLines(const std::vector<std::string>& messages, const std::string& fatal,
                              const std::string& platformGivenBy);

}  // namespace redere6
