#pragma once

#include <string>
#include <string_view>

namespace redere6 {

// The path with each run of slashes made one and no slash at its end but the root's own, so that a
// path made from it by "/" and a name holds no doubled slash ("/" and ".local" is "/.local").
std::string SingleSlashed(std::string_view path);

}  // namespace redere6
