#include "platform/PosixLibraryPrograms.h"

namespace redere6 {

namespace {

class PosixLibraryPrograms final : public LibraryPrograms {
public:
    explicit PosixLibraryPrograms(LibrarySettings settings) : settings_(std::move(settings)) {}

    std::optional<std::string> Find(std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> ReadListed(std::string_view, std::uint64_t) const override {
        return std::nullopt;
    }
    ExchangeOutcome Exchange(const ExchangeRequest&, const ExchangeWait&, const ExchangeReader&) override {
        return ExchangeOutcome::NotStarted;
    }
    std::vector<std::string> TakeNotices() override { return {}; }

private:
    LibrarySettings settings_;
};

}  // namespace

std::unique_ptr<LibraryPrograms> OpenLibraryFolder(const LibrarySettings& settings) {
    return std::make_unique<PosixLibraryPrograms>(settings);
}

}  // namespace redere6
