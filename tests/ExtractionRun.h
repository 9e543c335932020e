#pragma once

// Runs whole extractions of synthetic targets for the tests.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "tests/support/TargetBuilder.h"

namespace testrun {

struct ExtractionResult {
    int Status = -1;
    redere6::WindowModel Window;
    std::map<std::string, std::string> Files;  // path below the output folder -> bytes
    std::string Folder;                        // the output folder
    std::vector<std::string> Written;          // the full path of every file the store holds after the run
    std::vector<std::pair<int, int>> Tones;
};

// Observes a run; the hook, when set, runs at every yield with the session.
class HookedObserver final : public redere6::RunObserver {
public:
    std::function<void()> OnEachYield;
    int Yields = 0;
    int DoneShown = 0;
    int ErrorShown = 0;
    void OnYield(const redere6::WindowModel&) override {
        ++Yields;
        if (OnEachYield) OnEachYield();
    }
    void ShowDone(const redere6::WindowModel&) override { ++DoneShown; }
    void ShowError(const redere6::WindowModel&) override { ++ErrorShown; }
};

inline ExtractionResult Extract(const std::vector<std::uint8_t>& bytes, const std::string& fileTitle = "target.exe",
                                const std::function<void(redere6::Session&, redere6::MemoryFileStore&)>& prepare = {},
                                HookedObserver* observer = nullptr) {
    redere6::MemoryFileStore files;
    redere6::RecordingBeeper beeper;
    HookedObserver ownObserver;
    HookedObserver& watch = observer ? *observer : ownObserver;
    redere6::Session session(files, beeper);
    session.StartUp("/app");
    if (prepare) prepare(session, files);
    ExtractionResult result;
    result.Status = session.ExtractBytes(bytes, fileTitle, watch);
    result.Window = session.Window();
    result.Tones = beeper.Tones;
    const std::string folder = session.OutputFolder();
    result.Folder = folder;
    for (const auto& [path, content] : files.Files()) {
        result.Written.push_back(path);
        if (path.rfind(folder, 0) == 0) result.Files[path.substr(folder.size())] = content;
    }
    return result;
}

inline ExtractionResult Extract(const testsupport::TargetSpec& spec, const std::string& fileTitle = "target.exe") {
    return Extract(testsupport::BuildTarget(spec).bytes, fileTitle);
}

// A whole extraction of a file on disk, with the given options.
inline ExtractionResult ExtractFile(const std::string& path, const redere6::RunOptions& options = {}) {
    redere6::TargetImage image;
    if (image.Load(path) != redere6::TargetImage::LoadResult::Loaded) return {};
    const std::vector<std::uint8_t> bytes(image.data(), image.data() + image.size());
    return Extract(bytes, path.substr(path.find_last_of('/') + 1),
                   [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options = options; });
}

}  // namespace testrun
