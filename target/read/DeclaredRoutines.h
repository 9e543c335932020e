#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "target/model/EntryAllowance.h"
#include "target/model/Offsets.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

struct DeclaredRoutine {
    std::string Library;
    std::string Routine;
};

// The routine a constant-pool entry names when it is a Declare stub (A1 imm32, 0B C0, 74 02,
// FF E0, 68 imm32), read from the stub's routine record; nothing otherwise.
std::optional<DeclaredRoutine> DeclareStubAt(const TargetView& file, std::uint32_t imageBase, ImageAddress address);

// Whose constant pool is scanned, each by its own constant count: a form kind's Declare stubs may lie
// past its method + event count, and a pool those counts overrun is followed by another object's. The
// IDE accepts a Declare of a form kind or a class only as Private; a standard module's Declare stays
// without a prefix.
enum class DeclareOwner { FormKind, Module, ClassModule };

// What the owner's ObjectInfo says of its pool.
struct DeclarePoolHead {
    std::uint32_t Methods = 0;
    std::uint32_t Entries = 0;
    ImageAddress Pool;
    // Where the reads stopped: an error of the head or of the scan is shown there.
    FileOffset Stop;
};

// One Declare found in the pool.
struct DeclareRecord {
    DeclaredRoutine Routine;
    FileOffset OwnerInfo;  // the ObjectInfo of the object that declares it
};

struct DeclareScan {
    std::vector<DeclareRecord> Declares;
    // False when a module has no constants: nothing was scanned.
    bool Scanned = false;
    // The pools claimed more entries than the run's allowance left.
    bool Cut = false;
};

// Reads the pool's counts and address from the ObjectInfo; InternalFileError when it lies outside
// the file.
[[nodiscard]] RunError ReadDeclarePoolHead(const TargetView& file, FileOffset objectInfo, DeclareOwner owner,
                                           DeclarePoolHead& head);

// Scans the pool's first entries for Declare stubs, in pool order: TooManyProcedures for more
// methods than an object holds, InternalFileError when the entries lie outside the file.
[[nodiscard]] RunError ScanDeclarePool(const TargetView& file, std::uint32_t imageBase, EntryAllowance& poolEntries,
                                       FileOffset objectInfo, DeclareOwner owner, const DeclarePoolHead& head,
                                       DeclareScan& scan);

}  // namespace redere6
