/*
 * Hands out file names and VB names that stay unique within a run, with names compared without
 * regard to ASCII case. For and ForObject cache each answer under the case-blind name, extension
 * and occurrence, so asking again returns the first answer. New names come from NewFileName and
 * NewVbName, which check the taken sets and resume from a suffix counter kept for each name.
 * ForProjectLine and ForSourceList count their own calls to pick the occurrence. Expect and
 * Reserve affect only names made after they are called.
 */
#include "sourcefiles/SafeFileNames.h"

#include <utility>

#include "platform/AsciiCase.h"
#include "platform/DoubleByteCharacters.h"
#include "sourcefiles/VbNames.h"

namespace redere6 {

std::string CleanStem(std::string_view name, std::size_t limit) {
    // A code page of single bytes only: every byte is one character.
    return CleanNameStem(name, limit, kDefaultCodePage);
}

std::string CleanNameStem(std::string_view name, std::size_t limit, int codePage) {
    std::string stem;
    // The loop stops once the stem reaches the limit, and each character yields one byte. So Form
    // 1 gives Form_1, and a double-byte character gives a single _.
    for (std::size_t at = 0; at < name.size() && stem.size() < limit;) {
        const std::size_t length = CharacterLength(name, at, codePage);
        stem.push_back(length == 1 && IsAsciiWordByte(static_cast<unsigned char>(name[at])) ? name[at] : '_');
        at += length;
    }
    if (stem.empty()) stem = "_";
    return stem;
}

bool IsDeviceName(std::string_view stem) {
    const std::string upper = AsciiUpper(std::string(stem));
    if (upper == "CON" || upper == "NUL" || upper == "AUX" || upper == "PRN") return true;
    // Only a digit from 1 to 9 after COM or LPT makes a device name: COM1 is one, while COM0 and
    // COM10 are not.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
           upper[3] <= '9';
}

std::size_t SafeFileNames::KeyHash::operator()(const Key& key) const {
    const std::hash<std::string> text;
    return (text(key.Name) * 31 + text(key.Extension)) * 31 + key.Occurrence;
}

std::string SafeFileNames::For(std::string_view name, std::string_view extension, std::size_t occurrence,
                               int codePage) {
    // Because the key is case-blind, Form1 and FORM1 share one cached file name, spelled as it was
    // first asked for.
    Key key{CaseBlindName(name, codePage), std::string(extension), occurrence};
    if (const auto found = given_.find(key); found != given_.end()) return found->second;
    std::string fileName = NewFileName(CleanNameStem(name, kMaxStem, codePage), extension);
    given_.emplace(std::move(key), fileName);
    return fileName;
}

ObjectName SafeFileNames::ForObject(std::string_view name, std::string_view extension, std::size_t occurrence,
                                    int codePage) {
    Key key{CaseBlindName(name, codePage), std::string(extension), occurrence};
    if (const auto found = objects_.find(key); found != objects_.end()) return found->second;
    ObjectName object;
    object.VbName = NewVbName(VbIdentifier(name, codePage), codePage);
    // The file stem is made from the VB name, so a second Form1 gets Form1_2 both as its VB name
    // and as its file stem.
    object.FileName = NewFileName(CleanNameStem(object.VbName, kMaxStem, codePage), extension);
    objects_.emplace(std::move(key), object);
    return object;
}

std::string NotADeviceName(std::string stem) { return IsDeviceName(stem) ? stem + "_" : stem; }

std::string SafeFileNames::NewFileName(std::string stem, std::string_view extension) {
    stem = NotADeviceName(std::move(stem));
    std::string fileName = stem + std::string(extension);
    if (taken_.count(AsciiLower(fileName))) {
        // Suffixes below the stem's next one were all taken when last looked at, and stay taken:
        // each stem probes from where it left off, so many repeats of one stem stay linear.
        int& next = nextSuffix_.try_emplace(AsciiLower(stem + std::string(extension)), 2).first->second;
        for (;; ++next) {
            const std::string suffix = "_" + std::to_string(next);
            // The stem is cut so that stem and suffix together stay within kMaxStem bytes.
            fileName = stem.substr(0, kMaxStem - suffix.size()) + suffix + std::string(extension);
            if (!taken_.count(AsciiLower(fileName))) break;
        }
        // The suffix just given is now taken, so the next repeat of this stem starts one past it.
        ++next;
    }
    taken_.insert(AsciiLower(fileName));
    return fileName;
}

std::string SafeFileNames::NewVbName(const std::string& identifier, int codePage) {
    const std::string key = CaseBlindName(identifier, codePage);
    if (vbNames_.insert(key).second) return identifier;
    // As for file names, each name probes its suffixes from where it left off.
    int& next = nextVbSuffix_.try_emplace(key, 2).first->second;
    for (;; ++next) {
        const std::string suffix = "_" + std::to_string(next);
        // A suffixed name that another object is expected to bear is skipped. With Form1_2
        // expected, a repeat of Form1 becomes Form1_3.
        if (!expected_.count(key + suffix) && vbNames_.insert(key + suffix).second) {
            ++next;
            return identifier + suffix;
        }
    }
}

void SafeFileNames::Expect(std::string_view name, int codePage) {
    expected_.insert(CaseBlindName(VbIdentifier(name, codePage), codePage));
}

ObjectName SafeFileNames::ForProjectLine(std::string_view name, std::string_view extension, int codePage) {
    // The count starts at 0 and rises with each call. The k-th project line and the k-th source
    // list of one name therefore both get occurrence k, and so the same cached ObjectName.
    const std::size_t occurrence = projectLines_[Key{CaseBlindName(name, codePage), std::string(extension)}]++;
    return ForObject(name, extension, occurrence, codePage);
}

ObjectName SafeFileNames::ForSourceList(std::string_view name, std::string_view extension, int codePage) {
    const std::size_t occurrence = sourceLists_[Key{CaseBlindName(name, codePage), std::string(extension)}]++;
    return ForObject(name, extension, occurrence, codePage);
}

std::string SafeFileNames::Unique(std::string_view stem, std::string_view tail, std::string_view extension) {
    const std::string whole = std::string(stem) + std::string(tail) + std::string(extension);
    std::string fileName = whole;
    if (taken_.count(AsciiLower(fileName))) {
        int& next = nextSuffix_.try_emplace(AsciiLower(whole), 2).first->second;
        for (;; ++next) {
            // The suffix goes between stem and tail: if A_x.frx is taken, stem A, tail _x and
            // extension .frx give A_2_x.frx.
            fileName = std::string(stem) + "_" + std::to_string(next) + std::string(tail) + std::string(extension);
            if (!taken_.count(AsciiLower(fileName))) break;
        }
        ++next;
    }
    taken_.insert(AsciiLower(fileName));
    return fileName;
}

// The name is stored in lower case, so no later name in any letter case can take it.
void SafeFileNames::Reserve(std::string_view fileName) { taken_.insert(AsciiLower(std::string(fileName))); }

}  // namespace redere6
