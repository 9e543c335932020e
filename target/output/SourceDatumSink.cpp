/*
 * Writes each description's datum as an indented line of the current source list, reusing one
 * buffer between calls.
 */
#include "target/output/SourceDatumSink.h"

#include "platform/store/FileStore.h"

namespace redere6 {

void SourceDatumSink::Take(const Description& description) {
    // Any other composite option, or an empty datum, adds nothing.
    if (out_.Options().CompositeOption != 4 || description.Datum.empty()) return;
    line_.assign("    ").append(description.Label).append(" ");
    AppendOneLine(line_, description.Datum);
    out_.Out.CurrentSourceList().Lines.AddCopy(line_);
}

}  // namespace redere6
