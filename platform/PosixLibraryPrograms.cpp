#include "platform/PosixLibraryPrograms.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ExchangeFolder.h"
#include "platform/ExchangeRoot.h"
#include "platform/LibraryListing.h"
#include "platform/LibraryProcess.h"
#include "platform/RunTargetCopy.h"
#include "platform/StopSignals.h"
#include "platform/SystemReason.h"

namespace redere6 {

namespace {

// The name of the run's copy of the target in the exchange folder: the request names the target by
// it, so no byte of the target's own path can break the request's framing.
constexpr std::string_view kTargetFileName = "TARGET";

std::string FolderNotice(const FolderRefusal& refusal) {
    return "Library folder refused (" + std::string(refusal.OnTheWay ? "a folder on its way is " : "") +
           std::string(DistrustText(refusal.Why)) + "): " + refusal.Folder;
}

std::string ProgramNotice(Distrust why, const std::string& program) {
    return "Library program refused (" + std::string(DistrustText(why)) + "): " + program;
}

class PosixLibraryPrograms final : public LibraryPrograms {
public:
    explicit PosixLibraryPrograms(LibrarySettings settings)
        : settings_(std::move(settings)),
          listing_(LibraryListing::Open(settings_.Folder, settings_.List)),
          root_(ExchangeRoot::Choose(settings_.TempRoot, settings_.PrivateTempRoot)),
          target_(root_, std::string(kTargetFileName)) {
        // What runs killed before their exchanges ended have left.
        RemoveStaleExchangeFolders(root_);
        if (listing_.Refusal()) notices_.push_back(FolderNotice(*listing_.Refusal()));
        if (listing_.ListingError() != 0)
            notices_.push_back("Library folder could not be listed (" + SystemReason(listing_.ListingError()) +
                               "): " + listing_.Folder());
    }

    std::optional<std::string> Find(std::string_view fileName) const override { return listing_.Find(fileName); }

    std::optional<std::vector<std::uint8_t>> ReadListed(std::string_view listedName, std::uint64_t cap) const override {
        return listing_.Read(listedName, cap);
    }

    ExchangeOutcome Exchange(const ExchangeRequest& request, const ExchangeWait& wait,
                             const ExchangeReader& read) override {
        bool started = false;
        try {
            return Run(request, wait, read, started);
        } catch (...) {
            // Whatever was started has been ended and removed on the way out.
            return started ? ExchangeOutcome::NoAnswer : ExchangeOutcome::NotStarted;
        }
    }

    std::vector<std::string> TakeNotices() override { return std::exchange(notices_, {}); }

private:
    ExchangeOutcome Run(const ExchangeRequest& request, const ExchangeWait& wait, const ExchangeReader& read,
                        bool& started) {
        const std::optional<std::string> program = listing_.PathOf(request.Program);
        if (!program) return ExchangeOutcome::NotStarted;
        switch (listing_.StateOf(request.Program)) {
            case ProgramState::Ready: break;
            case ProgramState::Writable:
                Refuse(request.Program, ProgramNotice(Distrust::WritableByOthers, *program));
                return ExchangeOutcome::Refused;
            case ProgramState::OtherOwner:
                Refuse(request.Program, ProgramNotice(Distrust::OtherOwner, *program));
                return ExchangeOutcome::Refused;
            case ProgramState::Gone: return ExchangeOutcome::NotStarted;
        }
        // A signal that stops this process meanwhile ends the exchange; once one waits, none begins.
        if (ExchangeInterrupted()) return ExchangeOutcome::Aborted;
        const LiveExchange live;
        TellRootOnce();
        // Declared first, removed last: the folder outlives every process that works in it.
        const std::unique_ptr<ExchangeFolder> folder = ExchangeFolder::Make(root_);
        if (!folder || !target_.PlaceIn(*folder, request.Target)) return ExchangeOutcome::NoExchange;
        const std::string requestBytes = request.Request(folder->Path() + "/" + std::string(kTargetFileName));
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<LibraryProcess> process =
            LibraryProcess::Start(*program, folder->Path(), {settings_.ExitGrace, settings_.TermGrace});
        if (!process) return ExchangeOutcome::NotStarted;
        started = true;

        const auto deadline = start + std::min(settings_.Deadline, request.TimeLeft);
        switch (process->Await(requestBytes, request.Answer, deadline, wait)) {
            case LibraryProcess::Waited::Answered: break;
            case LibraryProcess::Waited::Ended: return ExchangeOutcome::NoAnswer;
            case LibraryProcess::Waited::TimedOut: return ExchangeOutcome::TimedOut;
            case LibraryProcess::Waited::Aborted: return ExchangeOutcome::Aborted;
        }
        read(*folder);
        process->SendAndClose(request.End);
        return ExchangeOutcome::Read;
    }

    void Refuse(const std::string& listedName, std::string notice) {
        if (refusedPrograms_.insert(listedName).second) notices_.push_back(std::move(notice));
    }

    // The root chosen in the temporary root's place, or none, is told when an exchange first
    // needs it.
    void TellRootOnce() {
        if (rootTold_ || root_.Notice().empty()) return;
        rootTold_ = true;
        notices_.push_back(root_.Notice());
    }

    LibrarySettings settings_;
    LibraryListing listing_;
    ExchangeRoot root_;
    bool rootTold_ = false;
    // Written at the first exchange and removed with this, once the run's exchanges are over.
    RunTargetCopy target_;
    std::vector<std::string> notices_;
    std::set<std::string, std::less<>> refusedPrograms_;
};

}  // namespace

std::unique_ptr<LibraryPrograms> OpenLibraryFolder(const LibrarySettings& settings) {
    return std::make_unique<PosixLibraryPrograms>(settings);
}

}  // namespace redere6
