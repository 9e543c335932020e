#include "target/run/LibraryExchange.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "platform/BareFileName.h"
#include "platform/UserRemedies.h"
#include "platform/store/StoreFailure.h"
#include "target/model/RunError.h"
#include "target/output/LibraryResults.h"
#include "target/output/Report.h"

namespace redere6 {

namespace {

constexpr std::string_view kProgramExtension = ".qvk";
constexpr char kTextEnd = '\xFF';
// Both front ends take the option that gives programs longer.
constexpr std::string_view kTimedOutNotice =
    "Library program gave no answer in time and was ended (--library-deadline SECONDS allows longer): ";
// A program that answers within this is not shown as waited for: most answer at once.
constexpr std::chrono::seconds kQuietWait{1};

// The control as a wait names it: its name, and its index in a control array.
std::string ControlText(const ExternalControl& control) {
    std::string text(control.Name);
    if (control.Indexed) text += "(" + std::to_string(control.Index) + ")";
    return text;
}

std::string RequestText(const std::string& targetPath, std::uint64_t position, bool offsetsShown) {
    return "%" + targetPath + "#" + std::to_string(position) + "@" + (offsetsShown ? "Y" : "N") + kTextEnd;
}

// What the user is told about a program: the run's notices (the command line prints them) and
// Object Details (the window shows it), each text once a run. False when it was told already.
bool Tell(RunContext& ctx, std::string notice) {
    std::vector<std::string>& notices = ctx.Out.Notices;
    if (std::find(notices.begin(), notices.end(), notice) != notices.end()) return false;
    AddObjectDetails(ctx, {OneLine(notice)});
    ctx.Out.LibraryNotices.push_back(notice);
    notices.push_back(std::move(notice));
    return true;
}

// A notice, then the remedy that follows it when the notice is new.
void Tell(RunContext& ctx, std::string notice, std::string remedy) {
    if (Tell(ctx, std::move(notice)) && !remedy.empty()) Tell(ctx, std::move(remedy));
}

void TellLibraryNotices(RunContext& ctx) {
    for (std::string& notice : ctx.Library->TakeNotices()) Tell(ctx, std::move(notice));
}

void TellOutcome(RunContext& ctx, ExchangeOutcome outcome, const std::string& program) {
    switch (outcome) {
        case ExchangeOutcome::NotStarted: {
            ProgramTrouble trouble = ctx.Library->WhyNotStarted();
            Tell(ctx, "Library program could not be started (" + trouble.Reason + "): " + program,
                 std::move(trouble.Remedy));
            break;
        }
        case ExchangeOutcome::NoExchange:
            Tell(ctx, "Library program not started (no private exchange folder could be made): " + program);
            break;
        case ExchangeOutcome::NoAnswer: Tell(ctx, "Library program ended without an answer: " + program); break;
        case ExchangeOutcome::TimedOut:
            ctx.LibraryWork.Unanswered.insert(program);
            Tell(ctx, std::string(kTimedOutNotice) + program);
            break;
        case ExchangeOutcome::Read:
        case ExchangeOutcome::Refused:  // the folder's own notice says so
        case ExchangeOutcome::Failed:   // the run ends with it
        case ExchangeOutcome::Aborted: break;
    }
}

// A program named by the class alone, without its library (`SSTab.qvk` for `TabDlg.SSTab`), is
// never started: the user is told once which name it should have.
void TellNamedByClassAlone(RunContext& ctx, std::string_view className) {
    const std::size_t dot = className.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == className.size()) return;
    const std::optional<std::string> listed =
        ctx.Library->Find(std::string(className.substr(dot + 1)) + std::string(kProgramExtension));
    if (!listed) return;
    const std::string name = std::string(className) + std::string(kProgramExtension);
    std::string remedy = "name it " + name;
    if (const std::optional<std::string> path = ctx.Library->PathOf(*listed)) {
        const std::string folder = path->substr(0, path->size() - listed->size());
        remedy += " (mv " + ShellWord(*path) + " " + ShellWord(folder + name) + ")";
    }
    Tell(ctx, "Library program not run (named by its class alone): " + *listed, std::move(remedy));
}

// True when the run's exchanges may start one more; otherwise Object Details says why, once.
bool WithinExchangeBounds(RunContext& ctx) {
    LibraryBudget& work = ctx.LibraryWork;
    if (work.Exchanges >= work.Bounds.ExchangesPerRun) {
        work.SayOnce(ctx, "Library programs not started: this run reached " +
                              std::to_string(work.Bounds.ExchangesPerRun) + " library exchanges");
        return false;
    }
    if (work.ExchangeTime >= work.Bounds.ExchangeTimePerRun) {
        const auto spent = work.Bounds.ExchangeTimePerRun.count();
        work.SayOnce(ctx,
                     "Library programs not started: this run's library exchanges took " +
                         (spent % 1000 == 0 ? std::to_string(spent / 1000) + " s" : std::to_string(spent) + " ms"));
        return false;
    }
    return true;
}

// A failure of the system at the Library folder ends the run as a file that could not be written
// does: with the file error and the failure's reason, and nothing is published. A run that ended
// already keeps its status.
bool EndedByLibraryFailure(RunContext& ctx) {
    const std::optional<LibraryFailure> failure = ctx.Library->TakeFailure();
    if (!failure) return false;
    if (ctx.ErrorStatus == 0) {
        ctx.ErrorStatus = ErrorNumber(RunError::FileError);
        ctx.LibrarySystemFailure = SystemFailure(failure->Verb, failure->Path, failure->Error);
    }
    return true;
}

}  // namespace

void TakeLibraryNotices(RunContext& ctx) {
    std::vector<std::string>& notices = ctx.Out.Notices;
    for (std::string& notice : ctx.Library->TakeNotices()) {
        if (std::find(notices.begin(), notices.end(), notice) != notices.end()) continue;
        ctx.Out.LibraryNotices.push_back(notice);
        notices.push_back(std::move(notice));
    }
}

void ExchangeWithLibrary(RunContext& ctx, const ExternalControl& control) {
    if (!IsBareFileName(control.ClassName)) return;
    const std::optional<std::string> program =
        ctx.Library->Find(std::string(control.ClassName) + std::string(kProgramExtension));
    TellLibraryNotices(ctx);
    // A folder that could not be listed cannot say whether the class has a program.
    if (EndedByLibraryFailure(ctx)) return;
    if (!program) {
        TellNamedByClassAlone(ctx, control.ClassName);
        return;
    }
    // A program that kept one control waiting to the deadline would keep the next one too: it was
    // told once, and the rest of its class's controls get no properties.
    if (ctx.LibraryWork.Unanswered.contains(*program) || !WithinExchangeBounds(ctx)) return;

    const std::uint64_t position = control.DataOffset.Position1();
    const bool offsetsShown = ctx.Options().ShowOffsets;
    const ExchangeRequest request{
        *program,
        // The bytes the run analyses: the file on disk may have been replaced since they were read.
        std::span<const std::uint8_t>(ctx.Image.data(), ctx.Image.size()),
        [position, offsetsShown](const std::string& path) { return RequestText(path, position, offsetsShown); },
        std::string("^DONE") + kTextEnd, std::string("^END") + kTextEnd,
        ctx.LibraryWork.Bounds.ExchangeTimePerRun - ctx.LibraryWork.ExchangeTime};
    const std::string formName = ctx.Form.FormRecord.Text("Name");
    const LibraryControlPlace place{formName, control.Name, control.Indexed ? control.Index : -1, control.Depth};
    // Past its first second, the wait is shown: the seconds waited and those the program is given.
    const auto start = std::chrono::steady_clock::now();
    const int deadline =
        static_cast<int>(std::chrono::ceil<std::chrono::seconds>(
                             std::min<std::chrono::milliseconds>(
                                 std::chrono::seconds(ctx.Options().LibraryDeadlineSeconds), request.TimeLeft))
                             .count());
    LibraryWait& shown = ctx.Out.Progress.Waiting;
    const ExchangeWait wait = [&] {
        const auto waited = std::chrono::floor<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
        if (waited >= kQuietWait) {
            if (!shown.Shown()) shown = {*program, ControlText(control), 0, deadline, shown.Number + 1};
            shown.Seconds = static_cast<int>(waited.count());
        }
        ctx.Yield();
        return ctx.ErrorStatus == 0;
    };
    const ExchangeReader read = [&](ExchangeFiles& files) {
        shown.Program.clear();
        const std::vector<LibraryPicture> pictures =
            ShowLibraryDetails(ctx, files, place, ctx.LibraryWork, [&ctx] { ctx.Yield(); });
        if (!pictures.empty()) ctx.ExtLibrary.LibraryImageProperty = pictures.back().Property;
        AddLibrarySourceLines(ctx, files, place, pictures, ctx.LibraryWork);
    };
    // Whatever the outcome, what the library did not write is missing and the walk goes on; an
    // Abort during the wait has set the run's status already.
    const ExchangeOutcome outcome = ctx.Library->Exchange(request, wait, read);
    shown.Program.clear();
    ++ctx.LibraryWork.Exchanges;
    ctx.LibraryWork.ExchangeTime +=
        std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    TellLibraryNotices(ctx);
    if (EndedByLibraryFailure(ctx)) return;
    TellOutcome(ctx, outcome, *program);
}

}  // namespace redere6
