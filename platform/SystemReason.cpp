/*
 * Gives the standard library's generic text for an error number.
 */
#include "platform/SystemReason.h"

#include <system_error>

namespace redere6 {

std::string SystemReason(int error) { return std::generic_category().message(error); }

}  // namespace redere6
