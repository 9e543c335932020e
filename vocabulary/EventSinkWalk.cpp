#include "vocabulary/EventSinkWalk.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/AsciiCase.h"
#include "target/model/Cursor.h"
#include "target/model/HexText.h"
#include "target/model/ImagePlaces.h"
#include "target/model/LayoutsObjectInfo.h"

namespace redere6 {

namespace {

// The smallest record: its separator, then the fields before its handler slots.
constexpr std::uint64_t kSmallestRecord = 4 + SinkRecordLayout::Handlers;
// A library control has at most this many events.
constexpr std::uint32_t kMaxLibraryEvents = 90;

class SinkWalk {
public:
    SinkWalk(const SinkWalkPlace& place, FormState& state, EventSinkVisitor& visitor)
        : place_(place), state_(state), visitor_(visitor), at_(place.File, FileOffset(0)) {}

    RunError Run() {
        visitor_.WalkBegun(place_.ObjectInfo);
        const RunError walked = WalkRecords();
        at_.Forgive();
        if (walked == RunError::None) visitor_.WalkEnded();
        return walked;
    }

private:
    const TargetView& File() const { return place_.File; }

    std::optional<FileOffset> OffsetOf(std::uint32_t address) const {
        if (address < place_.ImageBase) return std::nullopt;
        return FileOffsetOfAddress(address, place_.ImageBase);
    }

    std::optional<std::uint32_t> DWordAt(FileOffset at) const { return redere6::DWordAt(File(), at); }

    // Moves to the first record: past the table's leading non-zero dwords.
    bool FindFirstRecord() {
        const FileOffset info = place_.ObjectInfo;
        if (!File().Holds(info, ObjectInfoLayout::Span)) return false;
        const auto table = OffsetOf(*DWordAt(info + ObjectInfoLayout::EventTableAddress));
        if (!table || !File().Holds(*table, 4)) return false;
        at_.Seek(*table);
        while (at_.Holds(4))
            if (at_.ReadDWord() == 0) {
                at_.Seek(FileOffset(at_.Offset().Value() - 4));
                return true;
            }
        return false;
    }

    // How many records are read at most: the form's control records, as many as the file can hold.
    std::uint64_t RecordBound() const {
        const std::uint64_t controls = DWordAt(place_.ObjectInfo + ObjectInfoLayout::ControlCount).value_or(0);
        return std::min(controls, File().Length() / kSmallestRecord);
    }

    // Control record j (from 1); nullopt when the file does not hold it.
    std::optional<FileOffset> ControlRecord(std::uint64_t j) const {
        const auto records = DWordAt(place_.ObjectInfo + ObjectInfoLayout::ControlRecordsAddress);
        const auto base = records ? OffsetOf(*records) : std::nullopt;
        if (!base) return std::nullopt;
        const FileOffset record = *base + (j - 1) * ControlRecordLayout::Size;
        if (!File().Holds(record, ControlRecordLayout::Size)) return std::nullopt;
        return record;
    }

    // The handler slot count of control record j, read unsigned.
    std::optional<std::uint16_t> SlotCountOfRecord(std::uint64_t j) const {
        const auto record = ControlRecord(j);
        if (!record) return std::nullopt;
        Cursor read(File(), *record + ControlRecordLayout::SlotCount);
        const std::uint16_t count = read.ReadWord();
        read.Forgive();
        return count;
    }

    // Where control record j says its sink record begins. A WithEvents record follows a map of
    // its events' dispatch ids, so the records do not always stand end to end.
    std::optional<FileOffset> SinkRecordOf(std::uint64_t j) const {
        const auto record = ControlRecord(j);
        const auto address = record ? DWordAt(*record + ControlRecordLayout::SinkRecordAddress) : std::nullopt;
        if (!address || *address == 0) return std::nullopt;
        const auto place = OffsetOf(*address);
        if (!place || !File().Holds(*place, kSmallestRecord)) return std::nullopt;
        return place;
    }

    std::string ReadName(FileOffset info) const {
        const auto address = DWordAt(info + ControlRecordLayout::NameAddress);
        const auto name = address ? OffsetOf(*address) : std::nullopt;
        if (!name || !File().Holds(*name, 1)) return {};
        Cursor read(File(), *name);
        std::string text = read.ReadName();
        read.Forgive();
        return text;
    }

    std::string ReadClassGuid(FileOffset info) const {
        const auto address = DWordAt(info + ControlRecordLayout::GuidAddress);
        const auto guid = address ? OffsetOf(*address) : std::nullopt;
        if (!guid || !File().Holds(*guid, 16)) return {};
        Cursor read(File(), *guid);
        std::string text = GuidText(read.ReadGuid());
        read.Forgive();
        return text;
    }

    // The control-table entry of a record's object; -1 when there is none.
    std::ptrdiff_t FindSinkEntry(std::string_view name) const {
        const std::vector<ControlEntry>& table = state_.Controls;
        const bool formKind = IsFormKindSinkName(name);
        const auto same = [&](const ControlEntry& entry) {
            if (formKind) return entry.KindText == name;
            return !name.empty() && EqualIgnoringAsciiCase(entry.Name, name);
        };
        const auto found = std::find_if(table.begin(), table.end(), same);
        return found == table.end() ? -1 : found - table.begin();
    }

    // The separator before a record: 0, or 9 and two dwords of which the second is 0.
    bool ReadSeparator() {
        std::uint32_t last = at_.ReadDWord();
        if (last == SinkRecordLayout::LongSeparator) {
            at_.ReadDWord();
            last = at_.ReadDWord();
        }
        return at_.Ok() && last == 0;
    }

    RunError WalkRecords() {
        if (!FindFirstRecord()) return RunError::None;
        const std::uint64_t bound = RecordBound();
        for (std::uint64_t j = 1; j <= bound; ++j) {
            if (const auto place = SinkRecordOf(j)) at_.Seek(*place);
            if (!ReadSeparator()) return RunError::None;
            const FileOffset record = at_.Offset();
            const std::uint32_t infoAddress = at_.ReadDWord();
            const std::uint32_t owner = at_.ReadDWord();
            const std::uint32_t mark = at_.ReadDWord();
            if (!at_.Ok() || mark == SinkRecordLayout::EndMarkValue || infoAddress == 0) return RunError::None;
            const auto info = OffsetOf(infoAddress);
            const std::string name = info ? ReadName(*info) : std::string();
            std::ptrdiff_t t = FindSinkEntry(name);
            const bool ownedHere = owner >= place_.ImageBase && owner - place_.ImageBase == place_.ObjectInfo.Value();
            if (t < 0 && ownedHere) {
                if (state_.Controls.size() >= FormState::kMaxEntries) return RunError::TooManyControls;
                state_.Controls.push_back(ControlEntry{name, {}, kWithEventsKindCode, false, {}, {}});
                t = static_cast<std::ptrdiff_t>(state_.Controls.size()) - 1;
            }
            at_.Seek(record + SinkRecordLayout::Handlers);
            if (t < 0) {
                visitor_.ObjectNotFound();
                const auto slots = SlotCountOfRecord(j);
                if (!slots) return RunError::None;
                at_.Skip(std::uint64_t{*slots} * 4);
                continue;
            }
            ControlEntry& entry = state_.Controls[static_cast<std::size_t>(t)];
            if (entry.KindCode != kWithEventsKindCode && info) entry.ClassGuid = ReadClassGuid(*info);
            const EventLister* lister = EventListerOf(entry.KindCode);
            if (lister == nullptr) {
                visitor_.ObjectWithoutLister();
                return RunError::NoEventLister;
            }
            const auto slots = SlotsOf(*lister, j);
            if (!slots) return lister->OutsideFile;
            // Real records never share their slots: the walk reads no more slots than the file holds
            // dwords, however many records point to the same ones. Slots running off the file fail
            // as the lister reads them.
            const bool slotsInFile = at_.Holds(std::uint64_t{*slots} * 4);
            if (slotsInFile && slotsRead_ + *slots > File().Length() / 4) return RunError::None;
            slotsRead_ += *slots;
            visitor_.ObjectFound({*lister, entry.Name});
            if (const RunError listed = List(*lister, entry, *slots); listed != RunError::None) return listed;
            visitor_.RecordListed();
        }
        return RunError::None;
    }

    // The handler slots of record j: a control or form kind's table, else its control record's
    // count; nullopt when that record cannot be read.
    std::optional<std::uint32_t> SlotsOf(const EventLister& lister, std::uint64_t j) const {
        if (lister.Family == ListerFamily::Control || lister.Family == ListerFamily::FormKind)
            return static_cast<std::uint32_t>(lister.Slots.size());
        return SlotCountOfRecord(j);
    }

    RunError List(const EventLister& lister, const ControlEntry& entry, std::uint32_t count) {
        switch (lister.Family) {
            case ListerFamily::Control:
            case ListerFamily::FormKind: return ListSlots(lister, entry, count);
            case ListerFamily::External:
                if (count > kMaxLibraryEvents) return RunError::TooManyLibraryEvents;
                return ListSlots(lister, entry, count);
            case ListerFamily::WithEvents: return ListWithEvents(lister, entry, count);
        }
        return RunError::None;
    }

    HandlerStub KindOfStub(std::uint32_t address) const {
        const auto stub = OffsetOf(address);
        if (!stub || !File().Holds(*stub + HandlerStubLayout::KindByte, 1)) return HandlerStub::OutsideFile;
        Cursor read(File(), *stub + HandlerStubLayout::KindByte);
        const std::uint8_t kind = read.ReadByte();
        read.Forgive();
        if (kind == HandlerStubLayout::Pcode) return HandlerStub::Pcode;
        if (kind == HandlerStubLayout::Native) return HandlerStub::Native;
        return HandlerStub::Bad;
    }

    HandlerStub KindOfSinkStub(std::uint32_t address) const {
        const auto stub = OffsetOf(address);
        if (!stub) return HandlerStub::Unrecognised;
        for (const TestedByte& expected : SinkStubLayout::Tested) {
            if (!File().Holds(*stub + expected.At, 1)) return HandlerStub::Unrecognised;
            Cursor read(File(), *stub + expected.At);
            const std::uint8_t byte = read.ReadByte();
            read.Forgive();
            if (byte != expected.Value) return HandlerStub::Unrecognised;
        }
        return HandlerStub::WithEvents;
    }

    static RunError FailureOf(const EventLister& lister, HandlerStub kind) {
        if (kind == HandlerStub::Bad) return lister.BadStub;
        if (kind == HandlerStub::OutsideFile) return lister.OutsideFile;
        return RunError::None;
    }

    // The handler slots of a control, form kind or library control: a bad stub stores the
    // lister's code, and the listing stops once the run status is not 0.
    RunError ListSlots(const EventLister& lister, const ControlEntry& entry, std::uint32_t count) {
        for (std::uint32_t i = 1; i <= count; ++i) {
            const RunError yielded = visitor_.SlotReached(i, count);
            const std::uint32_t address = at_.ReadDWord();
            if (!at_.Ok()) return lister.OutsideFile;
            RunError status = RunError::None;
            if (address != 0) {
                SinkHandler handler{lister,
                                    entry.Name,
                                    i,
                                    count,
                                    {},
                                    false,
                                    entry.IsIndexed,
                                    address,
                                    OffsetOf(address).value_or(kOffsetNowhere),
                                    KindOfStub(address)};
                if (lister.Family == ListerFamily::External) {
                    if (const auto event = place_.Library.EventOf(entry.ClassName, i)) {
                        handler.Event = *event;
                        handler.Named = true;
                    }
                } else {
                    handler.Event = lister.Slots[i - 1];
                    handler.Named = true;
                }
                const RunError failure = FailureOf(lister, handler.Kind);
                status = visitor_.HandlerFound(handler, failure);
            }
            // An Abort at the yield ends the listing once this slot is handled.
            if (status == RunError::None) status = yielded;
            if (status != RunError::None) return status;
        }
        return RunError::None;
    }

    // The handler slots of a WithEvents variable, counted by its control record; no stub makes
    // an error, and the run status is tested once the record is done.
    RunError ListWithEvents(const EventLister& lister, const ControlEntry& entry, std::uint32_t count) {
        at_.Skip(SinkRecordLayout::WithEventsLead);
        RunError status = RunError::None;
        for (std::uint32_t i = 1; i <= count; ++i) {
            const RunError yielded = visitor_.SlotReached(i, count);
            if (status == RunError::None) status = yielded;
            const std::uint32_t address = at_.ReadDWord();
            if (!at_.Ok()) return lister.OutsideFile;
            if (address == 0) continue;
            const SinkHandler handler{lister,
                                      entry.Name,
                                      i,
                                      count,
                                      {},
                                      false,
                                      false,
                                      address,
                                      OffsetOf(address).value_or(kOffsetNowhere),
                                      KindOfSinkStub(address)};
            const RunError after = visitor_.HandlerFound(handler, RunError::None);
            if (status == RunError::None) status = after;
        }
        return status;
    }

    const SinkWalkPlace& place_;
    FormState& state_;
    EventSinkVisitor& visitor_;
    Cursor at_;
    std::uint64_t slotsRead_ = 0;
};

}  // namespace

RunError WalkEventSinks(const SinkWalkPlace& place, FormState& state, EventSinkVisitor& visitor) {
    return SinkWalk(place, state, visitor).Run();
}

}  // namespace redere6
