#pragma once

// Targets crafted to make a reader work, keep or write far more than the file's size justifies:
// tables that share their entries, pointers that all lead to one long name, procedures whose
// claimed ranges overlap. Each is the sample project with one such structure planted in it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TargetBuilder.h"

namespace testsupport {

// The import directory is a block of `dwords` dwords that all hold the block's own address: it
// reads as dwords / 5 descriptors that each walk the whole block as their lookup table.
BuiltTarget SelfPointingImportBlock(std::size_t dwords);

// A library before the run-time library whose lookup table is a section of `count` entries that
// all point at one name of `nameLength` characters: about 4 bytes of file per entry.
BuiltTarget ImportsNamingOneName(std::size_t count, std::size_t nameLength);

// An export directory whose name table is a section of `count` pointers that all lead to one name
// of `nameLength` characters (its ordinal table overlaps it): about 4 bytes of file per name.
BuiltTarget ExportsNamingOneName(std::size_t count, std::size_t nameLength);

// A module whose first procedure holds `fillerStatements` statements of P-code (5 bytes each),
// followed by `claims` procedures whose descriptors each claim `claimedLength` bytes: their ranges
// overlap the first procedure and one another.
BuiltTarget OverlappingProcedures(std::size_t fillerStatements, std::size_t claims, std::uint16_t claimedLength);

// The sample project with one more module of `methods` procedures (EndProc each) whose constant
// pool holds `poolEntries` entries that all lead to one Declare stub, then `copies` more object
// descriptors, each a copy of the module's: they all share its ObjectInfo, so that its method
// table and pool are read once per copy. A copy costs 48 bytes of file. As a class, the copies
// share its method name table too.
BuiltTarget ObjectsSharingOneObjectInfo(std::size_t copies, std::size_t methods, std::size_t poolEntries,
                                        std::uint32_t typeFlags = objecttype::Module);

// An external table of `count` Declare entries that all lead to one routine record, whose library
// name is a run of `nameLength` letters in the last section, ended by a zero; or, when `ended` is
// false, a run of letters at least that long that fills the section up to the end of the file. An
// entry costs 8 bytes of file.
BuiltTarget DeclaresNamingOneLongName(std::size_t count, std::size_t nameLength, bool ended);

// The sample project whose main form holds `count` external controls of `className` (named
// ext1, ext2 ...), each with `data` as its control data: every one of them asks the Library
// folder's program for its properties. A control costs about 30 bytes of file.
BuiltTarget ManyExternalControls(std::size_t count, const std::string& className,
                                 const std::vector<std::uint8_t>& data);
// A module whose procedures hold `literals` LitStr instructions (3 bytes each, `perProcedure` to a
// procedure, at most 20,000) that all name one string of `length` characters through one
// constant-pool entry: each instruction shows the whole string in every output that shows P-code.
BuiltTarget LiteralsNamingOneLongString(std::size_t literals, std::size_t length, std::size_t perProcedure = 20000);

}  // namespace testsupport
