// Random bytes as what a library program leaves in its exchange folder: result file 1, result
// file 2 and picture files, split at the bytes 00 FE 00. No input may crash, read outside the
// buffer, write outside the output folder or outgrow the run's library bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "sourcefiles/OutputFolder.h"
#include "target/output/LibraryResults.h"
#include "target/output/OutputContext.h"

namespace {

using redere6::ExchangeFiles;

constexpr std::string_view kSeparator("\0\xFE\0", 3);

class InputFiles final : public ExchangeFiles {
public:
    explicit InputFiles(std::string_view input) {
        std::vector<std::string> names = {"ROZARERAROR.TMP", "ROZARERAROR2.TMP"};
        for (std::size_t at = 0, part = 0; at <= input.size(); ++part) {
            const std::size_t end = std::min(input.find(kSeparator, at), input.size());
            const std::string name =
                part < names.size() ? names[part] : "KORUGRAPHICFILE" + std::to_string(part - 1) + ".TMP";
            files_[name].assign(input.begin() + static_cast<std::ptrdiff_t>(at),
                                input.begin() + static_cast<std::ptrdiff_t>(end));
            at = end + kSeparator.size();
        }
    }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::uint64_t cap) override {
        const auto found = files_.find(std::string(name));
        if (found == files_.end() || found->second.size() > cap) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    redere6::RunOutputs outputs;
    redere6::RunOptions options;
    options.ShowOffsets = true;
    redere6::MemoryFileStore files;
    redere6::OutputContext ctx(outputs, options, files);
    ctx.Paths.AppFolder = "/app";
    ctx.Paths.TargetFileTitle = "target.exe";
    ctx.Paths.TargetBaseName = "target";
    if (!redere6::MakeOutputFolder(ctx)) std::abort();
    redere6::LibraryBudget budget;
    // Small bounds, so that the fuzzer meets them.
    budget.Bounds.LinesPerResultFile = 64;
    budget.Bounds.PicturesPerExchange = 4;
    budget.Bounds.LineBytesPerRun = 4096;
    budget.Bounds.PictureBytesPerRun = 4096;
    InputFiles exchange(input);
    const redere6::LibraryControlPlace place{"frmMain", "ctl1", static_cast<int>(size % 3) - 1,
                                             1 + static_cast<int>(size % 4)};
    for (int control = 0; control < 2; ++control) {
        const std::vector<redere6::LibraryPicture> pictures =
            redere6::ShowLibraryDetails(ctx, exchange, place, budget, [] {});
        redere6::AddLibrarySourceLines(ctx, exchange, place, pictures, budget);
    }
    if (budget.LineBytes > budget.Bounds.LineBytesPerRun || budget.PictureBytes > budget.Bounds.PictureBytesPerRun)
        std::abort();
    // A file the folder refused keeps it from publishing: then nothing is there to look at.
    redere6::EndOutputFolder(ctx, true);
    for (const auto& [path, bytes] : files.Files())
        if (path.rfind(ctx.Paths.OutputFolder(), 0) != 0) std::abort();
    return 0;
}
