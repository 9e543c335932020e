#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace redere6 {

// File names made from names found in the target: only [A-Za-z0-9_] is kept (every other byte
// becomes "_"), never empty, at most 64 bytes, never a device name of Windows (CON, NUL, AUX, PRN,
// COM1-COM9, LPT1-LPT9 get "_"), unique within a run without regard to case (a repeat gets "_2",
// "_3", ...). The same name, extension and occurrence always get the same file name; names that
// differ only in ASCII letter case are one name, as VB compares them, and the first spelling asked
// for names the file.
class SafeFileNames {
public:
    static constexpr std::size_t kMaxStem = 64;

    // The file name (stem + extension) of the occurrence-th object (from 0) of that name and extension.
    std::string For(std::string_view name, std::string_view extension, std::size_t occurrence = 0);
    // The file name of an object's project line: the k-th call for one name and extension names
    // the k-th object of that name, so two objects of one name get two files.
    std::string ForProjectLine(std::string_view name, std::string_view extension);
    // The file name of an object's source list: the k-th call for one name and extension gets the
    // file of the k-th project line.
    std::string ForSourceList(std::string_view name, std::string_view extension);
    // A file name of its own on every call: `stem` (already safe) + `tail` (fixed text of safe
    // characters) + `extension`; a repeat gets "_2", "_3", ... after the stem.
    std::string Unique(std::string_view stem, std::string_view tail, std::string_view extension);
    // Reserves a file name that is not made from the target (the project file).
    void Reserve(std::string_view fileName);

private:
    // A name in lower case, an extension and an occurrence.
    struct Key {
        std::string Name, Extension;
        std::size_t Occurrence = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // Hashed: a run may name tens of thousands of objects.
    std::unordered_map<Key, std::string, KeyHash> given_;
    std::unordered_set<std::string> taken_;  // lower case
    // Per lower-case stem and extension (with the tail, for Unique): every suffix below this one is taken.
    std::unordered_map<std::string, int> nextSuffix_;
    // Per name and extension (as a Key of occurrence 0): how many were given.
    std::unordered_map<Key, std::size_t, KeyHash> projectLines_, sourceLists_;
};

// Maps every byte outside [A-Za-z0-9_] to "_"; "_" for an empty name; cut to the limit.
std::string CleanStem(std::string_view name, std::size_t limit);

// True for a stem that Windows takes for a device (CON, NUL, AUX, PRN, COM1-COM9, LPT1-LPT9), in any case.
bool IsDeviceName(std::string_view stem);

}  // namespace redere6
