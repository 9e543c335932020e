/*
 * Supplies the hidden mode's access code: a non-empty environment setting wins, otherwise the
 * built-in one.
 */
#include "platform/AccessCode.h"

#include <cstdlib>

namespace redere6 {

std::string HiddenModeAccessCode() {
    const char* code = std::getenv("REDERE6_ACCESS_CODE");
    // A variable that is set but empty counts as unset.
    return code && *code ? std::string(code) : std::string("QUORM");
}

}  // namespace redere6
