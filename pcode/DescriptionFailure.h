#pragma once

#include <stdexcept>

namespace redere6 {

// Raised inside an instruction's description when an operand or a value cannot be formed. The
// describer frame catches it and describes the instruction as INVALID CODE FLOW; it never
// leaves the frame. Reads outside the target do not raise it: they mark the P-code context's
// ReadOutside, which the frame treats the same way.
class DescriptionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace redere6
