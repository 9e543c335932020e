// A run that a numbered error of the target stops publishes well-formed files: every source file
// it began with something of its own closes its blocks and procedures and ends with one comment
// that says where and why the output stopped; a file with nothing of its own is not written, no
// file is left empty, and the project file names only files that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/RebuiltStructure.h"
#include "tests/TextLines.h"
#include "tests/support/ByteBuffer.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;
using namespace testsupport;

// These files are checked for closed structure and the stop comment: the form kinds teststructure
// knows, modules and classes; the project, report and script are not source files.
bool IsSourceFile(const std::string& name) {
    return teststructure::IsFormKindFile(name) || name.ends_with(".bas") || name.ends_with(".cls");
}

// The file each object line of a project file names ("Form=a.frm", "Module=A; a.bas").
std::vector<std::string> NamedFiles(const std::string& project) {
    std::vector<std::string> files;
    for (const std::string& line : TextLines(project)) {
        // Designer entries hold only the file after "=", so "Form=a.frm" gives "a.frm".
        for (const char* key : {"Form=", "UserControl=", "PropertyPage=", "UserDocument=", "Designer="})
            if (line.starts_with(key)) files.push_back(line.substr(std::string_view(key).size()));
        // Class and Module entries put a name first, so the file begins two characters past "; ":
        // "Module=A; a.bas" gives "a.bas".
        if (line.starts_with("Class=") || line.starts_with("Module="))
            files.push_back(line.substr(line.find("; ") + 2));
    }
    return files;
}

// frmAbout's controls: a Frame that holds a control of a kind no form has.
std::vector<std::uint8_t> FrameWithAnUnknownControl() {
    ByteBuffer out;
    out.U8(0xFF);
    out.U8(1);
    // Two controls follow, fraBox and ctlOdd, each written the same way but with its own kind and
    // signature byte.
    for (const auto& [kind, name, signature] :
         {std::tuple<std::uint8_t, std::string_view, std::uint8_t>{3, "fraBox", 1}, {12, "ctlOdd", 2}}) {
        // start marks a 4-byte placeholder that PatchU32 later fills with the record's length,
        // counted from start through the 0xFF byte, so the signature byte written after it falls
        // outside that length.
        const std::size_t start = out.Size();
        out.U32(0);
        out.U8(0);
        out.U16(static_cast<std::uint16_t>(name.size()));
        out.AnsiZ(name);
        out.U8(kind);
        out.U8(0xFF);
        out.PatchU32(start, static_cast<std::uint32_t>(out.Size() - start));
        out.U8(signature);
    }
    out.U8(3);
    out.U8(4);
    return out.Take();
}

TEST(StoppedRunFiles, ATargetErrorLeavesOnlyWellFormedFilesThatSayWhereAndWhyTheyStopped) {
    struct Case {
        const char* Name;
        int Status;
        std::function<void(TargetSpec&)> Damage;
        std::vector<std::string> SourceFiles;  // those written
        const char* StoppedIn;
    };
    const Case cases[] = {
        {"the module's methods past the bound, in the second pass",
         283,
         [](TargetSpec& spec) { spec.objects[2].objectInfoMethodCount = 581; },
         {"frmAbout.frm", "frmMain.frm"},
         "modMain.bas"},
        {"an unknown control inside a frame of the second form",
         297,
         [](TargetSpec& spec) { spec.guiForms[1].body = FrameWithAnUnknownControl(); },
         {"frmAbout.frm", "frmMain.frm"},
         "frmAbout.frm"},
    };
    // The same options serve both runs of every case, so the only difference between the two runs
    // is the damage.
    RunOptions every;
    every.ObjectDetailsOption = 3;
    every.CompositeOption = 4;
    every.IDCOption = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh folder per case keeps one case's output from becoming the next case's previous
        // output.
        TempFolder temp;
        ASSERT_FALSE(temp.Path().empty());
        const std::string app = temp.Path() + "/app", target = temp.Path() + "/prog.exe";
        const std::string folder = app + "/Extract/prog";
        const auto write = [&](const TargetSpec& spec) {
            const auto bytes = BuildTarget(spec).bytes;
            WriteFile(target, std::string(bytes.begin(), bytes.end()));
        };
        DiskFileStore files;
        write(MakeSampleTargetSpec());
        // The undamaged sample must run cleanly and write modMain.bas first, so that file's
        // absence after the first case's stop is the stop's doing.
        ASSERT_EQ(RunTargetFile(files, app, target, every).Status, 0);
        ASSERT_TRUE(IsRegularFile(folder + "/modMain.bas"));

        TargetSpec damaged = MakeSampleTargetSpec();
        c.Damage(damaged);
        write(damaged);
        // The damaged target runs into the same app folder, and its status must be the case's
        // error number.
        ASSERT_EQ(RunTargetFile(files, app, target, every).Status, c.Status);

        const FolderFiles written = FilesIn(folder);
        std::vector<std::string> sources;
        for (const auto& [name, bytes] : written) {
            // Every written file, source or not, must hold bytes.
            EXPECT_FALSE(bytes.empty()) << name << " is left empty";
            if (!IsSourceFile(name)) continue;
            sources.push_back(name);
            EXPECT_EQ(teststructure::StructureBreaches(name, bytes), std::vector<std::string>{}) << name;
            const std::vector<std::string> lines = TextLines(bytes);
            // In the first case every source file must end with "' Output stopped in modMain.bas:
            // Error #283 " followed by more text: the file named is where the stop happened, not
            // the file holding the comment.
            const std::string stop =
                "' Output stopped in " + std::string(c.StoppedIn) + ": Error #" + std::to_string(c.Status) + " ";
            ASSERT_FALSE(lines.empty());
            EXPECT_TRUE(lines.back().starts_with(stop)) << name << ": " << lines.back();
            // Exactly one stop comment per file, so none is repeated inside it.
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.starts_with("' Output stopped"); }),
                      1)
                << name;
            EXPECT_EQ(bytes.find(">>BEGIN ERROR DATA<<"), std::string::npos) << name << ": the window's error block";
        }
        EXPECT_EQ(sources, c.SourceFiles);
        ASSERT_TRUE(written.count("prog.vbp"));
        // Sorted so the comparison ignores the order of the project's lines; the sources above are
        // compared in the order FilesIn gives them.
        std::vector<std::string> named = NamedFiles(written.at("prog.vbp"));
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, c.SourceFiles) << "the project names the files that exist, and only those";
        // The report and the script are still written after the stop.
        EXPECT_TRUE(written.count("prog.txt")) << "the report";
        EXPECT_TRUE(written.count("prog.idc")) << "the script";
    }
}

}  // namespace
