#pragma once

#include <span>

#include "describers/Description.h"

namespace redere6 {

// Where descriptions go as they are made: Object Details, the rebuilt source, the script. Each
// sink takes what it shows of a description and leaves the rest.
class DescriptionSink {
public:
    virtual ~DescriptionSink() = default;
    virtual void Take(const Description& description) = 0;
};

// The sinks of one walk, each handed every description in this order.
using DescriptionSinks = std::span<DescriptionSink* const>;

}  // namespace redere6
