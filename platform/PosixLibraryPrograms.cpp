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
          root_(ExchangeRoot::Choose(settings_.TempRoot, settings_.PrivateTempRoot, settings_.Calls)),
          target_(root_, settings_.Calls, std::string(kTargetFileName)) {
        // What runs killed before their exchanges ended have left.
        RemoveStaleExchangeFolders(root_);
        if (listing_.Refusal()) notices_.push_back(FolderNotice(*listing_.Refusal()));
        if (listing_.ListingError() != 0)
            failure_ = LibraryFailure{libraryfailure::kList, listing_.Folder(), listing_.ListingError()};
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

    std::optional<LibraryFailure> TakeFailure() override { return std::exchange(failure_, std::nullopt); }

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
        if (root_.Error() != 0) return Fail({libraryfailure::kExchangeFolder, root_.Path(), root_.Error()});
        TellRootOnce();
        if (!root_.Usable()) return ExchangeOutcome::NoExchange;
        // Declared first, removed last: the folder outlives every process that works in it.
        int error = 0;
        const std::unique_ptr<ExchangeFolder> folder = ExchangeFolder::Make(root_, settings_.Calls, error);
        if (!folder) return Fail({libraryfailure::kExchangeFolder, root_.Path(), error});
        if (auto failed = target_.PlaceIn(*folder, request.Target)) return Fail(std::move(*failed));
        const std::string requestBytes = request.Request(folder->Path() + "/" + std::string(kTargetFileName));
        const auto start = std::chrono::steady_clock::now();
        StartFailure notStarted;
        const std::unique_ptr<LibraryProcess> process = LibraryProcess::Start(
            *program, folder->Path(), {settings_.ExitGrace, settings_.TermGrace}, settings_.Calls, notStarted);
        if (!process && notStarted.ProgramRefused) return ExchangeOutcome::NotStarted;
        if (!process) return Fail({libraryfailure::kStart, *program, notStarted.Error});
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

    // The system failed while the exchange was set up: the run ends with the failure.
    ExchangeOutcome Fail(LibraryFailure failure) {
        failure_ = std::move(failure);
        return ExchangeOutcome::Failed;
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
    // The listing's failure until it is taken, then that of the last exchange that failed.
    std::optional<LibraryFailure> failure_;
    std::set<std::string, std::less<>> refusedPrograms_;
};

}  // namespace

std::unique_ptr<LibraryPrograms> OpenLibraryFolder(const LibrarySettings& settings) {
    return std::make_unique<PosixLibraryPrograms>(settings);
}

}  // namespace redere6
