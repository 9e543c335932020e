/*
 * Finds the picture properties of a form-kind source file and reads their values from the .frx
 * file. FrxPictureRefs reads the source line by line and keeps a stack of the open Begin blocks,
 * so each property of the form `Name = "file":hexoffset` is credited to the innermost open object.
 * It then resolves the .frx name beside the source and parses the offset. FrxPictureAt takes the
 * result: it reads the 12-byte header at that offset, and the header's third dword gives the
 * picture length. FrxHolds is a plain substring search.
 */
#include "tests/corpus/FrxPictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

namespace testcorpus {

namespace {

namespace fs = std::filesystem;

// Names are matched exactly, letter case included, so "picture" is not taken.
bool IsPictureProperty(const std::string& name) {
    static const char* const kNames[] = {"Picture",  "Icon",        "MouseIcon",       "Palette",
                                         "DragIcon", "MaskPicture", "DisabledPicture", "DownPicture"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}

// The file of that name in the folder, its letter case aside.
std::string FindBeside(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // The error_code overload makes an unreadable or missing folder give no entries, so the result
    // is an empty string instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string candidate = entry.path().filename().string();
        if (candidate.size() == name.size() &&
            std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return entry.path().string();
    }
    return {};
}

// Little-endian: the byte at `at + 3` is most significant. The caller must make sure that `at + 4`
// does not pass the end.
std::uint32_t DWordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::vector<FrxPictureRef> FrxPictureRefs(const std::string& sourcePath) {
    std::vector<FrxPictureRef> refs;
    std::ifstream in(sourcePath, std::ios::binary);
    static const std::regex begin(R"(^\s*Begin\s+(\S+)\s+(\S+))");
    static const std::regex end(R"(^\s*End\s*$)");
    static const std::regex property(R"rx(^\s*(\w+)\s*=\s*"([^"]+)":([0-9A-Fa-f]+))rx");
    std::vector<std::pair<std::string, std::string>> open;  // class and name of each Begin
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        // Dropping the CR of a CR LF file lets the End pattern, anchored with `$`, still match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_search(line, m, begin)) {
            open.emplace_back(m[1], m[2]);
        } else if (std::regex_search(line, m, end)) {
            // A stray End with no open Begin is ignored, not an error.
            if (!open.empty()) open.pop_back();
        } else if (!open.empty() && std::regex_search(line, m, property) && IsPictureProperty(m[1])) {
            FrxPictureRef ref;
            ref.ObjectClass = open.back().first;
            ref.Owner = open.back().second;
            // The stack holds only the form's Begin at form level. For a Label inside the form it
            // holds two, so FormLevel is false.
            ref.FormLevel = open.size() == 1;
            ref.Property = m[1];
            ref.FrxPath = FindBeside(fs::path(sourcePath).parent_path(), m[2]);
            // The offset is hexadecimal: `"Form1.frx":0A3C` gives 2620.
            ref.Offset = static_cast<std::uint32_t>(std::stoul(m[3], nullptr, 16));
            refs.push_back(std::move(ref));
        }
    }
    return refs;
}

std::optional<FrxPicture> FrxPictureAt(const std::string& frx, std::uint32_t offset) {
    // The checks are ordered so that the subtraction cannot underflow: the size is tested first.
    // For a 100-byte file, offsets above 88 are rejected.
    if (frx.size() < 12 || offset > frx.size() - 12) return std::nullopt;
    const std::uint32_t size = DWordAt(frx, offset + 8);
    // N is read from the dword at offset + 8. With a 100-byte file and offset 0, N = 88 fits
    // exactly, and N = 89 is rejected.
    if (size > frx.size() - offset - 12) return std::nullopt;
    return FrxPicture{frx.substr(offset, 12 + std::size_t{size}), frx.substr(offset + 12, size)};
}

bool FrxHolds(const std::string& frx, std::string_view bytes) { return frx.find(bytes) != std::string::npos; }

}  // namespace testcorpus
