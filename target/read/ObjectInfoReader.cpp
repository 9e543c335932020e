/*
 * Reads an object's ObjectInfo fields: the data-pool address, the method count and table address,
 * the method entries, and a class's Initialize, Terminate and GetDataMember descriptors. A method
 * entry keeps a descriptor only when that descriptor's owner field points back at the same
 * ObjectInfo. Class events are found at fixed distances past the method and event tables. They are
 * read through StickyReads, whose single overrun mark makes a failed read anywhere in a chain fail
 * the next owner check.
 */
#include "target/read/ObjectInfoReader.h"

#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/LayoutsObjectInfo.h"

namespace redere6 {

namespace {

// True when the descriptor at `descriptor` names `objectInfo` as its owner.
bool OwnedBy(const TargetView& file, std::uint32_t imageBase, FileOffset descriptor, FileOffset objectInfo) {
    Cursor cursor(file.Slice(descriptor, ProcedureDescriptorLayout::Size),
                  descriptor + ProcedureDescriptorLayout::OwnerInfoAddress);
    const auto owner = OffsetPastBase(ImageAddress(cursor.ReadDWord()), imageBase);
    // A descriptor that runs out of the file owns nothing: its entry is listed as a Declare.
    const bool read = cursor.Ok();
    // An owner address below ImageBase gives no offset and so never matches.
    return read && owner == objectInfo;
}

// The place `count` bytes past a place, when there is one.
std::optional<FileOffset> After(std::optional<FileOffset> at, std::uint64_t count) {
    // An absent place stays absent, so a chain of After calls carries a failed lookup through to
    // the final read.
    if (!at) return std::nullopt;
    return *at + count;
}

// The class event reads share one mark, as they always have: a read outside the file leaves its
// value 0 and marks `overran`, and the next owner check fails on the mark and clears it.
class StickyReads {
public:
    StickyReads(const TargetView& file, std::uint32_t imageBase) : file_(file), imageBase_(imageBase) {}

    std::uint32_t DWordAt(std::optional<FileOffset> at) { return static_cast<std::uint32_t>(Read(at, 4)); }
    std::uint16_t WordAt(std::optional<FileOffset> at) { return static_cast<std::uint16_t>(Read(at, 2)); }
    void Mark(bool failed) { overran_ = overran_ || failed; }

    // The descriptor of a class event stub: the address at stub + 10, when it names a procedure
    // of the class at `objectInfo`; 0 otherwise.
    std::uint64_t ClassEventDescriptor(std::uint32_t stubAddress, FileOffset objectInfo) {
        // An absent stub returns 0 without clearing the mark, so a mark set earlier still fails
        // the next slot's check.
        const auto stub = OffsetInsideImage(file_, imageBase_, ImageAddress(stubAddress));
        if (!stub) return 0;
        const auto descriptor =
            OffsetPastBase(ImageAddress(DWordAt(*stub + EventStubLayout::DescriptorAddress)), imageBase_);
        const auto owner = OffsetPastBase(
            ImageAddress(DWordAt(After(descriptor, ProcedureDescriptorLayout::OwnerInfoAddress))), imageBase_);
        // The check also clears the mark, so one slot's overrun does not fail the slots after it.
        if (overran_ || owner != objectInfo) {
            overran_ = false;
            return 0;
        }
        // The descriptor is present here: had it been absent, the owner read would have set the
        // mark.
        return descriptor->Value();
    }

private:
    std::uint32_t Read(std::optional<FileOffset> at, std::uint64_t size) {
        // An absent place reads as 0 and sets the mark, just as a read past the file's end does.
        if (!at) {
            overran_ = true;
            return 0;
        }
        Cursor cursor(file_, *at, size);
        const std::uint32_t value = size == 2 ? cursor.ReadWord() : cursor.ReadDWord();
        Mark(!cursor.Ok());
        return value;
    }

    const TargetView& file_;
    std::uint32_t imageBase_;
    bool overran_ = false;
};

}  // namespace

RunError ReadObjectDataPool(const TargetView& file, FileOffset objectInfo, DataPoolField& field) {
    Cursor info(file.Slice(objectInfo, ObjectInfoLayout::Span), objectInfo + ObjectInfoLayout::ConstantPoolAddress);
    field.Pool = ImageAddress(info.ReadDWord());
    // Stop is the offset just after the address field, where an error of the read is shown.
    field.Stop = info.Offset();
    return info.Finish(RunError::InternalFileError);
}

RunError ReadMethodTableHead(const TargetView& file, FileOffset objectInfo, MethodCountWidth width,
                             MethodTableHead& head) {
    Cursor info(file.Slice(objectInfo, ObjectInfoLayout::Span), objectInfo + ObjectInfoLayout::MethodCount);
    head.Count = width == MethodCountWidth::Word ? info.ReadWord() : info.ReadDWord();
    info.Seek(objectInfo + ObjectInfoLayout::MethodTableAddress);
    head.Table = ImageAddress(info.ReadDWord());
    head.Stop = info.Offset();
    return info.Finish(RunError::InternalFileError);
}

RunError ReadMethodTable(const TargetView& file, std::uint32_t imageBase, EntryAllowance& entries,
                         FileOffset objectInfo, const MethodTableHead& head, ObjectRecord* owner, MethodTable& table) {
    table = MethodTable{};
    // A count over kMaxMethods is refused before anything is read or allocated.
    if (head.Count > static_cast<std::uint32_t>(kMaxMethods)) return RunError::TooManyProcedures;
    if (head.Count == 0) return RunError::None;
    const std::uint64_t length = MethodTableLayout::EntrySize * head.Count;
    const auto at = OffsetPastBase(head.Table, imageBase);
    // The whole table, Count times EntrySize bytes, must lie in the file.
    if (!at || !file.Holds(*at, length)) return RunError::InternalFileError;
    const std::uint32_t listed = entries.Take(file.Length(), head.Count);
    // The owner's slots only ever grow: listing 5 entries leaves at least 6.
    if (owner && owner->Procedures.size() < listed + 1) owner->Procedures.resize(listed + 1);

    Cursor cursor(file, *at, length);
    table.Entries.reserve(listed);
    for (std::uint32_t k = 0; k < listed; ++k) {
        MethodEntry entry{ImageAddress(cursor.ReadDWord()), std::nullopt};
        const auto descriptor = OffsetInsideImage(file, imageBase, entry.Address);
        // An entry whose address lies outside the image, or whose descriptor names another owner
        // or runs out of the file, keeps no descriptor and stands for a Declare.
        if (descriptor && OwnedBy(file, imageBase, *descriptor, objectInfo)) entry.Descriptor = descriptor;
        table.Entries.push_back(entry);
    }
    return cursor.Finish(RunError::InternalFileError);
}

RunError ReadClassEvents(const TargetView& file, std::uint32_t imageBase, FileOffset objectInfo,
                         ClassEventInfo& events) {
    events = ClassEventInfo{};
    StickyReads reads(file, imageBase);
    Cursor info(file.Slice(objectInfo, ObjectInfoLayout::Span), objectInfo + ObjectInfoLayout::MethodCount);
    const std::uint16_t methodCount = info.ReadWord();
    // With no methods, nothing more is read, and whatever the count read left on the cursor is
    // dropped.
    if (methodCount == 0) {
        info.Forgive();
        return RunError::None;
    }
    info.Seek(objectInfo + ObjectInfoLayout::MethodTableAddress);
    const auto methodTable = OffsetPastBase(ImageAddress(info.ReadDWord()), imageBase);
    info.Seek(objectInfo + ObjectInfoLayout::EventCount);
    const std::uint16_t eventCount = info.ReadWord();
    info.Seek(objectInfo + ObjectInfoLayout::EventTableAddress);
    const auto eventTable = OffsetPastBase(ImageAddress(info.ReadDWord()), imageBase);
    // A failed read of the ObjectInfo sets the mark, so the first class event check that reaches
    // its owner test returns 0.
    reads.Mark(!info.Ok());

    // The class event count is the word ClassEventCountAfterEnd bytes past the method table's last
    // entry; an absent table address sets the mark instead.
    const std::uint16_t classEventCount = reads.WordAt(
        After(methodTable, MethodTableLayout::EntrySize * methodCount + MethodTableLayout::ClassEventCountAfterEnd));
    // Where the count is not 2 or 3, the three slots are each taken for what they hold.
    const int slots = (classEventCount == 2 || classEventCount == 3) ? classEventCount : 3;
    std::uint64_t* descriptors[] = {&events.InitializeDescriptor, &events.TerminateDescriptor,
                                    &events.GetDataMemberDescriptor};
    const auto stubs =
        After(eventTable, EventTableLayout::EntrySize * eventCount + EventTableLayout::ClassEventsAfterEnd);
    for (int i = 0; i < slots; ++i) {
        // Slot i's stub address lies i entries past the start of the class event stubs.
        const std::uint32_t stub = reads.DWordAt(After(stubs, EventTableLayout::EntrySize * static_cast<unsigned>(i)));
        *descriptors[i] = reads.ClassEventDescriptor(stub, objectInfo);
    }
    // Failures are never reported: descriptors that cannot be read stay 0.
    return RunError::None;
}

}  // namespace redere6
