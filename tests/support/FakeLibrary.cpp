/*
 * Serves the run's Library folder from memory: Find and PathOf answer from Listed, Exchange plays
 * out the configured Outcome, and a Read outcome hands the reader a short-lived view over Results.
 * Each lookup, request, read and wait call is recorded before any check, so refused asks show up
 * in the records too. Pending notices and failures are handed out once and then cleared.
 */
#include "tests/support/FakeLibrary.h"

#include <algorithm>
#include <utility>

#include "platform/AsciiCase.h"

namespace testsupport {

namespace {

// Rejects empty names, ".", ".." and any name holding a slash, backslash or NUL; the set is built
// with an explicit length of 3 so that the NUL is part of it.
bool IsBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

class MemoryExchangeFiles final : public redere6::ExchangeFiles {
public:
    explicit MemoryExchangeFiles(FakeLibrary& library) : library_(library) {}
    std::optional<FileBytes> Read(std::string_view name, std::uint64_t cap) override {
        library_.Reads.emplace_back(std::string(name), cap);
        if (!IsBareName(name)) return std::nullopt;
        const auto found = library_.Results.find(std::string(name));
        // Results match by exact case, unlike Find, and a file of exactly cap bytes is still
        // served.
        if (found == library_.Results.end() || found->second.size() > cap) return std::nullopt;
        return found->second;
    }

private:
    FakeLibrary& library_;
};

}  // namespace

FileBytes BytesOf(std::string_view text) { return FileBytes(text.begin(), text.end()); }

std::optional<std::string> FakeLibrary::Find(std::string_view fileName) const {
    Lookups.emplace_back(fileName);
    if (!IsBareName(fileName)) return std::nullopt;
    // Returns the listed spelling, so a lookup of "APP.EXE" finds and returns "app.exe" when that
    // is what Listed holds.
    const auto found = std::find_if(Listed.begin(), Listed.end(), [fileName](const std::string& listed) {
        return redere6::EqualIgnoringAsciiCase(listed, fileName);
    });
    if (found == Listed.end()) return std::nullopt;
    return *found;
}

std::optional<std::string> FakeLibrary::PathOf(std::string_view listedName) const {
    // Unlike Find, this needs the exact listed spelling.
    if (std::find(Listed.begin(), Listed.end(), listedName) == Listed.end()) return std::nullopt;
    return "/app/Library/" + std::string(listedName);
}

std::optional<FileBytes> FakeLibrary::ReadListed(std::string_view, std::uint64_t) const { return std::nullopt; }

redere6::ExchangeOutcome FakeLibrary::Exchange(const redere6::ExchangeRequest& request,
                                               const redere6::ExchangeWait& wait, const redere6::ExchangeReader& read) {
    Requests.push_back(request);
    // Failed leaves its failure for TakeFailure and returns before any wait.
    if (Outcome == redere6::ExchangeOutcome::Failed) PendingFailure = ExchangeFailure;
    if (Outcome == redere6::ExchangeOutcome::NotStarted || Outcome == redere6::ExchangeOutcome::NoExchange ||
        Outcome == redere6::ExchangeOutcome::Refused || Outcome == redere6::ExchangeOutcome::Failed)
        return Outcome;
    // A Waits of zero or less skips the loop; with the default 3, a false answer on call 2 leaves
    // WaitCalls at 2.
    for (int call = 1; call <= Waits; ++call) {
        if (BeforeWait) BeforeWait(call);
        ++WaitCalls;
        if (!wait()) return redere6::ExchangeOutcome::Aborted;
    }
    if (Outcome != redere6::ExchangeOutcome::Read) return Outcome;
    // The view holds a reference to this library and lives only through the read call.
    MemoryExchangeFiles files(*this);
    read(files);
    return Outcome;
}

std::vector<std::string> FakeLibrary::TakeNotices() { return std::exchange(PendingNotices, {}); }

std::optional<redere6::LibraryFailure> FakeLibrary::TakeFailure() {
    return std::exchange(PendingFailure, std::nullopt);
}

}  // namespace testsupport
