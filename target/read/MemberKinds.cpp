/*
 * Finds a public member's invoke kind by following the ObjectInfo to its private descriptor,
 * checking that the descriptor points back, and reading the kind byte of the member's record.
 */
#include "target/read/MemberKinds.h"

#include <optional>

#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/LayoutsObjectInfo.h"

namespace redere6 {

namespace {

std::optional<FileOffset> PlaceAt(const TargetView& file, std::uint32_t imageBase, FileOffset at) {
    const auto address = DWordAt(file, at);
    if (!address) return std::nullopt;
    return OffsetInsideImage(file, imageBase, ImageAddress(*address));
}

}  // namespace

MemberKind ReadMemberKind(const TargetView& file, std::uint32_t imageBase, FileOffset objectInfo, std::uint32_t index) {
    const auto privateObject = PlaceAt(file, imageBase, objectInfo + ObjectInfoLayout::PrivateObjectAddress);
    if (!privateObject) return MemberKind::Unknown;
    const auto owner = DWordAt(file, *privateObject + PrivateObjectLayout::ObjectInfoAddress);
    // The back pointer must equal the ObjectInfo's image address: with ImageBase 0x400000 and the
    // ObjectInfo at offset 0x1234, it must read 0x401234.
    if (!owner || *owner != static_cast<std::uint64_t>(imageBase) + objectInfo.Value()) return MemberKind::Unknown;
    const auto records = PlaceAt(file, imageBase, *privateObject + PrivateObjectLayout::MemberRecords);
    if (!records) return MemberKind::Unknown;
    // The records form an array of 4-byte addresses, so member 3 is read at records + 12.
    const auto record = PlaceAt(file, imageBase, *records + 4ull * index);
    if (!record || !file.Holds(*record + MemberRecordLayout::KindByte, 1)) return MemberKind::Unknown;
    // Masked kinds 1 to 3 are property procedures; every other value counts as a method.
    switch (file.Bytes()[record->Value() + MemberRecordLayout::KindByte] & MemberRecordLayout::KindMask) {
        case 1: return MemberKind::PropertyGet;
        case 2: return MemberKind::PropertyLet;
        case 3: return MemberKind::PropertySet;
        default: return MemberKind::Method;
    }
}

}  // namespace redere6
