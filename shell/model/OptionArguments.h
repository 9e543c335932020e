#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace redere6 {

// The one option syntax of both front ends: an option with a value takes it as the next argument
// (`--codepage 1251`) or after "=" in its own (`--codepage=1251`).
// How the usage of each front end says so.
inline constexpr const char* kOptionValueHelp =
    "An option's value follows it, as the next argument or after \"=\":\n"
    "--app-folder DIR and --app-folder=DIR are the same.\n";

// --library-deadline SECONDS, which both front ends take: how long a library program may take to
// answer, and its usage text.
inline constexpr const char* kLibraryDeadlineOption = "--library-deadline";
inline constexpr const char* kLibraryDeadlineOptionHelp =
    "  --library-deadline SECONDS\n"
    "                      how long a library program may take to answer: 1 to 3600\n"
    "                      (default 60)\n";
inline constexpr const char* kLibraryDeadlineRule = "--library-deadline takes 1 to 3600 seconds";

// The seconds of a --library-deadline value: a whole number from 1 to 3600; nullopt otherwise.
std::optional<int> ParseLibraryDeadline(const std::string& text);

class OptionArguments {
public:
    explicit OptionArguments(const std::vector<std::string>& args) : args_(args) {}

    // Takes the next argument; false once there is none.
    bool Next();
    // The argument as given.
    const std::string& Whole() const { return args_[at_ - 1]; }
    // The option's name: an argument that starts with "-" up to its first "=", any other whole.
    const std::string& Name() const { return name_; }
    // The value of the option taken: what follows its "=", else the next argument, which is taken
    // too. Nullopt, with "NAME needs a value", when there is none.
    std::optional<std::string> Value(std::string& error);
    // For an option that takes no value: "NAME takes no value" when "=" gave it one.
    bool NoValue(std::string& error) const;

private:
    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
    std::string name_;
    std::optional<std::string> attached_;
};

}  // namespace redere6
