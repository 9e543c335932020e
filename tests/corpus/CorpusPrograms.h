#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testcorpus {

// A real VB6 program of the shared corpus, as its MANIFEST.tsv lists it.
struct CorpusProgram {
    std::string LocalPath;  // relative to the corpus folder
    std::string ExePath;    // absolute
    std::string Mode;       // "P-code", "native" or "unknown"
    bool HasSource = false;
    std::string Notes;
    bool IsNegative() const { return Notes.find("NEGATIVE") != std::string::npos; }
    bool IsVb5() const { return Notes.find("VB5 executable") != std::string::npos; }
};

// The corpus folder, or empty when it is absent.
std::string CorpusFolder();
std::vector<CorpusProgram> CorpusPrograms();

// An object of an original project: its key in the project file ("Form", "Module", "Class",
// "UserControl" ...), its name and its source file.
struct OriginalObject {
    std::string Kind;
    std::string Name;
    std::string SourcePath;
};

// A project file of the original source: its keys (first value of each) and its objects.
struct OriginalProject {
    std::string Path;
    std::map<std::string, std::string> Keys;
    std::vector<std::string> ObjectLines;      // the values of every Object key, in file order
    std::vector<std::string> ObjectNames;      // forms, modules, classes, controls, designers
    std::vector<OriginalObject> Objects;       // those whose source file was found
    std::vector<std::string> UnresolvedFiles;  // object files whose name could not be read
};

// A procedure of an original source file.
struct SourceProcedure {
    std::string Scope;  // "Public", "Private", "Friend" or "" when none is written
    std::string Kind;   // "Sub", "Function", "Property Get", "Property Let", "Property Set"
    std::string Name;
    bool Conditional = false;  // inside #If ... #End If: compiled or not by the project's constants
    bool ReturnsValue() const { return Kind == "Function" || Kind == "Property Get"; }
};

std::vector<SourceProcedure> SourceProcedures(const std::string& sourcePath);

// A Declare statement of an original source file: the library and the routine the DLL exports
// (its alias when it has one).
struct SourceDeclare {
    std::string Name;  // the name the program calls it by
    std::string Library;
    std::string Routine;
    bool Conditional = false;
    std::string Statement;  // the whole statement on one line, continuations joined
};

// True when a line of code of the source files (comments, Declares and Debug statements left
// out) names the routine: a Declare that nothing calls is compiled without a stub.
bool IsCalled(const std::string& name, const std::vector<std::string>& sourcePaths);

std::vector<SourceDeclare> SourceDeclares(const std::string& sourcePath);

// The .vbp files beside a program (its folder and below).
std::vector<std::string> ProjectFilesOf(const CorpusProgram& program);
OriginalProject ReadOriginalProject(const std::string& vbpPath);

// Reads a whole file as bytes.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace testcorpus
