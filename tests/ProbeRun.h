#pragma once

// Runs the built redere6-probe, as scripts/rebase-golden does, and returns what it prints.

#include <cstdio>
#include <string>

namespace probetest {

// The probe's output for `arguments` (already quoted where they need it), standard error included.
inline std::string RunProbe(const std::string& arguments) {
    const std::string line = std::string("'") + REDERE6_PROBE_PATH + "' " + arguments + " 2>&1";
    std::string out;
    std::FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

}  // namespace probetest
