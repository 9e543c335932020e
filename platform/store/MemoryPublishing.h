#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/FolderClaim.h"
#include "platform/store/MemoryFileStore.h"

namespace redere6 {

// Memory files' identities stand apart from every disk file's.
inline constexpr std::uint64_t kMemoryDevice = ~std::uint64_t{0};

// A file a run made in memory: its bytes, and its identity (each file made anew has its own).
struct MemoryFile {
    std::string Bytes;
    std::uint64_t Identity = 0;
};

// Publishes the run's files into the output folder `folder` ("APP/Extract/<name>/") of the store
// by the plan the disk store follows (PlanPublishing), against the folder's written record:
// refused when a folder stands at a name the run writes, else, once `mayMove` (when given) allows
// it, the files in the way kept aside, the run's files put in with their identities, the stale
// files removed or kept aside, and the run's record, with each file's stamp, kept as the folder's.
// The files kept aside are added to `kept`. The failure; none when published or let go at the
// gate.
std::optional<StoreFailure> PublishInMemory(MemoryFileStore::State& state, const std::string& folder,
                                            std::map<std::string, MemoryFile>& run, const FolderOwner& owner,
                                            const PublishGate& mayMove, std::vector<KeptEdit>& kept);

// The files of the folder's written record that a publishing would keep aside, as the disk
// store's claim foresees them.
std::vector<KeptEdit> EditedInMemory(const MemoryFileStore::State& state, const std::string& folder);

}  // namespace redere6
