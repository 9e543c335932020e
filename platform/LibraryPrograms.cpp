/*
 * Gives LibraryPrograms its default WhyNotStarted and PathOf, and one shared stateless
 * implementation for runs without a Library folder, which lists nothing and starts no program.
 */
#include "platform/LibraryPrograms.h"

#include <cerrno>

#include "platform/SystemReason.h"

namespace redere6 {

namespace {

class EmptyLibrary final : public LibraryPrograms {
public:
    std::optional<std::string> Find(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> ReadListed(std::string_view, std::uint64_t) const override {
        return std::nullopt;
    }
    ExchangeOutcome Exchange(const ExchangeRequest&, const ExchangeWait&, const ExchangeReader&) override {
        return ExchangeOutcome::NotStarted;
    }
    // ENOENT, so the inherited WhyNotStarted reports the system's reason for a missing program,
    // with no remedy.
    int StartError() const override { return ENOENT; }
    std::vector<std::string> TakeNotices() override { return {}; }
    std::optional<LibraryFailure> TakeFailure() override { return std::nullopt; }
};

}  // namespace

ProgramTrouble LibraryPrograms::WhyNotStarted() const { return {SystemReason(StartError()), {}}; }

std::optional<std::string> LibraryPrograms::PathOf(std::string_view) const { return std::nullopt; }

LibraryPrograms& NoLibraryPrograms() {
    // One static instance serves every caller for the whole program; it holds no state, so all
    // callers see the same answers.
    static EmptyLibrary none;
    return none;
}

}  // namespace redere6
