// Exporting pictures: byte-identical files in the run's output folder under names that say where
// they came from, made safe and unique; the Image Pool's list and boxes; what is not exported.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formdata/PictureKinds.h"
#include "formdata/PictureProperties.h"
#include "formdata/RecordFields.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "target/model/RunError.h"
#include "target/model/RunOptions.h"
#include "target/output/PictureExport.h"
#include "tests/PlantedEntries.h"
#include "tests/StoreFailures.h"
#include "tests/UnclaimedDiskFolder.h"
#include "tests/UnclaimedMemoryFolder.h"

namespace {

using namespace redere6;
using Bytes = std::vector<std::uint8_t>;

// A picture of every byte value (CR, LF, NUL and 0x1A among them) behind a few bytes of other data.
struct PictureTarget {
    // Lays the target out as three leading bytes at offsets 0 to 2, then the 260-byte picture
    // (four header bytes plus each byte value 0 to 255 once) from offset 3, then a single trailing
    // 0xDD, for 264 bytes in all.
    PictureTarget() {
        bytes = {0xAA, 0xBB, 0xCC};
        picture = {0, 0, 1, 0};
        for (int i = 0; i < 256; ++i) picture.push_back(static_cast<std::uint8_t>(i));
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        bytes.push_back(0xDD);
    }
    PictureValue Icon() const {
        // The picture starts at offset 3 and is 260 bytes long, so it ends at offset 262, just
        // before the trailing 0xDD; one more byte would still fall inside the target, while two
        // more would not.
        return PictureValue{PictureKind::Icon, FileOffset(3), static_cast<std::uint32_t>(picture.size())};
    }
    TargetView View() const { return TargetView(bytes); }

    Bytes bytes;
    Bytes picture;
};

class PictureExport : public ::testing::Test {
protected:
    PictureExport() {
        ctx.Paths = RunPaths{"/app", "/t/Prog.exe", "Prog.exe", "Prog"};
        // Stored and Refuse act through folder, the in-memory output folder that this call sets up
        // for ctx.
        folder = &testsupport::HoldInMemory(ctx);
    }

    // Each call goes through the fixture's single ctx, so pool lines, boxes, name counters and
    // ErrorStatus build up across calls within one test.
    ExportedPicture Export(const PictureValue& picture, PictureOwner owner) {
        return ExportPicture(ctx, target.View(), picture, owner);
    }
    std::string Stored(const std::string& fileName) const { return folder->File(fileName); }
    std::string PictureBytes() const { return std::string(target.picture.begin(), target.picture.end()); }

    PictureTarget target;
    RunOutputs outputs;
    RunOptions options;
    MemoryFileStore files;
    // ctx takes references to outputs, options and files, which are declared above it and so are
    // built before it.
    OutputContext ctx{outputs, options, files};
    // The run's output folder, /app/Extract/Prog/.
    testsupport::UnclaimedMemoryFolder* folder = nullptr;
};

// The name is form, underscore, owner, then the property and index in brackets, with the extension
// taken from the kind: .ico for Icon, .bmp for Bitmap.
TEST_F(PictureExport, WritesThePictureBytesAsTheyAreUnderItsOwnersNameAndShowsItInThePool) {
    const ExportedPicture first = Export(target.Icon(), {"Form1", "Label1", "MOUSEICON_ID", -1});
    EXPECT_FALSE(first.OutsideFile);
    EXPECT_EQ(first.FileName, "Form1_Label1[MOUSEICON_ID(-1)].ico");
    EXPECT_EQ(Stored(first.FileName), PictureBytes());

    // Offset 0 and size 3 select only the three leading bytes, which shows that the offset and
    // size alone pick which bytes are written.
    PictureValue bitmap{PictureKind::Bitmap, FileOffset(0), 3};
    const ExportedPicture second = Export(bitmap, {"Form1", "Check1", "PICTURE", 3});
    EXPECT_EQ(second.FileName, "Form1_Check1[PICTURE(3)].bmp");
    EXPECT_EQ(Stored(second.FileName), "\xAA\xBB\xCC");

    EXPECT_EQ(outputs.ImageNames.Lines(), (std::vector<std::string>{first.FileName, second.FileName}));
    EXPECT_EQ(outputs.ImagePoolMaximum, 1);
    // The three boxes end up holding the last exported picture's form, owner and property, not the
    // first one's.
    EXPECT_EQ(outputs.FormNameBox, "Form1");
    EXPECT_EQ(outputs.OwnerNameBox, "Check1");
    EXPECT_EQ(outputs.ImagePropertyBox, "PICTURE(3)");
}

// Uniqueness ignores case, so "label1" clashes with "Label1" and takes _2, and the third identical
// name takes _3; the suffix goes after the owner, before the bracket.
TEST_F(PictureExport, TheSameOwnerPropertyAndIndexTwiceGetsTwoFiles) {
    const std::string a = Export(target.Icon(), {"Form1", "Label1", "DRAGICON", -1}).FileName;
    const std::string b = Export(target.Icon(), {"Form1", "label1", "DRAGICON", -1}).FileName;
    const std::string c = Export(target.Icon(), {"Form1", "Label1", "DRAGICON", -1}).FileName;
    EXPECT_EQ(a, "Form1_Label1[DRAGICON(-1)].ico");
    EXPECT_EQ(b, "Form1_label1_2[DRAGICON(-1)].ico") << "names differing only in case collide on Windows";
    EXPECT_EQ(c, "Form1_Label1_3[DRAGICON(-1)].ico");
    EXPECT_EQ(outputs.ImageNames.Count(), 3u);
}

TEST_F(PictureExport, NamesFromTheTargetStayInsideTheOutputFolder) {
    struct Case {
        std::string_view Form;
        std::string_view Owner;
        const char* FileName;
    };
    const std::string longName(100, 'x');
    // Each character that is unsafe in a file name becomes an underscore, and an empty name
    // becomes one underscore: "..\\..\\x" gives six underscores then x; "" and ".." give "_" + "_"
    // + "__"; "CON" stays as it is because the bracket part follows it.
    const Case cases[] = {
        {"..\\..\\x", "Label1", "______x_Label1[ICON(-1)].ico"},
        {"Form1", "a/b", "Form1_a_b[ICON(-1)].ico"},
        {"CON", "", "CON__[ICON(-1)].ico"},
        {"", "..", "____[ICON(-1)].ico"},
        {std::string_view("F\r\n\0x", 5), "L", "F___x_L[ICON(-1)].ico"},
    };
    for (const Case& c : cases) {
        const std::string name = Export(target.Icon(), {c.Form, c.Owner, "ICON", -1}).FileName;
        EXPECT_EQ(name, c.FileName) << c.Form << " " << c.Owner;
        EXPECT_EQ(Stored(name), PictureBytes()) << name;
    }
    // Each name part is cut to 64 characters before the two are joined, so two 100-character names
    // give 64 + 1 + 64 characters ahead of the bracket.
    const std::string cut = Export(target.Icon(), {longName, longName, "ICON", -1}).FileName;
    EXPECT_EQ(cut, std::string(64, 'x') + "_" + std::string(64, 'x') + "[ICON(-1)].ico");
    // Whatever the cases produced, no stored file name may contain a slash.
    for (const auto& [name, bytes] : folder->Files()) EXPECT_EQ(name.find('/'), std::string::npos) << name;
}

// The default icon is flagged by the fourth field, and the empty bitmap has size zero.
TEST_F(PictureExport, NothingIsWrittenForAPictureThatIsNotThereOrWhileTheRunEnds) {
    PictureValue unknown = target.Icon();
    unknown.Kind = PictureKind::Unknown;
    PictureValue defaultIcon{PictureKind::Icon, FileOffset(3), 0, true};
    PictureValue empty{PictureKind::Bitmap, FileOffset(3), 0};
    for (const PictureValue& picture : {unknown, defaultIcon, empty}) {
        const ExportedPicture exported = Export(picture, {"Form1", "Form1", "ICON", -1});
        EXPECT_EQ(exported.FileName, "");
        EXPECT_FALSE(exported.OutsideFile);
    }
    // A UserAbort status stops even a valid picture, so the folder stays empty and the form box
    // keeps "(NONE)".
    ctx.ErrorStatus = ErrorNumber(RunError::UserAbort);
    EXPECT_EQ(Export(target.Icon(), {"Form1", "Form1", "ICON", -1}).FileName, "");
    EXPECT_TRUE(folder->Files().empty());
    EXPECT_TRUE(outputs.ImageNames.Empty());
    EXPECT_EQ(outputs.FormNameBox, "(NONE)");
}

// A picture past the file's end is the target's fault, for its reader to report; a file the store
// could not write is the disk's: the run's status becomes the file error, never the reader's.
TEST_F(PictureExport, AFileThatCannotBeWrittenIsTheFileErrorAndNotListed) {
    // Size 262 from offset 3 needs bytes up to offset 264, one past the last byte at 263, so
    // OutsideFile is set and ErrorStatus stays 0.
    PictureValue pastTheEnd = target.Icon();
    pastTheEnd.Size += 2;
    EXPECT_TRUE(Export(pastTheEnd, {"Form1", "Image2", "PICTURE", -1}).OutsideFile);
    EXPECT_EQ(ctx.ErrorStatus, 0);

    // Refusing this one name makes its write fail with EACCES; the failure is then read back with
    // the full output path.
    folder->Refuse("Form1_Image1[PICTURE(-1)].ico");
    const ExportedPicture exported = Export(target.Icon(), {"Form1", "Image1", "PICTURE", -1});
    EXPECT_FALSE(exported.OutsideFile);
    EXPECT_EQ(exported.FileName, "");
    EXPECT_TRUE(outputs.ImageNames.Empty());
    EXPECT_EQ(ctx.ErrorStatus, ErrorNumber(RunError::FileError));
    EXPECT_EQ(files.TakeFailure(),
              SystemFailure("write", ctx.Paths.OutputFolder() + "Form1_Image1[PICTURE(-1)].ico", EACCES));
}

TEST_F(PictureExport, AControlArrayMembersPicturesCarryItsIndexAndTheFormsNone) {
    // Setting Index to 3 makes the label a control-array member, so its index takes the place of
    // -1 in the bracket.
    PropertyRecord label(LabelRecordFields());
    label.SetNumber("Index", 3);
    PropertyRecord form(FormRecordFields());
    const DataFormatBlock dataFormat;
    const FontBlock font;
    const StreamPlace control{false, FormKind::Form, ControlKind::Label, label, "Label1", 2,
                              {},    false,          dataFormat,         font};
    const StreamPlace formLevel{true, FormKind::Form, ControlKind::Label, form, "Form1", 1,
                                {},   false,          dataFormat,         font};

    // On a Label, property 35 gives the MOUSEICON_ID name, while on a Form (the last call) it
    // gives ICON, as the expected names show.
    const PictureProperty& mouseIcon = *FindPictureProperty(ControlKind::Label, 35);
    EXPECT_EQ(Export(target.Icon(), OwnerOf(control, "Form1", mouseIcon)).FileName,
              "Form1_Label1[MOUSEICON_ID(3)].ico");
    // Index -1 marks a label that is not in an array, and the name then carries (-1).
    label.SetNumber("Index", -1);
    EXPECT_EQ(Export(target.Icon(), OwnerOf(control, "Form1", mouseIcon)).FileName,
              "Form1_Label1[MOUSEICON_ID(-1)].ico");
    // The form-level place ignores the label's index, so the form's own picture always carries
    // (-1).
    EXPECT_EQ(Export(target.Icon(), OwnerOf(formLevel, "Form1", *FindPictureProperty(FormKind::Form, 35))).FileName,
              "Form1_Form1[ICON(-1)].ico");
}

TEST(PictureExportOnDisk, APlantedLinkAtThePicturesPlaceIsReplacedNotWrittenThrough) {
    testplant::TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    RunOutputs outputs;
    RunOptions options;
    DiskFileStore files;
    OutputContext ctx{outputs, options, files};
    ctx.Paths = RunPaths{temp.Path(), temp.Path() + "/Prog.exe", "Prog.exe", "Prog"};
    // The Extract/Prog folders must exist on disk before the folder hold is opened over the output
    // path.
    ASSERT_TRUE(files.MakeFolders(temp.Path(), "Extract/Prog"));
    ctx.OutputFolderHold = std::make_unique<testsupport::UnclaimedDiskFolder>(ctx.Paths.OutputFolder());
    testplant::WriteFile(temp.Path() + "/victim", "keep");
    const std::string place = ctx.Paths.OutputFolder() + "Form1_Form1[ICON(-1)].ico";
    // A symbolic link is planted at the exact name the export will choose, pointing at a file
    // outside the output folder.
    std::filesystem::create_symlink(temp.Path() + "/victim", place);

    const PictureTarget target;
    const ExportedPicture exported = ExportPicture(ctx, target.View(), target.Icon(), {"Form1", "Form1", "ICON", -1});
    ASSERT_EQ(exported.FileName, "Form1_Form1[ICON(-1)].ico");
    // The export replaces the link with a regular file holding the picture, and the victim keeps
    // "keep".
    EXPECT_FALSE(std::filesystem::is_symlink(place));
    EXPECT_EQ(testplant::ReadFile(place), std::string(target.picture.begin(), target.picture.end()));
    EXPECT_EQ(testplant::ReadFile(temp.Path() + "/victim"), "keep");
    // No picture file anywhere but the output folder.
    std::size_t written = 0;
    // Walking the whole temporary tree shows that exactly one .ico file exists and that its folder
    // is the output folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
        if (entry.is_regular_file() && entry.path().extension() == ".ico") {
            EXPECT_EQ(entry.path().parent_path().string() + "/", ctx.Paths.OutputFolder());
            ++written;
        }
    EXPECT_EQ(written, 1u);
}

}  // namespace
