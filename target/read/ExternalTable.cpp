/*
 * Reads the project's external table into model.ExternalRecords and hands each declared routine's
 * "library" or "library:routine" text to the visitor as its entry is read. ReadExternalTable finds
 * the table through the ProjectInfo, checks that every entry fits in the file, then walks the
 * entries in order. SortExternalRecords afterwards orders the records by offset. A read that fails
 * ends the run with ImportData.
 */
#include "target/read/ExternalTable.h"

#include <algorithm>

#include "target/model/Cursor.h"
#include "target/model/ImagePlaces.h"
#include "target/model/Layouts.h"
#include "target/read/ReadStep.h"

namespace redere6 {

namespace {

// Every failed read of the table or of the data it points at is reported as this one error.
constexpr RunError kExternalsError = RunError::ImportData;

// A declared routine's text, "library" or "library:routine", from the data at `data`.
RunError ReadDeclaredRoutine(const TargetView& file, const ProjectModel& model, FileOffset data, std::string& text) {
    Cursor c(file, data, DeclaredRoutineLayout::Size);
    const std::uint32_t libraryAddress = c.ReadDWord();
    const std::uint32_t routineAddress = c.ReadDWord();
    if (RunError error; !Finished(c, kExternalsError, error)) return error;
    Cursor name(file, FileOffsetOfAddress(libraryAddress, model.ImageBase));
    text = name.ReadName();
    // A routine address of 0 leaves the library name alone, e.g. "user32" rather than
    // "user32:MessageBoxA".
    if (routineAddress != 0) {
        name.Seek(FileOffsetOfAddress(routineAddress, model.ImageBase));
        text += ":" + name.ReadName();
    }
    // One check covers both names: a failure reading either one returns ImportData and leaves text
    // partly built.
    return name.Finish(kExternalsError);
}

}  // namespace

RunError ReadExternalTable(const TargetView& file, ProjectModel& model, ParseVisitor& visitor) {
    const FileOffset projectInfo(static_cast<std::uint64_t>(model.Header.ProjectInfoAddress) - 1);
    Cursor info(file, projectInfo, ProjectInfoLayout::Size);
    info.Seek(projectInfo + ProjectInfoLayout::ExternalCount);
    const std::uint32_t count = info.ReadDWord();
    info.Seek(projectInfo + ProjectInfoLayout::ExternalTable);
    const FileOffset table = FileOffsetOfAddress(info.ReadDWord(), model.ImageBase);
    if (RunError error; !Finished(info, kExternalsError, error)) return error;
    model.ExternalRecords.clear();
    model.Map.ExternalCount = 0;
    // The records and the count are cleared first, so a table with no entries leaves none behind.
    if (count == 0) return RunError::None;
    const std::uint64_t length = ExternalEntryLayout::Size * count;
    // The cap keeps the count within the 16-bit ExternalCount set below; a count of 40000, or a
    // table running past the file's end, ends the read.
    if (count > static_cast<std::uint32_t>(kMaxExternalCount) || !file.Holds(table, length)) return kExternalsError;
    model.Map.ExternalCount = static_cast<std::uint16_t>(count);
    model.ExternalRecords.assign(count, ExternalRecord{});
    // The table lies in the file: its reads stay inside it.
    Cursor entries(file, table, length);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t kind = entries.ReadDWord();
        const std::uint32_t address = entries.ReadDWord();
        ExternalRecord& record = model.ExternalRecords[i];
        // Entries of any other kind keep a default record, and their data is still located below.
        if (kind == ExternalEntryLayout::DeclaredRoutine || kind == ExternalEntryLayout::OtherExternal) {
            record.Kind = kind;
            record.Offset = address - model.ImageBase;
        }
        const FileOffset data = FileOffsetOfAddress(address, model.ImageBase);
        if (kind == ExternalEntryLayout::DeclaredRoutine) {
            std::string text;
            if (const RunError error = ReadDeclaredRoutine(file, model, data, text); error != RunError::None)
                return error;
            visitor.DeclaredRoutine(text);
        } else if (kind == ExternalEntryLayout::OtherExternal) {
            // For other externals, the only check is that a double word at the data can be read.
            Cursor c(file, data);
            c.ReadDWord();
            if (RunError error; !Finished(c, kExternalsError, error)) return error;
        }
        // The visitor may end the walk after any entry by returning an error, which is passed on.
        if (const RunError error = visitor.ExternalEntryRead(); error != RunError::None) return error;
    }
    return RunError::None;
}

RunError SortExternalRecords(ProjectModel& model) {
    auto& records = model.ExternalRecords;
    std::stable_sort(records.begin(), records.end(),
                     [](const ExternalRecord& a, const ExternalRecord& b) { return a.Offset < b.Offset; });
    return RunError::None;
}

}  // namespace redere6
