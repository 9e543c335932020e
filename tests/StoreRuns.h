#pragma once

// One run of the disk store on "prog.exe", as the tests of the claim and the publishing make it:
// the folder claimed, the files written as bytes, then published; and what the run told.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/StoreFailure.h"
#include "tests/OutputFolderRuns.h"

namespace testplant {

struct StoreRun {
    redere6::FolderClaim::Status State = redere6::FolderClaim::Status::Refused;
    std::optional<redere6::StoreFailure> Failure;
    std::optional<redere6::StoreFailure> LeftToComplete;
    std::vector<redere6::KeptEdit> Edited;  // as the claim foresaw them
    std::vector<redere6::KeptEdit> Kept;    // as the publishing moved them
    std::string Notice;
    // Done: held, published whole, nothing left to complete.
    bool Done() const { return State == redere6::FolderClaim::Status::Held && !Failure && !LeftToComplete; }
};

// `beforePublish` runs once the files are written, right before the publishing; `afterSaying` once
// the run has told what it kept aside, before it lets go of its folders.
inline StoreRun RunStore(redere6::DiskFileStore& store, const std::string& app, const FolderFiles& files,
                         const std::function<void()>& beforePublish = {},
                         const std::function<void()>& afterSaying = {}) {
    StoreRun run;
    // As a run does: no claim when the app folder cannot be made.
    if (!store.MakeFolders(app, "")) {
        run.Failure = store.TakeFailure();
        return run;
    }
    redere6::FolderClaim claim = store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    run.State = claim.State;
    run.Notice = claim.Notice;
    if (claim.Hold) {
        run.Edited = claim.Hold->EditedFiles();
        for (const auto& [name, bytes] : files)
            store.WriteBytes({*claim.Hold, name},
                             std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (beforePublish) beforePublish();
        store.Publish(*claim.Hold);
        run.Kept = claim.Hold->KeptFiles();
        run.LeftToComplete = claim.Hold->LeftToComplete();
    }
    if (afterSaying) afterSaying();
    run.Failure = store.TakeFailure();
    return run;
}

}  // namespace testplant
