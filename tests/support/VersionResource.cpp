/*
 * Builds a VS_VERSIONINFO resource block for tests: a root block holding the fixed file
 * information, then the StringFileInfo and VarFileInfo blocks in the order the VersionInfo's
 * layout picks. Block writes each header with a zero length and patches the real length in End, so
 * blocks nest by the order of construction, and an inner block's End must run before the End of
 * the block around it. Build also records where the first String entry starts. Both public
 * functions run the whole build; FirstVersionStringOffset keeps only that offset and drops the
 * bytes.
 */
#include "tests/support/VersionResource.h"

#include <cstdio>
#include <string>

#include "tests/support/ByteBuffer.h"

namespace testsupport {
namespace {

constexpr uint16_t kUnicodeCodePage = 0x4B0;
constexpr uint16_t kTextType = 1;
constexpr uint16_t kBinaryType = 0;

// Starts a block: its length (patched by End), value length, type and key.
class Block {
public:
    // The length field goes out as 0 and its position is kept in start_ for End to overwrite; the
    // header is then padded to a four-byte boundary after the key, so the value starts aligned.
    Block(ByteBuffer& out, std::string_view key, uint16_t valueLength, uint16_t type) : out_(out), start_(out.Size()) {
        out.U16(0);
        out.U16(valueLength);
        out.U16(type);
        out.WideZ(key);
        out.AlignTo(4);
    }
    // VB6 counts the padding after a block's last byte in its length.
    void End() {
        // Padding comes before the patch so the stored length includes it: a block whose last byte
        // lies 37 bytes past start_ is padded to 40, and 40 is stored.
        out_.AlignTo(4);
        out_.PatchU16(start_, static_cast<uint16_t>(out_.Size() - start_));
    }

private:
    ByteBuffer& out_;
    size_t start_;
};

// The value is built in its own buffer first, so its byte size is known for the header's
// value-length field before the header is written.
void StringEntry(ByteBuffer& out, const VersionString& entry) {
    ByteBuffer value;
    value.Utf16Z(entry.value);
    Block block(out, entry.key, static_cast<uint16_t>(value.Size()), kTextType);
    out.Append(value.Take());
    block.End();
}

// Keeps the fixed key order of the array and drops every empty field, so a VersionInfo with all
// these fields empty yields no standard strings.
std::vector<VersionString> StandardStrings(const VersionInfo& v) {
    const std::pair<const char*, const std::string*> ordered[] = {{"Comments", &v.comments},
                                                                  {"CompanyName", &v.companyName},
                                                                  {"FileDescription", &v.fileDescription},
                                                                  {"LegalCopyright", &v.legalCopyright},
                                                                  {"LegalTrademarks", &v.legalTrademarks},
                                                                  {"ProductName", &v.productName},
                                                                  {"FileVersion", &v.fileVersion},
                                                                  {"ProductVersion", &v.productVersion},
                                                                  {"InternalName", &v.internalName},
                                                                  {"OriginalFilename", &v.originalFilename}};
    std::vector<VersionString> strings;
    for (const auto& [key, value] : ordered)
        if (!value->empty()) strings.push_back({key, *value});
    return strings;
}

// Eight upper-case hex digits, language then code page: language 0x0409 gives "040904B0". The
// buffer of 9 leaves room for snprintf's terminator.
std::string TableKey(uint16_t language) {
    char key[9];
    std::snprintf(key, sizeof key, "%04X%04X", language, kUnicodeCodePage);
    return key;
}

// Writes 13 dwords, 52 bytes, matching the root's value length. File and product versions both use
// major<<16|minor, then revision: 6.0.8 gives 0x00060000 and 8. The three trailing zeros are the
// subtype and the two halves of the file date.
void FixedFileInfo(ByteBuffer& out, const VersionInfo& v) {
    const uint32_t versionHigh = (uint32_t{v.major} << 16) | v.minor;
    out.U32(0xFEEF04BD);
    out.U32(0x10000);
    out.U32(versionHigh);
    out.U32(v.revision);
    out.U32(versionHigh);
    out.U32(v.revision);
    out.U32(0);  // flags mask
    out.U32(0);  // flags
    out.U32(4);  // VOS__WINDOWS32
    out.U32(1);  // VFT_APP
    out.U32(0);
    out.U32(0);
    out.U32(0);
}

// Writes nothing when varFileInfo is false. Translation's 4-byte value is the language and code
// page words, the same pair TableKey spells out.
void VarFileInfo(ByteBuffer& out, const VersionInfo& version) {
    if (!version.varFileInfo) return;
    Block varFileInfo(out, "VarFileInfo", 0, kTextType);
    Block translation(out, "Translation", 4, kBinaryType);
    out.U16(version.language);
    out.U16(kUnicodeCodePage);
    translation.End();
    varFileInfo.End();
}

// firstString is taken right after the table header, before any entry, so it marks the first
// preceding string, or the end of the table when there are none. Entries go out as
// precedingStrings, the standard strings, then an empty OLESelfRegister.
void StringFileInfo(ByteBuffer& out, const VersionInfo& version, size_t& firstString) {
    Block stringFileInfo(out, "StringFileInfo", 0, kTextType);
    Block table(out, TableKey(version.language), 0, kTextType);
    firstString = out.Size();
    for (const VersionString& entry : version.precedingStrings) StringEntry(out, entry);
    for (const VersionString& entry : StandardStrings(version)) StringEntry(out, entry);
    if (version.oleSelfRegister) StringEntry(out, {"OLESelfRegister", ""});
    table.End();
    stringFileInfo.End();
}

// Every child is written between root's construction and root.End, so the root length covers the
// whole block.
std::vector<uint8_t> Build(const VersionInfo& version, size_t& firstString) {
    ByteBuffer out;
    Block root(out, "VS_VERSION_INFO", 52, kBinaryType);
    FixedFileInfo(out, version);
    if (version.layout == VersionLayout::VarFileInfoFirst) {
        VarFileInfo(out, version);
        StringFileInfo(out, version, firstString);
    } else {
        StringFileInfo(out, version, firstString);
        VarFileInfo(out, version);
    }
    root.End();
    return out.Take();
}

}  // namespace

std::vector<uint8_t> VersionResourceBlock(const VersionInfo& version) {
    size_t firstString = 0;
    return Build(version, firstString);
}

// The offset is counted from the start of the block VersionResourceBlock returns, since Build
// starts from an empty buffer.
uint32_t FirstVersionStringOffset(const VersionInfo& version) {
    size_t firstString = 0;
    Build(version, firstString);
    return static_cast<uint32_t>(firstString);
}

}  // namespace testsupport
