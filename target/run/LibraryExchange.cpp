#include "target/run/LibraryExchange.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/BareFileName.h"
#include "target/output/LibraryResults.h"

namespace redere6 {

namespace {

constexpr std::string_view kProgramExtension = ".qvk";
constexpr char kTextEnd = '\xFF';

// The target's path as the library's link to it holds it: absolute, its bytes as they are. nullopt
// when it is relative and the current folder is not known.
std::optional<std::string> AbsoluteTargetPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::error_code failed;
    const std::filesystem::path current = std::filesystem::current_path(failed);
    if (failed) return std::nullopt;
    std::string absolute = current.string();
    if (absolute.empty() || absolute.back() != '/') absolute += '/';
    return absolute + path;
}

std::string RequestText(const std::string& targetPath, std::uint64_t position, bool offsetsShown) {
    return "%" + targetPath + "#" + std::to_string(position) + "@" + (offsetsShown ? "Y" : "N") + kTextEnd;
}

}  // namespace

void TakeLibraryNotices(RunContext& ctx) {
    std::vector<std::string>& notices = ctx.Out.Notices;
    for (std::string& notice : ctx.Library->TakeNotices())
        if (std::find(notices.begin(), notices.end(), notice) == notices.end()) notices.push_back(std::move(notice));
}

void ExchangeWithLibrary(RunContext& ctx, const ExternalControl& control) {
    if (!IsBareFileName(control.ClassName)) return;
    const std::optional<std::string> program =
        ctx.Library->Find(std::string(control.ClassName) + std::string(kProgramExtension));
    TakeLibraryNotices(ctx);
    if (!program) return;
    const std::optional<std::string> targetPath = AbsoluteTargetPath(ctx.Paths.TargetPath);
    if (!targetPath) return;

    const std::uint64_t position = control.DataOffset.Position1();
    const bool offsetsShown = ctx.Options().ShowOffsets;
    const ExchangeRequest request{
        *program, *targetPath,
        [position, offsetsShown](const std::string& path) { return RequestText(path, position, offsetsShown); },
        std::string("^DONE") + kTextEnd, std::string("^END") + kTextEnd};
    const std::string formName = ctx.Form.FormRecord.Text("Name");
    const LibraryControlPlace place{formName, control.Name, control.Indexed ? control.Index : -1, control.Depth};
    const ExchangeWait wait = [&ctx] {
        ctx.Yield();
        return ctx.ErrorStatus == 0;
    };
    const ExchangeReader read = [&](ExchangeFiles& files) {
        const std::vector<LibraryPicture> pictures = ShowLibraryDetails(ctx, files, place, [&ctx] { ctx.Yield(); });
        if (!pictures.empty()) ctx.ExtLibrary.LibraryImageProperty = pictures.back().Property;
        AddLibrarySourceLines(ctx, files, place, pictures);
    };
    // Whatever the outcome, what the library did not write is missing and the walk goes on; an
    // Abort during the wait has set the run's status already.
    ctx.Library->Exchange(request, wait, read);
    TakeLibraryNotices(ctx);
}

}  // namespace redere6
