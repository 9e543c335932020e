#include "sourcefiles/SafeFileNames.h"

#include "platform/AsciiCase.h"

namespace redere6 {

namespace {

bool Kept(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string CleanStem(std::string_view name, std::size_t limit) {
    std::string stem;
    for (unsigned char c : name.substr(0, limit)) stem.push_back(Kept(c) ? static_cast<char>(c) : '_');
    if (stem.empty()) stem = "_";
    return stem;
}

std::string SafeFileNames::For(std::string_view name, std::string_view extension) {
    const auto key = std::make_pair(std::string(name), std::string(extension));
    if (const auto found = given_.find(key); found != given_.end()) return found->second;

    const std::string stem = CleanStem(name, kMaxStem);
    std::string fileName = stem + std::string(extension);
    for (int n = 2; taken_.count(AsciiLower(fileName)); ++n) {
        const std::string suffix = "_" + std::to_string(n);
        fileName = stem.substr(0, kMaxStem - suffix.size()) + suffix + std::string(extension);
    }
    taken_.insert(AsciiLower(fileName));
    given_.emplace(key, fileName);
    return fileName;
}

void SafeFileNames::Reserve(std::string_view fileName) { taken_.insert(AsciiLower(std::string(fileName))); }

}  // namespace redere6
