#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "target/output/OutputContext.h"

// The source lists of the rebuilt project: one list per file, the current one at CompositeIndex.
namespace basKoruCompositeFiles {

using redere6::OutputContext;

void ResetCompositeFiles(OutputContext& ctx);
void BeginProjectFile(OutputContext& ctx, int projectType);
// Begins the list of a form-kind object by its form kind (13, 20, 40, 41, 42, 255); the name is
// read in the run's code page.
void BeginFormFile(OutputContext& ctx, const std::string& name, int codePage, int formKind,
                   const std::string& designerGuid = {});
// Begins the list of a standard module (0x18001) or a class module (0x118003), a class with the
// header the IDE writes for a private class.
void BeginCodeFile(OutputContext& ctx, const std::string& name, int codePage, std::uint32_t typeFlags);
// Begins the list of a module or class whose code the run does not rebuild (native code), with
// the lines the IDE holds for an empty one, so that the project opens.
void BeginEmptyCodeFile(OutputContext& ctx, const std::string& name, int codePage, std::uint32_t typeFlags);
// The class identifier of a designer's class name.
std::string DesignerClassGuid(const std::string& className);

// The text after "Type=" for a project type.
std::string ProjectTypeText(int projectType);

}  // namespace basKoruCompositeFiles

namespace redere6 {

// Writes every source list to its file and every companion file that holds an entry; false when
// a file could not be written.
bool CompositeSaveAll(OutputContext& ctx);

// Writes the source files of a run that a numbered error stopped, each well-formed: what its list
// held before the error block, the ends of the blocks and procedures it left open, and the comment
// `stopped` says where and why the output stopped. A list that holds nothing but its header has
// nothing of its own to say and is not written; the project file is written when a source file is,
// and names only the source files written. False when a file could not be written.
bool SaveStoppedFiles(OutputContext& ctx, std::string_view stopped);

// The 30-character lines that a saving of a source list leaves out.
inline constexpr const char* kStarLine = "******************************";
inline constexpr const char* kOverflowLine = "         LIST OVERFLOW        ";
inline constexpr const char* kSeeOutputFile = "(See output file for full data)";
bool IsBannerLine(std::string_view line);
// A line of text as a comment of a source file: "'" before it.
std::string CommentLine(std::string_view text);
// Writes, once per file, the comment that says the output budget cut the list's file short, when
// it did.
void SayCutOnce(OutputContext& ctx, SourceList& list, TextFile& file);

}  // namespace redere6
