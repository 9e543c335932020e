#include "target/read/DeclaredRoutines.h"

#include "target/model/ReadChecks.h"
#include "target/output/Report.h"

namespace redere6 {

namespace {

struct PoolScan {
    std::uint32_t Pool = 0;
    std::uint32_t Entries = 0;
};

// Reads the constant pool's entries and appends one Declare line per stub among them; false when
// the entries lie outside the file.
template <typename Emit>
bool ScanPool(RunContext& ctx, const PoolScan& scan, Emit emit) {
    // With nothing to scan the pool's address is never used.
    if (scan.Entries == 0) return true;
    TargetReader& r = ctx.Reader;
    const std::uint64_t pool = FileOffsetOf(ctx, scan.Pool);
    if (!r.Holds(pool, 4ull * scan.Entries)) {
        ctx.ErrorStatus = kInternalFileError;
        return false;
    }
    const std::uint32_t scanned = ctx.PoolEntries.Take(r.FileLength(), scan.Entries);
    std::uint32_t found = 0;
    for (std::uint32_t j = 0; j < scanned; ++j) {
        r.Seek(pool + 4ull * j);
        const auto routine = DeclareStubAt(ctx, r.ReadDWord());
        if (!routine) continue;
        emit(ctx.Catalogue->LookupApiDeclare(routine->Library, routine->Routine));
        if (++found == scan.Entries) break;
    }
    if (scanned < scan.Entries)
        AddObjectDetails(ctx, {"Declares not recovered: constant pools claim more entries than the target holds"});
    return true;
}

}  // namespace

std::optional<DeclaredRoutine> DeclareStubAt(RunContext& ctx, std::uint32_t address) {
    if (!InsideImage(ctx, address)) return std::nullopt;
    TargetReader& r = ctx.Reader;
    PositionGuard guard(r);
    const bool overranBefore = r.Overran();
    const std::uint64_t stub = FileOffsetOf(ctx, address);
    std::optional<DeclaredRoutine> routine;
    static constexpr std::pair<int, std::uint8_t> kTested[] = {{0, 0xA1}, {5, 0x0B}, {7, 0x74}, {9, 0xFF}, {11, 0x68}};
    bool matches = r.Holds(stub, 16);
    for (const auto& [at, byte] : kTested) {
        if (!matches) break;
        r.Seek(stub + static_cast<std::uint64_t>(at));
        matches = r.ReadByte() == byte;
    }
    if (matches) {
        r.Seek(stub + 12);
        r.Seek(FileOffsetOf(ctx, r.ReadDWord()));
        const std::uint32_t libraryAddress = r.ReadDWord();
        const std::uint32_t routineAddress = r.ReadDWord();
        r.Seek(FileOffsetOf(ctx, libraryAddress));
        DeclaredRoutine found{r.ReadName(), "(unknown)"};
        if (routineAddress != 0) {
            r.Seek(FileOffsetOf(ctx, routineAddress));
            found.Routine = r.ReadName();
        }
        // A stub whose record lies outside the file names no routine.
        if (!r.Overran()) routine = found;
    }
    if (!overranBefore) r.ClearOverrun();
    return routine;
}

void RecoverDeclares(RunContext& ctx, std::uint32_t objectInfoOffset) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    r.Seek(static_cast<std::uint64_t>(objectInfoOffset) + 96);
    const std::uint16_t events = r.ReadWord();
    r.Seek(static_cast<std::uint64_t>(objectInfoOffset) + 32);
    const std::uint16_t methods = r.ReadWord();
    r.Seek(static_cast<std::uint64_t>(objectInfoOffset) + 52);
    const std::uint32_t pool = r.ReadDWord();
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    if (methods > kMaxMethods) {
        ctx.ErrorStatus = 283;
        return;
    }
    OutputList& source = ctx.Out.CurrentSourceList().Lines;
    const bool scanned =
        ScanPool(ctx, {pool, static_cast<std::uint32_t>(methods) + events}, [&](const std::string& statement) {
            source.Add("Private " + statement);
            AddObjectDetails(ctx, {" ", "Private " + statement});
        });
    if (scanned) source.Add(" ");
}

void RecoverModuleDeclares(RunContext& ctx, std::uint32_t objectInfoOffset) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    r.Seek(static_cast<std::uint64_t>(objectInfoOffset) + 40);
    const std::uint16_t constants = r.ReadWord();
    r.Seek(static_cast<std::uint64_t>(objectInfoOffset) + 32);
    const std::uint32_t methods = r.ReadDWord();
    r.Seek(static_cast<std::uint64_t>(objectInfoOffset) + 52);
    const std::uint32_t pool = r.ReadDWord();
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    if (methods > static_cast<std::uint32_t>(kMaxMethods)) {
        ctx.ErrorStatus = 283;
        return;
    }
    if (constants < 1) return;
    OutputList& source = ctx.Out.CurrentSourceList().Lines;
    const bool scanned = ScanPool(ctx, {pool, constants}, [&](const std::string& statement) {
        source.Add(statement);
        AddObjectDetails(ctx, {" ", statement, " "});
    });
    if (scanned) source.Add(" ");
}

}  // namespace redere6
