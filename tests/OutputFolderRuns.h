#pragma once

// Whole runs of a target file into an app folder on disk, and what the output folder then holds,
// for the tests of how runs publish, stop and keep the files they did not write.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/FileStore.h"
#include "shell/model/Session.h"
#include "tests/PlantedEntries.h"

namespace testplant {

using FolderFiles = std::map<std::string, std::string>;

struct FolderRun {
    int Status = -1;
    std::vector<std::string> Notices;
    std::string FolderRefusal;  // why the output folder was not the run's (held by another, unsafe)
    std::string OutputFolder;
    bool OutputFailure = false;                    // the store told a failure (a folder it could not make or write)
    std::optional<redere6::StoreFailure> Failure;  // that failure
    std::string ErrorText;                         // the Error dialog's text
    std::string DoneText;                          // the Done dialog's text, after Done
};

// Runs the target file into the app folder with the options; `onYield` runs at each yield.
inline FolderRun RunTargetFile(redere6::FileStore& files, const std::string& app, const std::string& target,
                               const redere6::RunOptions& options = {},
                               const std::function<void(redere6::Session&)>& onYield = {}) {
    redere6::SilentBeeper beeper;
    redere6::Session session(files, beeper);
    struct Observer final : redere6::RunObserver {
        std::function<void()> Hook;
        void OnYield(const redere6::WindowModel&) override {
            if (Hook) Hook();
        }
    } observer;
    if (onYield) observer.Hook = [&] { onYield(session); };
    session.StartUp(app);
    FolderRun run;
    if (!session.Open(target)) return run;
    session.Window().Options = options;
    run.Status = session.Extract(observer);
    run.Notices = session.Window().Notices;
    run.FolderRefusal = session.Window().Summary.FolderRefusal;
    run.OutputFolder = session.OutputFolder();
    run.OutputFailure = session.Window().Summary.OutputFailure.has_value();
    run.DoneText = session.Window().Done.Text;
    run.Failure = session.Window().Summary.OutputFailure;
    run.ErrorText = session.Window().Error.Text;
    return run;
}

// The files directly in a folder with their bytes; with `stateToo` the tool's own state files
// (names that start with ".") as well.
inline FolderFiles FilesIn(const std::string& folder, bool stateToo = false) {
    FolderFiles files;
    for (const auto& [path, bytes] : Snapshot(folder)) {
        const std::string name = path.substr(folder.size() + (folder.ends_with('/') ? 0 : 1));
        if (name.find('/') == std::string::npos && (stateToo || !name.starts_with('.'))) files[name] = bytes;
    }
    return files;
}

inline std::vector<std::string> NamesIn(const FolderFiles& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
}

}  // namespace testplant
