#include "target/read/ExternalTable.h"

#include <algorithm>

#include "target/model/ReadChecks.h"

namespace redere6 {

namespace {
constexpr int kExternalsCode = 282;
constexpr std::uint32_t kEntrySize = 8;
}  // namespace

void ReadExternalTable(RunContext& ctx) {
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    ProjectModel& m = ctx.Model;
    const std::uint64_t projectInfo = static_cast<std::uint64_t>(m.Header.ProjectInfoAddress) - 1;
    r.Seek(projectInfo + 568);
    const std::uint32_t count = r.ReadDWord();
    r.Seek(projectInfo + 564);
    const std::uint64_t table = FileOffsetOf(ctx, r.ReadDWord());
    if (FailedOnOverrun(ctx, kExternalsCode)) return;
    m.ExternalRecords.clear();
    m.Map.ExternalCount = 0;
    if (count == 0) return;
    if (count > static_cast<std::uint32_t>(kMaxExternalCount) || !r.Holds(table, static_cast<std::uint64_t>(kEntrySize) * count)) {
        ctx.ErrorStatus = kExternalsCode;
        return;
    }
    m.Map.ExternalCount = static_cast<std::uint16_t>(count);
    m.ExternalRecords.assign(count, ExternalRecord{});
    for (std::uint32_t i = 0; i < count && ctx.ErrorStatus == 0; ++i) {
        const std::uint64_t entry = table + static_cast<std::uint64_t>(kEntrySize) * i;
        r.Seek(entry);
        const std::uint32_t kind = r.ReadDWord();
        const std::uint32_t address = r.ReadDWord();
        ExternalRecord& record = m.ExternalRecords[i];
        if (kind == 7 || kind == 6) {
            record.Kind = kind;
            record.Offset = address - m.ImageBase;
        }
        if (kind == 7) {
            r.Seek(FileOffsetOf(ctx, address));
            const std::uint32_t libraryAddress = r.ReadDWord();
            const std::uint32_t routineAddress = r.ReadDWord();
            r.Seek(FileOffsetOf(ctx, libraryAddress));
            std::string text = r.ReadName();
            if (routineAddress != 0) {
                r.Seek(FileOffsetOf(ctx, routineAddress));
                text += ":" + r.ReadName();
            }
            if (FailedOnOverrun(ctx, kExternalsCode)) return;
            ctx.Out.ExternalsPool.Add("Declare " + text);
            ctx.Out.ExternalsPool.SelectLast();
        } else if (kind == 6) {
            r.Seek(FileOffsetOf(ctx, address));
            r.ReadDWord();
        }
        if (FailedOnOverrun(ctx, kExternalsCode)) return;
        ctx.Yield();
    }
}

void SortExternalRecords(RunContext& ctx) {
    auto& records = ctx.Model.ExternalRecords;
    std::stable_sort(records.begin(), records.end(),
                     [](const ExternalRecord& a, const ExternalRecord& b) { return a.Offset < b.Offset; });
}

}  // namespace redere6
