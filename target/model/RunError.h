#pragma once

#include <span>
#include <string_view>

namespace redere6 {

// How a step of a run ends: None, or the numbered error the run is reported with. Codes that a
// reader composes (a control kind's place and a reason) are values of this type too.
enum class RunError : int {
    None = 0,
#define REDERE6_RUN_ERROR(name, number) name = number,
#include "target/model/RunErrors.def"
#undef REDERE6_RUN_ERROR
};

constexpr int ErrorNumber(RunError error) { return static_cast<int>(error); }
constexpr RunError RunErrorOf(int number) { return static_cast<RunError>(number); }

struct NamedRunError {
    std::string_view Name;
    RunError Error;
};

// Every error with a name of its own, in number order.
std::span<const NamedRunError> NamedRunErrors();

}  // namespace redere6
