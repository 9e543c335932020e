#pragma once

// A Library folder held in memory that serves event files: Find matches names without regard to
// ASCII case, as the folder's listing does, ReadListed keeps to its cap, and every call is
// recorded. It starts no program.

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/LibraryPrograms.h"

namespace testrun {

class ServedLibrary final : public redere6::LibraryPrograms {
public:
    std::map<std::string, std::vector<std::uint8_t>> Files;
    mutable std::vector<std::string> Calls;  // "find NAME", "read NAME"

    std::optional<std::string> Find(std::string_view fileName) const override {
        Calls.push_back("find " + std::string(fileName));
        for (const auto& [name, bytes] : Files)
            if (redere6::EqualIgnoringAsciiCase(name, fileName)) return name;
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> ReadListed(std::string_view listedName, std::uint64_t cap) const override {
        Calls.push_back("read " + std::string(listedName));
        const auto found = Files.find(std::string(listedName));
        if (found == Files.end() || found->second.size() > cap) return std::nullopt;
        return found->second;
    }
    redere6::ExchangeOutcome Exchange(const redere6::ExchangeRequest&, const redere6::ExchangeWait&,
                                      const redere6::ExchangeReader&) override {
        return redere6::ExchangeOutcome::NotStarted;
    }
    int StartError() const override { return ENOENT; }
    std::vector<std::string> TakeNotices() override { return {}; }
    std::optional<redere6::LibraryFailure> TakeFailure() override { return std::nullopt; }
};

}  // namespace testrun
