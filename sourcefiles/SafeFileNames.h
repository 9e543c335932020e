#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace redere6 {

// File names made from names found in the target: only [A-Za-z0-9_] is kept (every other byte
// becomes "_"), never empty, at most 64 bytes, unique within a run without regard to case
// (a repeat gets "_2", "_3", ...). The same name and extension always get the same file name.
class SafeFileNames {
public:
    static constexpr std::size_t kMaxStem = 64;

    // The file name (stem + extension) for the name.
    std::string For(std::string_view name, std::string_view extension);
    // Reserves a file name that is not made from the target (the project file).
    void Reserve(std::string_view fileName);

private:
    std::map<std::pair<std::string, std::string>, std::string> given_;
    std::set<std::string> taken_;  // lower case
};

// Maps every byte outside [A-Za-z0-9_] to "_"; "_" for an empty name; cut to the limit.
std::string CleanStem(std::string_view name, std::size_t limit);

}  // namespace redere6
