#include "target/output/SourceDatumSink.h"

#include "platform/FileStore.h"

namespace redere6 {

void SourceDatumSink::Take(const Description& description) {
    if (out_.Options().CompositeOption != 4 || description.Datum.empty()) return;
    std::string line = "    " + description.Label + " ";
    line += OneLine(description.Datum);
    out_.Out.CurrentSourceList().Lines.Add(std::move(line));
}

}  // namespace redere6
