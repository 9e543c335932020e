#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testcorpus {

// A picture property of an original form-kind source file whose value its .frx file keeps.
struct FrxPictureRef {
    std::string ObjectClass;  // the class of its Begin line: "VB.Form", "VB.Label" ...
    std::string Owner;        // the name of the form or control
    bool FormLevel = false;   // a property of the form-kind object itself
    std::string Property;     // "Icon", "Picture", "MouseIcon" ...
    std::string FrxPath;      // empty when the .frx file is not beside the source
    std::uint32_t Offset = 0;
};

// The picture properties of a .frm, .ctl, .pag or .dob file that name an offset in a .frx file.
std::vector<FrxPictureRef> FrxPictureRefs(const std::string& sourcePath);

// A picture value as the .frx keeps it at an offset, the same bytes the compiled form data holds:
// the dwords A (the bytes that follow it), B ("lt\0\0") and N, then the N picture bytes.
struct FrxPicture {
    std::string Value;    // A, B, N and the picture bytes
    std::string Picture;  // the picture bytes alone
};
// Nullopt when the value does not fit in the file.
std::optional<FrxPicture> FrxPictureAt(const std::string& frx, std::uint32_t offset);

// True when the bytes occur somewhere in the .frx file: what an export wrote was kept by the
// original project.
bool FrxHolds(const std::string& frx, std::string_view bytes);

}  // namespace testcorpus
