#pragma once

#include <string>
#include <string_view>

#include "target/model/RunError.h"

namespace redere6 {

// The message of a run status: chosen by its reason (status mod 100); a two-line message holds
// CR LF between its lines. The run-time DLL name turns reason 6 into its VB5 form.
std::string ErrorMessage(int status, std::string_view runtimeDllName);
std::string ErrorMessage(RunError error, std::string_view runtimeDllName);

}  // namespace redere6
