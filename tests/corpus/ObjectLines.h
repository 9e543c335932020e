#pragma once

// The Object lines that name a program's components: `{GUID}#version#0; FILE` in a project file,
// `"{GUID}#version#0"; "FILE"` in a form file. Two lines name the same component when their GUIDs
// (hex numbers) and files (Windows file names) are the same without regard to case; their
// versions must be the same exactly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testcorpus {

struct ComponentReference {
    std::string Guid;
    std::string Version;
    std::string File;
    std::string Written;  // the value as the line writes it
};

// The value after "Object=" or "Object =", in either file's syntax.
std::optional<ComponentReference> ParseObjectValue(std::string_view value);

// The values of a file's lines whose key is Object (blanks around "=" allowed).
std::vector<std::string> ObjectValues(std::string_view fileBytes);

// A line that differs: where, how, and what the rebuilt line names.
struct ObjectLineDifference {
    enum class Kind { Unread, Missing, Extra, Different };
    Kind Type = Kind::Different;
    std::string Where;  // the program's file and the component's file
    std::string What;
    std::optional<ComponentReference> Rebuilt;
};

// The figures of the Object lines compared so far.
struct ObjectLineTally {
    int Original = 0;  // lines of the originals
    int Equal = 0;     // the same component and version
    int Exact = 0;     // Equal, and written the same way
    std::vector<ObjectLineDifference> Differences;

    void Add(const ObjectLineTally& other);
};

// Compares the original's lines with the rebuilt file's, each found by its file name: an original
// line without its equal and a rebuilt line the original lacks are differences.
void CompareObjectLines(const std::vector<std::string>& original, const std::vector<std::string>& rebuilt,
                        const std::string& where, ObjectLineTally& tally);

}  // namespace testcorpus
