#include "sourcefiles/SafeFileNames.h"

#include "platform/AsciiCase.h"

namespace redere6 {

std::string CleanStem(std::string_view name, std::size_t limit) {
    std::string stem;
    for (const char c : name.substr(0, limit)) stem.push_back(IsAsciiWordByte(static_cast<unsigned char>(c)) ? c : '_');
    if (stem.empty()) stem = "_";
    return stem;
}

bool IsDeviceName(std::string_view stem) {
    const std::string upper = AsciiUpper(std::string(stem));
    if (upper == "CON" || upper == "NUL" || upper == "AUX" || upper == "PRN") return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

std::size_t SafeFileNames::KeyHash::operator()(const Key& key) const {
    const std::hash<std::string> text;
    return (text(key.Name) * 31 + text(key.Extension)) * 31 + key.Occurrence;
}

std::string SafeFileNames::For(std::string_view name, std::string_view extension, std::size_t occurrence) {
    Key key{AsciiLower(std::string(name)), std::string(extension), occurrence};
    if (const auto found = given_.find(key); found != given_.end()) return found->second;

    std::string stem = CleanStem(name, kMaxStem);
    if (IsDeviceName(stem)) stem += "_";
    std::string fileName = stem + std::string(extension);
    if (taken_.count(AsciiLower(fileName))) {
        // Suffixes below the stem's next one were all taken when last looked at, and stay taken:
        // each stem probes from where it left off, so many repeats of one stem stay linear.
        int& next = nextSuffix_.try_emplace(AsciiLower(stem + std::string(extension)), 2).first->second;
        for (;; ++next) {
            const std::string suffix = "_" + std::to_string(next);
            fileName = stem.substr(0, kMaxStem - suffix.size()) + suffix + std::string(extension);
            if (!taken_.count(AsciiLower(fileName))) break;
        }
        ++next;
    }
    taken_.insert(AsciiLower(fileName));
    given_.emplace(std::move(key), fileName);
    return fileName;
}

std::string SafeFileNames::ForProjectLine(std::string_view name, std::string_view extension) {
    return For(name, extension, projectLines_[Key{AsciiLower(std::string(name)), std::string(extension)}]++);
}

std::string SafeFileNames::ForSourceList(std::string_view name, std::string_view extension) {
    return For(name, extension, sourceLists_[Key{AsciiLower(std::string(name)), std::string(extension)}]++);
}

std::string SafeFileNames::Unique(std::string_view stem, std::string_view tail, std::string_view extension) {
    const std::string whole = std::string(stem) + std::string(tail) + std::string(extension);
    std::string fileName = whole;
    if (taken_.count(AsciiLower(fileName))) {
        int& next = nextSuffix_.try_emplace(AsciiLower(whole), 2).first->second;
        for (;; ++next) {
            fileName = std::string(stem) + "_" + std::to_string(next) + std::string(tail) + std::string(extension);
            if (!taken_.count(AsciiLower(fileName))) break;
        }
        ++next;
    }
    taken_.insert(AsciiLower(fileName));
    return fileName;
}

void SafeFileNames::Reserve(std::string_view fileName) { taken_.insert(AsciiLower(std::string(fileName))); }

}  // namespace redere6
