#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/CodePage.h"

namespace redere6 {

// One object's name in the rebuilt project: the VB name its project line, Begin line and
// "Attribute VB_Name" hold, and the file its project line names, made from that VB name.
struct ObjectName {
    std::string VbName;
    std::string FileName;
};

// File names made from names found in the target: read character by character in the run's code
// page, every character outside [A-Za-z0-9_] becomes one "_" (a double-byte character too), never
// empty, at most 64 bytes, never a device name of Windows (CON, NUL, AUX, PRN, COM1-COM9,
// LPT1-LPT9 get "_"), unique within a run without regard to case (a repeat gets "_2", "_3", ...).
// The same name, extension and occurrence always get the same file name; names that differ only
// in ASCII letter case are one name, as VB compares them, and the first spelling asked for names
// the file.
//
// Objects get a VB name as well: VB takes names that differ only in letter case for one, so every
// object of a run gets one of its own whatever its kind (a repeat gets "_2", "_3", ...), and its
// file name is made from it.
class SafeFileNames {
public:
    static constexpr std::size_t kMaxStem = 64;

    // The file name (stem + extension) of the occurrence-th object (from 0) of that name and extension.
    std::string For(std::string_view name, std::string_view extension, std::size_t occurrence = 0,
                    int codePage = kDefaultCodePage);
    // The names of an object's project line: the k-th call for one name and extension names the
    // k-th object of that name, so two objects of one name get two VB names and two files.
    ObjectName ForProjectLine(std::string_view name, std::string_view extension, int codePage);
    // The names of an object's source list: the k-th call for one name and extension gets the
    // names of the k-th project line.
    ObjectName ForSourceList(std::string_view name, std::string_view extension, int codePage);
    // Tells of an object's name before any object is named: a repeat of another name is given no
    // suffix that makes it this one.
    void Expect(std::string_view name, int codePage);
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
    ObjectName ForObject(std::string_view name, std::string_view extension, std::size_t occurrence, int codePage);
    // A file name not yet taken for a stem cleaned from a name, which it then takes.
    std::string NewFileName(std::string stem, std::string_view extension);
    // A VB name not yet taken, without regard to case, for an identifier, which it then takes.
    std::string NewVbName(const std::string& identifier, int codePage);

    // Hashed: a run may name tens of thousands of objects.
    std::unordered_map<Key, std::string, KeyHash> given_;
    std::unordered_map<Key, ObjectName, KeyHash> objects_;
    std::unordered_set<std::string> taken_;  // lower case
    // Per lower-case stem and extension (with the tail, for Unique): every suffix below this one is taken.
    std::unordered_map<std::string, int> nextSuffix_;
    // The VB names given and those expected, and per VB name the suffix to try next, all without
    // regard to case.
    std::unordered_set<std::string> vbNames_, expected_;
    std::unordered_map<std::string, int> nextVbSuffix_;
    // Per name and extension (as a Key of occurrence 0): how many were given.
    std::unordered_map<Key, std::size_t, KeyHash> projectLines_, sourceLists_;
};

// Maps every byte outside [A-Za-z0-9_] to "_"; "_" for an empty name; cut to the limit. The output
// folder's name is made so from the target's file name.
std::string CleanStem(std::string_view name, std::size_t limit);

// A name from the target as a file stem: each character of the code page outside [A-Za-z0-9_],
// a double-byte character with its trail byte, becomes one "_"; "_" for an empty name; at most
// `limit` bytes.
std::string CleanNameStem(std::string_view name, std::size_t limit, int codePage);

// True for a stem that Windows takes for a device (CON, NUL, AUX, PRN, COM1-COM9, LPT1-LPT9), in any case.
bool IsDeviceName(std::string_view stem);
// The stem, with "_" after it when Windows would take it for a device.
std::string NotADeviceName(std::string stem);

}  // namespace redere6
