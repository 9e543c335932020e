#pragma once

#include <string>
#include <string_view>

#include "target/model/RunError.h"

namespace redere6 {

// What a run saw of the target before its error, which a refusal names in its second line.
struct ErrorCircumstances {
    std::string_view RuntimeDllName;  // "MSVBVM50.DLL": a VB5 program
    bool PackedByUpx = false;         // its VB6 structures lie compressed until it is unpacked
    bool EntryLeftUnread = false;     // its name has none of the endings whose entry stub is read
};

// The message of a run status: chosen by its reason (status mod 100); a two-line message holds
// CR LF between its lines. The circumstances give reasons 4 and 6 a second line: the VB5 form of
// reason 6, a packed program, or the name that kept a program from being read as one.
std::string ErrorMessage(int status, const ErrorCircumstances& seen);
std::string ErrorMessage(int status, std::string_view runtimeDllName);
std::string ErrorMessage(RunError error, std::string_view runtimeDllName);

}  // namespace redere6
