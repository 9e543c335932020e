#pragma once

// Runs the built command line as a user would, through the shell, for tests.

#include <sys/wait.h>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/PlantedEntries.h"

namespace testplant {

struct CliRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// The argument quoted for the shell.
inline std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command line `program` in a folder, with environment settings put before it
// ("NAME=value"); its standard error goes to a file.
inline CliRun RunProgram(const std::string& program, const std::string& folder, const std::vector<std::string>& args,
                         const std::string& errFile, const std::vector<std::string>& environment = {}) {
    std::string command = "cd " + Quoted(folder) + " && " + (environment.empty() ? "" : "env ");
    for (const std::string& setting : environment) command += Quoted(setting) + " ";
    command += Quoted(program);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " 2>" + Quoted(errFile) + " </dev/null";
    CliRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = ReadFile(errFile);
    return run;
}

// RunProgram of the built command line.
inline CliRun RunCli(const std::string& folder, const std::vector<std::string>& args, const std::string& errFile,
                     const std::vector<std::string>& environment = {}) {
    return RunProgram(REDERE6_CLI_PATH, folder, args, errFile, environment);
}

}  // namespace testplant
