#pragma once

// A C compiler's syntax check of a written IDC script. The script's own "#include <idc.idc>" line
// reads tests/idc/idc.idc, which declares every script function the scripts call as a C
// prototype; -std=gnu89 reads the script language's "static main(void)" and "auto Name;" as C89
// with implicit int (-Wno-implicit-int keeps that quiet), and -Werror turns what a C compiler only
// warns about into failures: a NUL inside a string, a string left open. -x c: the ".idc" ending
// names no language the compiler knows. -Wformat checks each Message and Warning format against its
// arguments, so a stray "%" from a target's name fails. -Wno-trigraphs: the script language has no trigraphs, so a
// "??" in a target's name means nothing there.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/PlantedEntries.h"

namespace idcsyntax {

// True when a C compiler can be run as `cc`.
inline bool CompilerPresent() { return std::system("cc --version >/dev/null 2>&1") == 0; }

struct SyntaxResult {
    bool Passed = false;
    std::string Messages;  // what the compiler said, for a failure's message
};

// Writes the script into a temporary file and checks it.
inline SyntaxResult CheckSyntax(const std::string& script) {
    testplant::TempFolder folder;
    const std::string path = folder.Path() + "/script.idc";
    const std::string messages = folder.Path() + "/messages.txt";
    testplant::WriteFile(path, script);
    const std::string command =
        "cc -std=gnu89 -fsyntax-only -Werror -Wformat -Wno-format-contains-nul -Wno-implicit-int -Wno-trigraphs -x c "
        "-I '" +
        std::string(REDERE6_IDC_STUB_DIR) + "' '" + path + "' >'" + messages + "' 2>&1";
    SyntaxResult result;
    result.Passed = std::system(command.c_str()) == 0;
    result.Messages = testplant::ReadFile(messages);
    return result;
}

}  // namespace idcsyntax

// Skips the test when no C compiler is present.
#define REQUIRE_C_COMPILER()                                                                      \
    do {                                                                                          \
        if (!idcsyntax::CompilerPresent()) GTEST_SKIP() << "no C compiler (cc) to check scripts"; \
    } while (false)
