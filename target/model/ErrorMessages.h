#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "target/model/RunError.h"

namespace redere6 {

// What a run saw of the target before its error, which a refusal names in its second line.
struct ErrorCircumstances {
    std::string_view RuntimeDllName;    // "MSVBVM50.DLL": a VB5 program
    bool PackedByUpx = false;           // its VB6 structures lie compressed until it is unpacked
    bool SixtyFourBit = false;          // a 64-bit program, which VB6 never builds
    bool EntryLeftUnread = false;       // its name has none of the endings whose entry stub is read
    std::uint64_t FileLength = 0;       // the target's length in bytes
    std::uint64_t HeadersLength = 0;    // the length its headers give it (0: they give none)
    bool HeadersLengthAtLeast = false;  // the file ends inside its headers: they give only the least
};

// The message of a run status: chosen by its reason (status mod 100); a message of more than one
// line holds CR LF between its lines. The circumstances give reasons 4 and 6 a second line: a
// 64-bit program or the VB5 form of reason 6, a packed program, or the name that kept a program
// from being read as one. Any other error of the target's data in a file shorter than its headers
// say, and a 64-bit program's, ends with a line that says so: in place of the guess at
// obfuscation, after any other second line.
std::string ErrorMessage(int status, const ErrorCircumstances& seen);
std::string ErrorMessage(int status, std::string_view runtimeDllName);
std::string ErrorMessage(RunError error, std::string_view runtimeDllName);

// The line that tells of a file shorter than its headers say: "N of M bytes", or "N of at least M
// bytes" where the file ends inside its headers.
std::string CutFileLine(std::uint64_t fileLength, std::uint64_t headersLength, bool atLeast = false);

}  // namespace redere6
