#pragma once

#include "describers/DescriptionSink.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// Descriptions into Object Details, as much as ObjectDetailsOption asks: 1 the label and the
// head line, 2 also the description lines, 3 also a blank line after an item set apart; 0 none.
// After each description the list's last line is selected and a list grown past the threshold
// is spilled into the report, whatever the option.
class ObjectDetailsSink final : public DescriptionSink {
public:
    explicit ObjectDetailsSink(OutputContext& out) : out_(out) {}

    void Take(const Description& description) override;

private:
    OutputContext& out_;
};

}  // namespace redere6
