// Whole runs over the form fixtures of the target builder: the pictures of every form kind come
// out byte for byte, hostile form data ends each run with its own numbered error, and names from
// the target never lead a file out of the output folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/support/FormFixtures.h"
#include "tests/support/PictureFiles.h"

using namespace testsupport;

namespace {

std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Every file the run wrote lies below its output folder, by a path without a step upwards.
void ExpectAllInsideTheFolder(const testrun::ExtractionResult& run) {
    ASSERT_FALSE(run.Folder.empty());
    for (const std::string& path : run.Written) {
        EXPECT_TRUE(path.starts_with(run.Folder)) << path << " outside " << run.Folder;
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
        EXPECT_EQ(path.find('\\'), std::string::npos) << path;
        EXPECT_EQ(path.find('/', run.Folder.size()), std::string::npos) << path << " below a folder of its own";
    }
}

TEST(FormFixturesRun, EveryExportedPictureIsTheBuildersFileByteForByte) {
    const auto run = testrun::Extract(FormKindsTargetSpec(), "FormKinds.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const struct {
        const char* file;
        std::vector<uint8_t> bytes;
    } kExports[] = {
        {"frmEvery_frmEvery[PICTURE(-1)].bmp", TinyBitmap()},
        {"frmEvery_frmEvery[ICON(-1)].ico", TinyIcon()},
        {"frmEvery_frmEvery[MOUSEICON(-1)].cur", TinyCursor()},
        {"frmEvery_frmEvery[PALETTE(-1)].gif", TinyGif()},
        {"frmEvery_lblEvery[DRAGICON(2)].ico", TinyIcon()},
        {"frmEvery_lblEvery[MOUSEICON_ID(2)].cur", TinyCursor()},
        {"mdiEvery_mdiEvery[PICTURE(-1)].gif", TinyGif()},
        {"mdiEvery_mdiEvery[MOUSEICON(-1)].ico", TinyIcon()},
        {"mdiEvery_mdiEvery[PALETTE(-1)].bmp", TinyBitmap()},
        {"ucEvery_ucEvery[PICTURE(-1)].jpg", TinyJpeg()},
        {"ucEvery_ucEvery[MASKPICTURE(-1)].wmf", TinyMetafile()},
        {"ppgEvery_ppgEvery[PICTURE(-1)].emf", TinyEnhancedMetafile()},
        {"ppgEvery_ppgEvery[MOUSEICON(-1)].cur", TinyCursor()},
        {"ppgEvery_ppgEvery[PALETTE(-1)].gif", TinyGif()},
        {"docEvery_docEvery[ICON(-1)].cur", TinyCursor()},
        {"docEvery_docEvery[MOUSEICON(-1)].ico", TinyIcon()},
        {"docEvery_docEvery[PALETTE(-1)].bmp", TinyBitmap()},
    };
    std::size_t pictures = 0;
    for (const auto& [name, bytes] : run.Files)
        if (name.find('[') != std::string::npos) ++pictures;
    for (const auto& expected : kExports) {
        const auto file = run.Files.find(expected.file);
        ASSERT_NE(file, run.Files.end()) << expected.file;
        EXPECT_TRUE(file->second == Bytes(expected.bytes)) << expected.file;
    }
    // The Exif picture, the MDIForm's default icon and the pictures a property does not take
    // (a bitmap MouseIcon, a JPEG Palette) are not exported.
    EXPECT_EQ(pictures, std::size(kExports));
    ExpectAllInsideTheFolder(run);
}

// The Verbose listing shows each form object's name line with its kind, as the plain display does.
TEST(FormFixturesRun, VerboseKeepsTheFormKindOnTheNameLine) {
    const auto nameLines = [](bool verbose) {
        const auto run = testrun::Extract(
            BuildTarget(FormKindsTargetSpec()).bytes, "FormKinds.exe",
            [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.Verbose = verbose; });
        EXPECT_EQ(run.Status, 0) << run.Window.Error.Text;
        std::vector<std::string> names;
        for (const std::string& line : run.Window.ObjectDetails.Lines())
            if (line.starts_with("Name: ") && line.ends_with(")")) names.push_back(line);
        return names;
    };
    const std::vector<std::string> kinds{"Name: frmEvery (SDI)", "Name: mdiEvery (MDI)", "Name: ucEvery (UC)",
                                         "Name: ppgEvery (PP)",  "Name: docEvery (DOB)", "Name: modMain (BAS)"};
    EXPECT_EQ(nameLines(false), kinds);
    EXPECT_EQ(nameLines(true), kinds);
}

TEST(FormFixturesRun, HostileFormDataEndsTheRunWithItsNumberedError) {
    for (const HostileFormFixture& fixture : HostileFormFixtures()) {
        SCOPED_TRACE(fixture.name);
        const auto run = testrun::Extract(fixture.target, "Hostile.exe");
        EXPECT_EQ(run.Status, fixture.expectedError) << run.Window.Error.Text;
        EXPECT_EQ(run.Window.Error.Caption, "Error #" + std::to_string(fixture.expectedError));
        ExpectAllInsideTheFolder(run);
    }
}

// A form with a picture of its own and a Label with a drag icon inside, under the given name.
FormSpec NamedForm(const std::string& name) {
    using namespace prop;
    ControlSpec label{.name = name, .kind = controlkind::Label, .properties = {Text(1, name), Picture(27, TinyIcon())}};
    return {.name = name,
            .kind = formkind::Form,
            .stream = FormStreamSpec{.properties = {Text(1, name), Picture(33, TinyBitmap())}, .controls = {label}}};
}

TEST(FormFixturesRun, FormNamesThatArePathsOrDevicesWriteOnlyInsideTheOutputFolder) {
    TargetSpec spec;
    spec.exeName = "Names";
    spec.projectName = "NamesProject";
    for (const std::string name : {"..\\..\\x", "a/b", "CON"}) {
        spec.objects.push_back({.name = name, .typeFlags = objecttype::Form});
        spec.guiForms.push_back(NamedForm(name));
    }
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}});
    spec.startup = StartupSpec::SubMain("modMain");

    const auto run = testrun::Extract(spec, "Names.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    ExpectAllInsideTheFolder(run);
    // Each form's file, its picture and its Label's drag icon are there, under safe names.
    std::size_t forms = 0, pictures = 0;
    for (const auto& [name, bytes] : run.Files) {
        if (name.ends_with(".frm")) ++forms;
        if (name.ends_with(".bmp") && bytes == Bytes(TinyBitmap())) ++pictures;
        if (name.ends_with(".ico") && bytes == Bytes(TinyIcon())) ++pictures;
    }
    EXPECT_EQ(forms, 3u);
    EXPECT_EQ(pictures, 6u);
}

}  // namespace
