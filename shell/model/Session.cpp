#include "shell/model/Session.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Version.h"
#include "shell/model/WindowStates.h"
#include "sourcefiles/CompositeFiles.h"
#include "target/ErrorMessages.h"
#include "target/ErrorReporter.h"
#include "target/RunExtraction.h"

namespace redere6 {

void Session::StartUp(const std::string& appFolder) {
    appFolder_ = appFolder;
    while (appFolder_.size() > 1 && (appFolder_.back() == '/' || appFolder_.back() == '\\')) appFolder_.pop_back();
    window_.ExtractEnabled = false;
    window_.AbortEnabled = false;
    window_.HiddenModeFlag = 0;
    window_.CompositeIndex = 0;
    window_.Options = RunOptions{};
    // The window's way to give the target's code page; the command line sets its own options.
    window_.Options.CodePage = CodePageFromEnvironment();
    window_.ImagePoolVisible = false;
    window_.GraphicViewVisible = false;
    window_.ObjectDetailsVisible = true;
    files_.MakeFolders(appFolder_, "Library");
    files_.MakeFolders(appFolder_, "Extract");
    window_.Caption = std::string("REDERE6 ") + kVersionText;
}

namespace {

// The file error of a target that cannot be opened for reading.
constexpr int kTargetFileError = 290;

// True for a regular file that opens for reading. O_NONBLOCK: a FIFO opens at once and is then
// refused, rather than waiting for a writer.
bool OpensAsRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

}  // namespace

std::string OpenResult::Caption() const { return "Error #" + std::to_string(Status); }

std::string OpenResult::Message() const { return ErrorMessage(Status, {}); }

std::string FileErrorText(const OpenResult& result) {
    if (result) return "File error";
    return "File error\n\n" + result.Caption() + "\n" + result.Message();
}

OpenResult Session::Open(const std::string& path) {
    if (path.empty() || !OpensAsRegularFile(path)) return OpenResult{kTargetFileError};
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
    EnterRunningState(window_);

    RunContext ctx(window_, files_, beeper_, observer);
    ctx.AbortRequested = &abortRequested_;
    ctx.Paths.AppFolder = appFolder_;
    ctx.Paths.TargetPath = targetPath_;
    ctx.Paths.TargetFileTitle = targetFileTitle_;
    basKoruCompositeFiles::ResetCompositeFiles(ctx);
    ResetProjectStrings(ctx);
    ctx.Paths.TargetBaseName = TargetBaseNameOf(targetFileTitle_);
    outputFolder_ = ctx.Paths.OutputFolder();
    if (load == TargetImage::LoadResult::Loaded) {
        ctx.Image = std::move(image);
        RunExtraction(ctx);
    } else {
        // Too large to be an executable of this kind; otherwise the target can no longer be read
        // (removed or locked since it was opened).
        ctx.ErrorStatus = load == TargetImage::LoadResult::TooLarge ? 201 : kTargetFileError;
        ReportError(ctx);
    }
    window_.ExtractEnabled = false;
    return ctx.ErrorStatus;
}

void Session::RequestAbort() {
    abortRequested_ = true;
    window_.AbortEnabled = false;
}

}  // namespace redere6
