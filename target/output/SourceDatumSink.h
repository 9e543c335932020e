#pragma once

#include <string>

#include "describers/DescriptionSink.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// The datum of each description as a comment line of the current source list while
// CompositeOption is 4: four blanks, the label, one blank and the datum with its line breaks
// written out (OneLine). A description without a datum adds no line.
class SourceDatumSink final : public DescriptionSink {
public:
    explicit SourceDatumSink(OutputContext& out) : out_(out) {}

    void Take(const Description& description) override;

private:
    OutputContext& out_;
    std::string line_;  // the line being formed, its storage kept from one datum to the next
};

}  // namespace redere6
