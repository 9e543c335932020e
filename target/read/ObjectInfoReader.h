#pragma once

// The reads of an object's ObjectInfo and of the method and event tables it points at.

#include <cstdint>
#include <optional>
#include <vector>

#include "target/model/EntryAllowance.h"
#include "target/model/Offsets.h"
#include "target/model/ProcedurePassState.h"
#include "target/model/ProjectModel.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// A form-kind object counts its methods in a word, a module or class in a double word.
enum class MethodCountWidth { Word, DWord };

// What an object's ObjectInfo says of its method table.
struct MethodTableHead {
    std::uint32_t Count = 0;
    ImageAddress Table;
    // Where the reads stopped: an error of the head or of the table is shown there.
    FileOffset Stop;
};

struct MethodEntry {
    ImageAddress Address;  // the entry as the table holds it
    // Its descriptor, when the entry names a procedure of the object; else it stands for a Declare.
    std::optional<FileOffset> Descriptor;
};

struct MethodTable {
    // The entries listed, in table order: fewer than the head's count once the run's allowance
    // of entries is spent.
    std::vector<MethodEntry> Entries;
};

struct DataPoolField {
    ImageAddress Pool;
    FileOffset Stop;  // where the read stopped
};

// Reads the address of the object's data pool (its constant pool); InternalFileError when the
// ObjectInfo lies outside the file.
[[nodiscard]] RunError ReadObjectDataPool(const TargetView& file, FileOffset objectInfo, DataPoolField& field);

// Reads the method count and the table's address from the ObjectInfo; InternalFileError when it
// lies outside the file.
[[nodiscard]] RunError ReadMethodTableHead(const TargetView& file, FileOffset objectInfo, MethodCountWidth width,
                                           MethodTableHead& head);

// Reads the method table's entries and gives the owner's record (when there is one) a procedure
// slot per entry listed: TooManyProcedures for more methods than an object holds,
// InternalFileError when the table lies outside the file.
[[nodiscard]] RunError ReadMethodTable(const TargetView& file, std::uint32_t imageBase, EntryAllowance& entries,
                                       FileOffset objectInfo, const MethodTableHead& head, ObjectRecord* owner,
                                       MethodTable& table);

// Finds a class's Class_Initialize, Class_Terminate and Class_GetDataMember procedures from the
// stubs past its event table. Real classes do not always keep them where they are looked for: what
// cannot be read stays 0.
[[nodiscard]] RunError ReadClassEvents(const TargetView& file, std::uint32_t imageBase, FileOffset objectInfo,
                                       ClassEventInfo& events);

}  // namespace redere6
