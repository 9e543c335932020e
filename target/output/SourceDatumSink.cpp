#include "target/output/SourceDatumSink.h"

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

void SourceDatumSink::Take(const Description& description) {
    if (out_.Options().CompositeOption != 4 || description.Datum.empty()) return;
    std::string line = "    " + description.Label + " ";
    line += EscapeLineBreaks(description.Datum);
    out_.Out.CurrentSourceList().Lines.Add(std::move(line));
}

}  // namespace redere6
