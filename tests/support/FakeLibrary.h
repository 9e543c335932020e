#pragma once

// A Library folder in memory: it lists programs, serves the files a program "wrote" from memory,
// answers as told and records what the run asked of it.

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LibraryPrograms.h"

namespace testsupport {

using FileBytes = std::vector<std::uint8_t>;

FileBytes BytesOf(std::string_view text);

class FakeLibrary final : public redere6::LibraryPrograms {
public:
    // The names listed, as the folder holds them; found without regard to ASCII case.
    std::vector<std::string> Listed;
    // The exchange files every program writes, by name.
    std::map<std::string, FileBytes> Results;
    // How every exchange ends once it has waited; Read hands Results to the reader first.
    redere6::ExchangeOutcome Outcome = redere6::ExchangeOutcome::Read;
    // How often an exchange calls the wait before it ends; a false answer ends it as Aborted.
    int Waits = 3;
    // Runs before each call of the wait, with the call's number from 1.
    std::function<void(int)> BeforeWait;
    // The system's error an exchange that ends NotStarted gives.
    int NotStartedError = ENOEXEC;
    // What the next TakeNotices gives.
    std::vector<std::string> PendingNotices;
    // What the next TakeFailure gives: a listing that failed.
    std::optional<redere6::LibraryFailure> PendingFailure;
    // What an exchange whose outcome is Failed leaves for the next TakeFailure.
    redere6::LibraryFailure ExchangeFailure;

    // What the run asked (Find is const as the interface has it: its record is no folder state).
    mutable std::vector<std::string> Lookups;
    std::vector<redere6::ExchangeRequest> Requests;
    std::vector<std::pair<std::string, std::uint64_t>> Reads;  // name and cap
    int WaitCalls = 0;

    std::optional<std::string> Find(std::string_view fileName) const override;
    std::optional<FileBytes> ReadListed(std::string_view listedName, std::uint64_t cap) const override;
    redere6::ExchangeOutcome Exchange(const redere6::ExchangeRequest& request, const redere6::ExchangeWait& wait,
                                      const redere6::ExchangeReader& read) override;
    int StartError() const override { return NotStartedError; }
    // A listed name's path, as if the folder were /app/Library.
    std::optional<std::string> PathOf(std::string_view listedName) const override;
    std::vector<std::string> TakeNotices() override;
    std::optional<redere6::LibraryFailure> TakeFailure() override;
};

}  // namespace testsupport
