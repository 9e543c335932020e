#pragma once

#include "describers/BlockWriter.h"

namespace redere6 {

// The bodies of the object calls that name what they reach.

// VCallHresult and ThisVCallHresult, of one byte or after FC: the offset into the table and the
// pool index of the interface, lines 2 to 7.
inline constexpr Sentences kVTableCallHead =
    "'Parameter 1 = 2 bytes.\n"
    "'Parameter 2 = 2 bytes.\n"
    "'Parameter 1 is offset into CurrentObject's VTable.\n"
    "'Parameter 2 is index into data pool.\n"
    "'Offset = &h{P1}.\n"
    "'Index = &h{P2}.";

// Lines 2 to 7 of the NewIfNull family: Parameter 1 indexes the data-pool slot that holds the
// address of the object's ObjectInfo.
inline constexpr Sentences kNewIfNullHead =
    "@PoolIndex\n"
    "'Data pool location = &h{pool}.\n"
    "'Address at index = &h{V1}.\n"
    "'Address at index is address of Object.";

// NewIfNullPr (24, FD F7): from line 8 on; names the object whose ObjectInfo the data-pool slot of
// Parameter 1 points to and makes it the CurrentObject.
void DescribeNewIfNullPr(BlockWriter& writer);

// NewIfNullRf and NewIfNullAd (FD F5, F6): line 8 names that object as the one the target makes
// current when it runs, between lines the block's table gives; the CurrentObject stays as it was.
void NameReferencedObject(BlockWriter& writer);

// VCallHresult (0D): from line 8 on; names the call as class, object and method by the interface
// GUID of the data-pool slot of Parameter 2, then forgets the CurrentObject and the interface's
// class and GUID.
void DescribeVCallHresult(BlockWriter& writer);

// VCallHresult after FC (FC 69): from line 8 on; names the call as 0D does and leaves the
// CurrentObject and the interface as they are afterwards.
void DescribeLeadVCallHresult(BlockWriter& writer);

// ThisVCallHresult (10, FC 6A): from line 8 on; shows where the interface GUID lies, names nothing.
void DescribeThisVCallHresult(BlockWriter& writer);

}  // namespace redere6
