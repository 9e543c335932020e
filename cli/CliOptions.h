#pragma once

#include <optional>
#include <string>
#include <vector>

#include "target/model/RunOptions.h"

namespace redere6 {

struct CliOptions {
    RunOptions Run;
    std::optional<std::string> AppFolder;  // --app-folder as given
    std::string Target;
    bool Help = false;
    bool Version = false;
};

// Parses the command line; an error text on a usage error.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

std::string CliUsage();

// What --version prints: the program's name and version.
std::string CliVersionLine();

// What a usage error prints on standard error: the error, the usage line and where the help is.
std::string UsageErrorLines(const std::string& error);

}  // namespace redere6
