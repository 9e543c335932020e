/*
 * Wraps an already escaped literal inside in a Message or Warning call line; Line drops the line
 * when no script is written.
 */
#include "idc/ScriptLines.h"

#include <string>

namespace redere6 {

void ScriptLines::Message(std::string_view literalInside) const {
    Line("    Message(\"" + std::string(literalInside) + "\");");
}

void ScriptLines::Warning(std::string_view literalInside) const {
    Line("    Warning(\"" + std::string(literalInside) + "\");");
}

}  // namespace redere6
