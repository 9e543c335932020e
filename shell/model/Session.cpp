#include "shell/model/Session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/ExchangeRoot.h"
#include "platform/Version.h"
#include "platform/store/FileSystemNames.h"
#include "platform/store/OutputRecords.h"
#include "platform/store/StoreFailure.h"
#include "shell/model/FolderPath.h"
#include "shell/model/FolderRemedies.h"
#include "shell/model/WindowStates.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "target/model/ErrorMessages.h"
#include "target/run/ErrorReporter.h"
#include "target/run/LibraryExchange.h"
#include "target/run/RunExtraction.h"

namespace redere6 {

namespace {

// The app folder from the root, so that what names a folder names it whatever the working folder. A
// relative one is resolved as the system walks it (after a link, ".." leads up from where the link
// points); an absolute one is kept as given.
std::string FolderFromRoot(const std::string& folder) {
    if (folder.empty() || folder.starts_with('/')) return folder;
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    if (failed) return folder;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return (failed ? absolute : resolved).string();
}

}  // namespace

void Session::StartUp(const std::string& appFolder, AppFolderSource source) {
    appFolder_ = SingleSlashed(FolderFromRoot(appFolder));
    appFolderSource_ = source;
    while (appFolder_.size() > 1 && (appFolder_.back() == '/' || appFolder_.back() == '\\')) appFolder_.pop_back();
    window_.ExtractEnabled = false;
    window_.AbortEnabled = false;
    window_.HiddenModeFlag = 0;
    window_.CompositeIndex = 0;
    window_.Options = RunOptions{};
    // The window's way to give the target's code page; the command line sets its own options.
    EnvironmentCodePage given = CodePageFromEnvironment();
    window_.Options.CodePage = given.CodePage;
    window_.Options.CodePageIgnored = std::move(given.Ignored);
    window_.ImagePoolVisible = false;
    window_.GraphicViewVisible = false;
    window_.ObjectDetailsVisible = true;
    files_.MakeFolders(appFolder_, "Library");
    files_.MakeFolders(appFolder_, "Extract");
    // Not told here: each run makes Extract/<name>/ again and tells what it could not make, and a
    // Library folder that cannot be made is one without programs.
    files_.TakeFailure();
    window_.Caption = std::string("REDERE6 ") + kVersionText;
}

namespace {

// Hands every yield of a run to the front end with the window it shows.
class YieldToObserver final : public RunYield {
public:
    YieldToObserver(RunObserver& observer, const WindowModel& window) : observer_(observer), window_(window) {}
    void OnYield() override { observer_.OnYield(window_); }

private:
    RunObserver& observer_;
    const WindowModel& window_;
};

// The file error of a target that cannot be opened for reading.
constexpr int kTargetFileError = ErrorNumber(RunError::FileError);

// Empty for a regular file that opens for reading; else the system's reason, or what the path is
// when it opens as something other than a file. O_NONBLOCK: a FIFO opens at once and is then
// refused, rather than waiting for a writer.
std::string RegularFileRefusal(const std::string& path) {
    if (path.empty()) return SystemReason(ENOENT);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    struct stat info {};
    std::string refusal;
    if (::fstat(fd, &info) != 0)
        refusal = SystemReason(errno);
    else if (S_ISDIR(info.st_mode))
        refusal = SystemReason(EISDIR);
    else if (!S_ISREG(info.st_mode))
        refusal = "Not a regular file";
    ::close(fd);
    return refusal;
}

// The Library folder of a run, whose programs answer within the deadline of the run's options.
// Absolute, since a program is started by its absolute path from a working folder of its own.
// Its exchanges go to a private folder of Extract when the temporary folder may be changed by others.
LibrarySettings LibrarySettingsOf(const std::string& appFolder, AppFolderSource source, const RunOptions& options) {
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::absolute(appFolder, failed);
    if (failed) folder = appFolder;
    LibrarySettings settings;
    settings.Folder = (folder / "Library").string();
    settings.PrivateTempRoot = (folder / "Extract" / kPrivateExchangeRootName).string();
    settings.Deadline = std::chrono::seconds(options.LibraryDeadlineSeconds);
    settings.FileSystemOf = [](const std::string& refused) {
        return NameWithoutPermissionsAt(SystemPublishCalls(), refused);
    };
    settings.FolderRemedy = [place = AppFolderPlace{appFolder, source}](const FolderRefusal& refusal) {
        return LibraryRefusalRemedy(refusal, place, SystemOwnerLook());
    };
    return settings;
}

// What ended the run: a file error names what failed, where and why, and what the user can change,
// as the command line does; a user's stop says what it left in the output folder.
std::string ErrorWithItsCause(int status, const std::string& message, const RunSummary& summary,
                              AppFolderSource source) {
    if (status == kTargetFileError) {
        const std::string failure = FileFailureSentence(summary);
        const std::string hint = FolderHintSentence(summary, source);
        if (!failure.empty()) return message + "\r\n" + failure + (hint.empty() ? "" : "\r\n" + hint);
    }
    if (status == ErrorNumber(RunError::UserAbort)) return message + "\r\n" + StoppedRunSentence(summary);
    return message;
}

// The Error dialog's message: what ended the run, then the run's notices (what the Library folder
// and its programs told first), each set off by a blank line, in the words the command line prints.
std::string ErrorDialogMessage(int status, const std::string& message, const RunSummary& summary,
                               AppFolderSource source) {
    std::string text = ErrorWithItsCause(status, message, summary, source);
    for (const std::string& notice : DialogNotices(summary)) text += "\r\n\r\n" + notice;
    return text;
}

}  // namespace

std::string Session::OutputFolder() const {
    // While the run writes, its files (the pictures the window shows among them) stand in its own
    // folder beside the output folder the claim gave ("<name>_2" when another target file's runs
    // write "<name>"); once it ends, in that output folder.
    if (runningPaths_ && !runningPaths_->FolderName.empty())
        return runningPaths_->ExtractFolder() + RunFolderName(runningPaths_->FolderName) + "/";
    return outputFolder_;
}

std::string Session::KeptEditLine(const std::string& kept) const {
    // The run names a file kept aside from the app folder ("Extract/NAME/FILE was edited ...").
    if (!kept.starts_with("Extract/")) return kept;
    return appFolder_ + (appFolder_.ends_with('/') ? "" : "/") + kept;
}

std::vector<std::string> Session::NoticesToTell() const {
    const auto among = [](const std::vector<std::string>& list, const std::string& notice) {
        return std::find(list.begin(), list.end(), notice) != list.end();
    };
    std::vector<std::string> told = window_.LibraryNotices;
    for (const std::string& notice : window_.Notices) {
        if (among(window_.LibraryNotices, notice)) continue;
        told.push_back(among(window_.KeptEdits, notice) ? KeptEditLine(notice) : notice);
    }
    return told;
}

std::string DoneDialogText(const RunSummary& summary, const std::string& outputFolder) {
    const std::vector<std::string> notices = DialogNotices(summary);
    const std::size_t library = std::min(summary.LibraryNotices, notices.size());
    std::string text;
    for (std::size_t i = 0; i < library; ++i) text += notices[i] + "\r\n\r\n";
    text += FilesWrittenText(summary, outputFolder) + "\r\n\r\n";
    for (std::size_t i = library; i < notices.size(); ++i) text += notices[i] + "\r\n\r\n";
    return text + DoneText();
}

std::string OpenResult::Caption() const { return "Error #" + std::to_string(Status); }

std::string OpenResult::Message() const { return ErrorMessage(Status, std::string_view{}); }

std::string FileErrorText(const OpenResult& result) {
    if (result) return "File error";
    return "File error\n\n" + result.Caption() + "\n" + result.Message();
}

OpenResult Session::Open(const std::string& path) {
    if (std::string refusal = RegularFileRefusal(path); !refusal.empty())
        return OpenResult{kTargetFileError, std::move(refusal)};
    targetPath_ = path;
    targetFileTitle_ = std::filesystem::path(path).filename().string();
    ResetMainWindow(window_);
    window_.DisplayCompositeFilesVisible = false;
    window_.Panel.FileName = targetPath_;
    window_.ExtractEnabled = true;
    return {};
}

int Session::Extract(RunObserver& observer) {
    TargetImage image;
    const TargetImage::LoadResult load = image.Load(targetPath_);
    return Run(std::move(image), load, observer);
}

int Session::ExtractBytes(std::vector<std::uint8_t> bytes, const std::string& fileTitle, RunObserver& observer) {
    targetPath_ = fileTitle;
    targetFileTitle_ = fileTitle;
    ResetMainWindow(window_);
    window_.Panel.FileName = fileTitle;
    window_.ExtractEnabled = true;
    return Run(TargetImage(std::move(bytes)), TargetImage::LoadResult::Loaded, observer);
}

int Session::Run(TargetImage image, TargetImage::LoadResult load, RunObserver& observer) {
    if (!window_.ExtractEnabled) return -1;
    abortRequested_ = false;
    window_.Notices.clear();
    window_.LibraryNotices.clear();
    window_.KeptEdits.clear();
    window_.Summary = RunSummary{};
    files_.TakeFailure();
    EnterRunningState(window_);

    // Listed once per run and kept beyond the run's context, which points at it.
    const std::unique_ptr<LibraryPrograms> library =
        openLibrary_(LibrarySettingsOf(appFolder_, appFolderSource_, window_.Options));
    YieldToObserver yield(observer, window_);
    RunContext ctx(window_, window_.Options, files_, &yield);
    ctx.AbortRequested = &abortRequested_;
    ctx.Dates = calendar_;
    ctx.Bounds = outputBounds_;
    if (library) ctx.Library = library.get();
    ctx.Paths.AppFolder = appFolder_;
    ctx.Paths.TargetPath = targetPath_;
    ctx.Paths.TargetFileTitle = targetFileTitle_;
    basKoruCompositeFiles::ResetCompositeFiles(ctx);
    ResetProjectStrings(ctx);
    ctx.Paths.TargetBaseName = TargetBaseNameOf(targetFileTitle_);
    outputFolder_.clear();
    if (load == TargetImage::LoadResult::Loaded) {
        ctx.Image = std::move(image);
        runningPaths_ = &ctx.Paths;
        RunExtraction(ctx);
        runningPaths_ = nullptr;
    } else {
        // Too large to be an executable of this kind; otherwise the target can no longer be read
        // (removed or locked since it was opened) or changed size while it was read.
        ctx.ErrorStatus =
            load == TargetImage::LoadResult::TooLarge ? ErrorNumber(RunError::NotExecutable) : kTargetFileError;
        if (ctx.ErrorStatus == kTargetFileError)
            window_.Summary.TargetFailure = StoreFailure{"read", targetPath_, image.FailureReason()};
        ReportError(ctx);
    }
    TakeLibraryNotices(ctx);
    outputFolder_ = ctx.Paths.OutputFolder();
    window_.Summary.Status = ctx.ErrorStatus;
    window_.Summary.Objects = CountObjects(ctx.Model);
    window_.Summary.FilesWritten = ctx.FilesWritten();
    if (ctx.Budget.Cut()) window_.Summary.OutputCut = ctx.Budget.CutNotice();
    window_.Summary.OutputFailure = files_.TakeFailure();
    // Told only while it is what the run ended with: a stop asked for afterwards is told instead.
    if (ctx.ErrorStatus == kTargetFileError) window_.Summary.LibrarySystemFailure = ctx.LibrarySystemFailure;
    window_.Summary.FolderRefusal = ctx.FolderRefusal;
    window_.Summary.ExtractFolder = appFolder_ + (appFolder_.ends_with('/') ? "" : "/") + "Extract";
    window_.Summary.HeldEarlierOutput = ctx.HeldEarlierOutput;
    window_.Summary.Notices = NoticesToTell();
    window_.Summary.LibraryNotices = window_.LibraryNotices.size();
    // The run is over: while its dialog is up there is nothing left to abort.
    window_.AbortEnabled = false;
    if (ctx.ErrorStatus == 0)
        ShowDone(ctx, observer);
    else
        ShowError(ctx, observer);
    window_.ExtractEnabled = false;
    return ctx.ErrorStatus;
}

void Session::ShowDone(const RunContext& ctx, RunObserver& observer) {
    window_.Done.Caption = DoneCaption(ctx);
    window_.Done.Text = DoneDialogText(window_.Summary, outputFolder_);
    for (int hz : {1000, 2000, 3000, 2000, 1000}) beeper_.Beep(hz, 100);
    observer.ShowDone(window_);
    PutWindowToRest(window_);
    ShowLastPicture(window_);
    window_.Progress.ControlPct.clear();
    window_.Progress.ProcPct.clear();
    window_.DisplayCompositeFilesVisible = true;
}

void Session::ShowError(const RunContext& ctx, RunObserver& observer) {
    if (ctx.ErrorStatus % 100 == 92) ShowLastPicture(window_);
    window_.ErrorFilePosition = ctx.ErrorFilePosition;
    window_.Error.Caption = "Error #" + std::to_string(ctx.ErrorStatus);
    window_.Error.Text =
        ErrorDialogText(ErrorDialogMessage(ctx.ErrorStatus, ctx.ErrorText, window_.Summary, appFolderSource_));
    window_.Summary.ErrorMessage = ctx.ErrorText;
    beeper_.Beep(400, 300);
    beeper_.Beep(200, 300);
    observer.ShowError(window_);
    PutWindowToRest(window_);
    window_.DisplayCompositeFilesVisible = true;
    EndPoolsWithBlankLine(window_);
}

void Session::RequestAbort() {
    abortRequested_ = true;
    window_.AbortEnabled = false;
}

}  // namespace redere6
