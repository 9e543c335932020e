// Views, slices and cursors over the target's bytes, and the numbered errors a step finishes with.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "target/model/Cursor.h"
#include "target/model/ErrorMessages.h"
#include "target/model/TargetView.h"

using namespace redere6;

namespace {

const std::vector<std::uint8_t> kFile{'A', 'B', 0, 'C', 'D', 'E', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(TargetView, SlicesKeepFileOffsetsAndStopAtTheirParent) {
    const TargetView file(kFile);
    const TargetView block = file.Slice(FileOffset(3), 4);
    EXPECT_EQ(block.Begin(), FileOffset(3));
    EXPECT_EQ(block.End(), FileOffset(7));
    EXPECT_TRUE(block.Holds(FileOffset(3), 4));
    EXPECT_FALSE(block.Holds(FileOffset(2), 1));
    EXPECT_FALSE(block.Holds(FileOffset(6), 2));
    // A slice asked for past its parent's end is cut there; one that starts outside is empty.
    EXPECT_EQ(block.Slice(FileOffset(5), 100).End(), FileOffset(7));
    EXPECT_TRUE(block.Slice(FileOffset(8), 1).Empty());
    EXPECT_TRUE(block.Slice(FileOffset(1), 1).Empty());
    EXPECT_TRUE(file.Slice(FileOffset(~std::uint64_t{0} - 1), 4).Empty());
}

TEST(TargetView, ImageAddressesMapToFileOffsetsOnlyInsideTheFile) {
    const TargetView file(kFile);
    EXPECT_EQ(OffsetOfAddress(ImageAddress(0x400005), 0x400000, file), FileOffset(5));
    EXPECT_EQ(OffsetOfAddress(ImageAddress(0x3FFFFF), 0x400000, file), std::nullopt);
    EXPECT_EQ(OffsetOfAddress(ImageAddress(0x400010), 0x400000, file), std::nullopt);
}

TEST(Cursor, AReadPastItsSliceFailsWithTheStepsCode) {
    const TargetView file(kFile);
    Cursor inside(file.Slice(FileOffset(7), 4), FileOffset(7));
    EXPECT_EQ(inside.ReadDWord(), 0x04030201u);
    EXPECT_EQ(inside.Finish(RunError::InternalFileError), RunError::None);

    Cursor past(file.Slice(FileOffset(7), 4), FileOffset(9));
    EXPECT_EQ(past.ReadDWord(), 0x0403u);  // the two bytes beyond the slice read as 0
    EXPECT_TRUE(past.Failed());
    EXPECT_EQ(past.Finish(RunError::InternalFileError), RunError::InternalFileError);

    // Bytes before the slice are outside it too, though the file holds them.
    Cursor before(file.Slice(FileOffset(7), 4), FileOffset(3));
    EXPECT_EQ(before.ReadByte(), 0);
    EXPECT_EQ(before.Finish(RunError::ExportData), RunError::ExportData);
}

TEST(Cursor, TextsEndAtTheirTerminatorOrAtTheViewsEnd) {
    const TargetView file(kFile);
    Cursor names(file, FileOffset(0));
    EXPECT_EQ(names.ReadName(), "AB");
    EXPECT_EQ(names.ReadName(), "CDE");
    EXPECT_EQ(names.Offset(), FileOffset(7));
    EXPECT_EQ(names.Finish(RunError::InternalFileError), RunError::None);

    // In a slice that cuts the text before its terminator, the slice's end ends it and fails the read.
    Cursor cut(file.Slice(FileOffset(3), 2), FileOffset(3));
    EXPECT_EQ(cut.ViewAnsiZ(10), "CD");
    EXPECT_EQ(cut.Finish(RunError::InternalFileError), RunError::InternalFileError);

    // A limit that ends inside the view without a terminator leaves the cursor where it was.
    Cursor limited(file, FileOffset(3));
    EXPECT_EQ(limited.ViewAnsiZ(2), std::nullopt);
    EXPECT_EQ(limited.Offset(), FileOffset(3));
    EXPECT_FALSE(limited.Failed());
}

TEST(RunErrors, EveryNamedErrorHasItsMessage) {
    ASSERT_FALSE(NamedRunErrors().empty());
    for (const NamedRunError& error : NamedRunErrors()) {
        const std::string message = ErrorMessage(error.Error, "");
        // Reason 36 of the DLL stub has no row of its own, as the refusal table says.
        if (error.Error == RunError::DllStub) continue;
        EXPECT_EQ(message.find("Unknown error."), std::string::npos) << error.Name;
    }
    EXPECT_EQ(ErrorMessage(RunError::UserAbort, ""), "User Abort");
}

}  // namespace
