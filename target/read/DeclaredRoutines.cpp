/*
 * Recognizes Declare stubs among an object's constant-pool entries and reads the library and
 * routine names that their records point at. ReadDeclarePoolHead takes the pool's entry count,
 * method count and address from an ObjectInfo. ScanDeclarePool is then given that head, checks the
 * counts and passes each pool entry's address to DeclareStubAt. A stub qualifies only when its
 * tested bytes match, its record lies in the file and both names end inside the file; any other
 * entry is skipped rather than reported.
 */
#include "target/read/DeclaredRoutines.h"

#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/LayoutsObjectInfo.h"
#include "target/model/ProjectModel.h"

namespace redere6 {

namespace {

bool IsDeclareStub(const TargetView& file, FileOffset stub) {
    // The whole stub must lie in the file before its bytes are indexed, so the tests below never
    // read past the end.
    if (!file.Holds(stub, DeclareStubLayout::Size)) return false;
    const auto bytes = file.BytesFrom(stub);
    for (const auto& tested : DeclareStubLayout::Tested)
        if (bytes[static_cast<std::size_t>(tested.At)] != tested.Value) return false;
    return true;
}

std::optional<std::string> NameAt(const TargetView& file, std::uint32_t imageBase, std::uint32_t address) {
    const auto at = OffsetOfAddress(ImageAddress(address), imageBase, file);
    if (!at) return std::nullopt;
    // The cursor spans from the name to the file's end, so a name without a terminator fails the
    // read instead of running on.
    Cursor name(file.From(*at), *at);
    std::string text = name.ReadName();
    if (name.Failed()) {
        // A record whose name runs out of the file names no routine.
        name.Forgive();
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<DeclaredRoutine> DeclareStubAt(const TargetView& file, std::uint32_t imageBase, ImageAddress address) {
    const auto stub = OffsetInsideImage(file, imageBase, address);
    if (!stub || !IsDeclareStub(file, *stub)) return std::nullopt;
    // The cursor covers only the stub, so the record address read at RecordAddress cannot come
    // from beyond it.
    Cursor stubCursor(file.Slice(*stub, DeclareStubLayout::Size), *stub + DeclareStubLayout::RecordAddress);
    const auto record = OffsetOfAddress(ImageAddress(stubCursor.ReadDWord()), imageBase, file);
    if (stubCursor.Finish(RunError::InternalFileError) != RunError::None || !record) return std::nullopt;
    Cursor fields(file.Slice(*record, DeclareRecordLayout::Size), *record + DeclareRecordLayout::LibraryAddress);
    const std::uint32_t libraryAddress = fields.ReadDWord();
    fields.Seek(*record + DeclareRecordLayout::RoutineAddress);
    const std::uint32_t routineAddress = fields.ReadDWord();
    if (fields.Failed()) {
        // A stub whose record lies outside the file names no routine.
        fields.Forgive();
        return std::nullopt;
    }
    // A record with a routine address of 0 names only a library, and its routine then stays
    // "(unknown)".
    DeclaredRoutine found{{}, "(unknown)"};
    const auto library = NameAt(file, imageBase, libraryAddress);
    // A library name that cannot be read drops the whole Declare, even when the routine name could
    // be read.
    if (!library) return std::nullopt;
    found.Library = *library;
    if (routineAddress != 0) {
        const auto routine = NameAt(file, imageBase, routineAddress);
        if (!routine) return std::nullopt;
        found.Routine = *routine;
    }
    return found;
}

RunError ReadDeclarePoolHead(const TargetView& file, FileOffset objectInfo, DeclareOwner owner, DeclarePoolHead& head) {
    Cursor info(file, objectInfo, ObjectInfoLayout::Span);
    head = DeclarePoolHead{};
    info.Seek(objectInfo + ObjectInfoLayout::ConstantCount);
    head.Entries = info.ReadWord();
    info.Seek(objectInfo + ObjectInfoLayout::MethodCount);
    // Form kinds keep the method count in a word, modules and classes in a double word.
    head.Methods = owner == DeclareOwner::FormKind ? info.ReadWord() : info.ReadDWord();
    info.Seek(objectInfo + ObjectInfoLayout::ConstantPoolAddress);
    head.Pool = ImageAddress(info.ReadDWord());
    head.Stop = info.Offset();
    return info.Finish(RunError::InternalFileError);
}

RunError ScanDeclarePool(const TargetView& file, std::uint32_t imageBase, EntryAllowance& poolEntries,
                         FileOffset objectInfo, DeclareOwner owner, const DeclarePoolHead& head, DeclareScan& scan) {
    scan = DeclareScan{};
    // The method count is checked here rather than in the head read, so an oversized count gives
    // TooManyProcedures before the pool is touched.
    if (head.Methods > static_cast<std::uint32_t>(kMaxMethods)) return RunError::TooManyProcedures;
    // A module without constants scans nothing; with nothing to scan the pool's address is never used.
    if (owner != DeclareOwner::FormKind && head.Entries == 0) return RunError::None;
    // A form kind with no entries still counts as scanned, with no Declares.
    if (head.Entries == 0) {
        scan.Scanned = true;
        return RunError::None;
    }
    const std::uint64_t length = ConstantPoolLayout::EntrySize * head.Entries;
    const auto pool = OffsetOfAddress(head.Pool, imageBase, file);
    // The whole pool, Entries times EntrySize bytes, must lie in the file before any entry is
    // read.
    if (!pool || !file.Holds(*pool, length)) return RunError::InternalFileError;
    scan.Scanned = true;
    // The allowance decides how many entries are read; when it grants fewer than the head counts,
    // Cut is set below and the rest are never looked at.
    const std::uint32_t scanned = poolEntries.Take(file.Length(), head.Entries);
    Cursor entries(file, *pool, length);
    for (std::uint32_t j = 0; j < scanned; ++j) {
        const auto routine = DeclareStubAt(file, imageBase, ImageAddress(entries.ReadDWord()));
        // An entry that is not a readable Declare stub is skipped, not treated as an error.
        if (!routine) continue;
        scan.Declares.push_back({*routine, objectInfo});
        if (scan.Declares.size() == head.Entries) break;
    }
    scan.Cut = scanned < head.Entries;
    return entries.Finish(RunError::InternalFileError);
}

}  // namespace redere6
