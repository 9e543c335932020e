#pragma once

#include <string>

#include "platform/FileStore.h"

namespace redere6 {

// Claims a folder on disk for one run, as FileStore::ClaimFolder says: an exclusive lock on the
// folder's own descriptor, held until the hold goes away, then the folder's files and links
// removed through that descriptor.
FolderClaim ClaimDiskFolder(const std::string& folder);

}  // namespace redere6
