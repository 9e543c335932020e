#include "platform/PosixLibraryPrograms.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/ExchangeFolder.h"
#include "platform/ExchangeRoot.h"
#include "platform/LibraryFolderNotices.h"
#include "platform/LibraryListing.h"
#include "platform/LibraryProcess.h"
#include "platform/ProgramTroubles.h"
#include "platform/RunTargetCopy.h"
#include "platform/StopSignals.h"
#include "platform/SystemReason.h"

namespace redere6 {

namespace {

// The name of the run's copy of the target in the exchange folder: the request names the target by
// it, so no byte of the target's own path can break the request's framing.
constexpr std::string_view kTargetFileName = "TARGET";

using Clock = std::chrono::steady_clock;

// A program being written is tried again after these pauses, each twice the one before: an update
// that takes longer than their 1.55 s in all is no update under way.
constexpr std::chrono::milliseconds kFirstBusyPause{50};
constexpr int kBusyRetries = 5;
// Well inside the 100 ms the wait callback is promised.
constexpr std::chrono::milliseconds kBusyStep{50};
// The most of a program's first line the system reads for its interpreter.
constexpr std::size_t kFirstLineBytes = 256;
// Where env looks for a program when PATH is not set.
constexpr char kEnvSearchPath[] = "/bin:/usr/bin";

std::string ProgramNotice(Distrust why, const std::string& program) {
    return "Library program refused (" + std::string(DistrustText(why)) + "): " + program;
}

class PosixLibraryPrograms final : public LibraryPrograms {
public:
    explicit PosixLibraryPrograms(LibrarySettings settings)
        : settings_(std::move(settings)),
          listing_(LibraryListing::Open(settings_.Folder, settings_.List, settings_.OpenFolder)),
          root_(ExchangeRoot::Choose(settings_.TempRoot, settings_.PrivateTempRoot, settings_.Calls)),
          target_(root_, settings_.Calls, std::string(kTargetFileName)) {
        // What runs killed before their exchanges ended have left.
        RemoveStaleExchangeFolders(root_);
        if (listing_.Refusal()) {
            FolderRefusal refusal = *listing_.Refusal();
            if (refusal.Standing == StandingInPlace::Nothing && settings_.FileSystemOf)
                refusal.FileSystem = settings_.FileSystemOf(refusal.Folder);
            notices_.push_back(LibraryFolderNotice(refusal));
            std::string remedy =
                settings_.FolderRemedy ? settings_.FolderRemedy(refusal) : LibraryFolderRemedy(refusal);
            if (!remedy.empty()) notices_.push_back(std::move(remedy));
        }
        if (listing_.OpenError() != 0)
            failure_ = LibraryFailure{libraryfailure::kOpen, listing_.Folder(), listing_.OpenError()};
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
            // Whatever was started has been ended and removed on the way out. What throws on the
            // way is an allocation.
            return started ? ExchangeOutcome::NoAnswer : NotStarted(ENOMEM);
        }
    }

    int StartError() const override { return startError_; }

    ProgramTrouble WhyNotStarted() const override {
        return notStarted_ ? *notStarted_ : ProgramTrouble{SystemReason(startError_), {}};
    }

    std::optional<std::string> PathOf(std::string_view listedName) const override {
        return listing_.PathOf(listedName);
    }

    std::vector<std::string> TakeNotices() override { return std::exchange(notices_, {}); }

    std::optional<LibraryFailure> TakeFailure() override { return std::exchange(failure_, std::nullopt); }

private:
    ExchangeOutcome Run(const ExchangeRequest& request, const ExchangeWait& wait, const ExchangeReader& read,
                        bool& started) {
        const std::optional<std::string> program = listing_.PathOf(request.Program);
        if (!program) return NotStarted(ENOENT);
        switch (listing_.StateOf(request.Program)) {
            case ProgramState::Ready: break;
            case ProgramState::Writable: {
                const std::optional<ListedFileHead> head = listing_.HeadOf(request.Program, 0);
                Refuse(request.Program, ProgramNotice(Distrust::WritableByOthers, *program),
                       head ? WritableProgramRemedy(head->Info, *program) : std::string());
                return ExchangeOutcome::Refused;
            }
            case ProgramState::OtherOwner:
                Refuse(request.Program, ProgramNotice(Distrust::OtherOwner, *program), {});
                return ExchangeOutcome::Refused;
            case ProgramState::Gone: return NotStarted(ENOENT);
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
        const auto deadline = Clock::now() + std::min(settings_.Deadline, request.TimeLeft);
        StartFailure notStarted;
        bool aborted = false;
        const std::unique_ptr<LibraryProcess> process =
            StartWhenNotBusy(*program, folder->Path(), deadline, wait, notStarted, aborted);
        if (aborted) return ExchangeOutcome::Aborted;
        if (!process && notStarted.ProgramRefused) return NotStarted(notStarted.Error, request.Program, *program);
        if (!process) return Fail({libraryfailure::kStart, *program, notStarted.Error});
        started = true;

        switch (process->Await(requestBytes, request.Answer, deadline, wait)) {
            case LibraryProcess::Waited::Answered: break;
            case LibraryProcess::Waited::Ended: return EndedWithoutAnswer(request.Program, *program);
            case LibraryProcess::Waited::TimedOut: return ExchangeOutcome::TimedOut;
            case LibraryProcess::Waited::Aborted: return ExchangeOutcome::Aborted;
        }
        read(*folder);
        process->SendAndClose(request.End);
        return ExchangeOutcome::Read;
    }

    // Starts the program. One being written meanwhile (ETXTBSY: an update under way) is tried again
    // after a short pause, a few times while the deadline allows, the wait called meanwhile; still
    // busy, it is a failure of the system, never a program that runs no more.
    std::unique_ptr<LibraryProcess> StartWhenNotBusy(const std::string& program, const std::string& folder,
                                                     Clock::time_point deadline, const ExchangeWait& wait,
                                                     StartFailure& failure, bool& aborted) {
        std::chrono::milliseconds pause = kFirstBusyPause;
        for (int retries = 0;; ++retries) {
            std::unique_ptr<LibraryProcess> process = LibraryProcess::Start(
                program, folder, {settings_.ExitGrace, settings_.TermGrace}, settings_.Calls, failure);
            if (process || !failure.Busy() || retries == kBusyRetries || Clock::now() + pause >= deadline)
                return process;
            for (const auto until = Clock::now() + pause; Clock::now() < until;) {
                if (ExchangeInterrupted() || !wait()) {
                    aborted = true;
                    return nullptr;
                }
                std::this_thread::sleep_for(
                    std::min(kBusyStep, std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now())));
            }
            pause *= 2;
        }
    }

    ExchangeOutcome NotStarted(int error) {
        startError_ = error;
        notStarted_.reset();
        return ExchangeOutcome::NotStarted;
    }

    // Exec refused the program itself: what its first line names, or its mode, may say why.
    ExchangeOutcome NotStarted(int error, std::string_view listedName, const std::string& path) {
        NotStarted(error);
        if (const std::optional<ListedFileHead> head = listing_.HeadOf(listedName, kFirstLineBytes))
            notStarted_ = NotStartedTrouble(error, head->Bytes, head->Info, path);
        return ExchangeOutcome::NotStarted;
    }

    // A program whose #! line has env look for an interpreter that is not there ends at once: it
    // never started, and the user is told what it looked for.
    ExchangeOutcome EndedWithoutAnswer(std::string_view listedName, const std::string& path) {
        const std::optional<ListedFileHead> head = listing_.HeadOf(listedName, kFirstLineBytes);
        const char* searchPath = std::getenv("PATH");
        std::optional<ProgramTrouble> trouble;
        if (head) trouble = EnvInterpreterTrouble(head->Bytes, searchPath ? searchPath : kEnvSearchPath, path);
        if (!trouble) return ExchangeOutcome::NoAnswer;
        NotStarted(ENOENT);
        notStarted_ = std::move(*trouble);
        return ExchangeOutcome::NotStarted;
    }

    // The system failed while the exchange was set up: the run ends with the failure.
    ExchangeOutcome Fail(LibraryFailure failure) {
        failure_ = std::move(failure);
        return ExchangeOutcome::Failed;
    }

    void Refuse(const std::string& listedName, std::string notice, std::string remedy) {
        if (!refusedPrograms_.insert(listedName).second) return;
        notices_.push_back(std::move(notice));
        if (!remedy.empty()) notices_.push_back(std::move(remedy));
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
    // The folder's failure to open or list until it is taken, then that of the last exchange that failed.
    std::optional<LibraryFailure> failure_;
    std::set<std::string, std::less<>> refusedPrograms_;
    int startError_ = 0;
    // What the program's own file says of why exec refused it, when it was looked at.
    std::optional<ProgramTrouble> notStarted_;
};

}  // namespace

std::unique_ptr<LibraryPrograms> OpenLibraryFolder(const LibrarySettings& settings) {
    return std::make_unique<PosixLibraryPrograms>(settings);
}

}  // namespace redere6
