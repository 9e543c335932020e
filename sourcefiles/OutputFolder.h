#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/FileStore.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// Opens a file of the run's output folder, through the context's hold. Null when the context holds
// no folder, the name would leave the folder or the file cannot be opened.
std::unique_ptr<TextFile> OpenOutputFile(OutputContext& ctx, const std::string& fileName, WriteAt mode);

// Writes the bytes as they are into a new file of the run's output folder, through the context's
// hold. False when the context holds no folder, the name would leave the folder or the file cannot
// be written whole.
bool WriteOutputBytes(OutputContext& ctx, const std::string& fileName, std::span<const std::uint8_t> bytes);
// WriteOutputBytes of the pieces' bytes, one after the other.
bool WriteOutputPieces(OutputContext& ctx, const std::string& fileName, BytePieces pieces);

// Makes the run's output folder APP/Extract/<folder name>/ and holds it for the run alone, the
// run's files kept apart until it is published; the folder name the claim gave goes into the
// context's paths. False when it cannot be made, a folder of it under the app folder is a link, it
// is refused for safety or another run holds it (the context's FolderRefusal then says so).
bool MakeOutputFolder(OutputContext& ctx);

// Lets go of the run's output folder, its files closed: published first when `publish` says so
// (`mayMove` asked right before the first file is moved in: refused, nothing is published), else
// left as it was and the run's files discarded. False when publishing failed; a publishing cut
// short after its first file was moved in is published, and a notice says the next run completes it.
bool EndOutputFolder(OutputContext& ctx, bool publish, const PublishGate& mayMove = {});

// The name of the report, script and project file of a target file title: the title without its
// extension, made a file name as every name from the target is (only [A-Za-z0-9_] kept, never
// empty, at most 64 bytes, never a device name of Windows).
std::string TargetBaseNameOf(const std::string& fileTitle);

// The name of the report, script and project file of a run: TargetBaseNameOf the file title when
// that keeps an ASCII letter or digit; else the project's own name from the target, cleaned in the
// target's code page by the same rule, when that keeps one; else TargetBaseNameOf the title.
std::string ProjectFilesBaseName(const std::string& fileTitle, std::string_view projectName, int codePage);

// The output folder's name from the target's file name as the file system gives it, without its
// extension: when the name is valid UTF-8, its letters and digits of any script and "_" stay and
// every other character becomes "_" (one a byte); otherwise every byte outside [A-Za-z0-9_] does.
// Never empty, at most 64 bytes (whole characters), never a device name of Windows.
std::string OutputFolderNameOf(const std::string& fileTitle);

// True when the file name names a file directly inside a folder: no separator, not "." or "..".
bool StaysInFolder(const std::string& fileName);

}  // namespace redere6
