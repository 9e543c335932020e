#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/FileStore.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// Opens a file of the run's output folder. Null when the name would leave the folder or the file
// cannot be opened.
std::unique_ptr<TextFile> OpenOutputFile(OutputContext& ctx, const std::string& fileName, FileStore::Mode mode);

// Writes the bytes as they are into a new file of the run's output folder. False when the name
// would leave the folder or the file cannot be written whole.
bool WriteOutputBytes(OutputContext& ctx, const std::string& fileName, std::span<const std::uint8_t> bytes);
// WriteOutputBytes of the pieces' bytes, one after the other.
bool WriteOutputPieces(OutputContext& ctx, const std::string& fileName, BytePieces pieces);

// Makes the run's output folder APP/Extract/<target name>/ and holds it, emptied, for the run
// alone. False when it cannot be made, a folder of it under the app folder is a link, or another
// run holds it (the run's notices then say so).
bool MakeOutputFolder(OutputContext& ctx);

// True when the file name names a file directly inside a folder: no separator, not "." or "..".
bool StaysInFolder(const std::string& fileName);

}  // namespace redere6
