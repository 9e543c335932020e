/*
 * Formats instruction data as lines of the current source list.
 */
#include "pcode/CompositeLine.h"

namespace redere6 {

std::string EscapeLineBreaks(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            escaped += "<CR>";
        else if (c == '\n')
            escaped += "<LF>";
        else
            escaped += c;
    }
    return escaped;
}

// The datum is added unescaped; EscapeLineBreaks turns "a\r\nb" into "a<CR><LF>b" for callers that
// need it on one line.
void AddCompositeLine(RunContext& ctx, std::string_view datum) {
    std::string line = "    " + ctx.Pcode.OpcodeLabel + " ";
    line += datum;
    ctx.Out.CurrentSourceList().Lines.Add(std::move(line));
}

}  // namespace redere6
