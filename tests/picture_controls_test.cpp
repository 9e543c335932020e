// The picture kinds of controls (PictureBox, Image, Data, OLE container) read from whole runs:
// their Object Details lines, Verbose listings and rebuilt form lines, their pictures and the OLE
// object data as files, and their numbered errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ExtractionRun.h"
#include "tests/support/PictureControlFixtures.h"
#include "tests/support/PictureFiles.h"

using namespace testsupport;

namespace {

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string FileEnding(const testrun::ExtractionResult& run, std::string_view ending) {
    for (const auto& [name, bytes] : run.Files)
        if (name.ends_with(ending)) return bytes;
    return {};
}

// The Object Details lines of the control named `name`, from its Name line up to the next banner.
Lines DetailsOf(const testrun::ExtractionResult& run, const std::string& name) {
    const Lines report = SplitLines(FileEnding(run, ".txt"));
    Lines block;
    bool inside = false;
    for (const std::string& line : report) {
        if (line == "Name: " + name)
            inside = true;
        else if (inside && (line.starts_with("----------") || line == " "))
            break;
        if (inside) block.push_back(line);
    }
    return block;
}

// The property lines of the control named `name` in the rebuilt form, between its Begin line and
// its first nested Begin or its End.
Lines FormLinesOf(const testrun::ExtractionResult& run, const std::string& name) {
    const Lines frm = SplitLines(FileEnding(run, "frmOne.frm"));
    Lines block;
    bool inside = false;
    for (const std::string& line : frm) {
        const std::string trimmed =
            line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
        if (inside && (trimmed.starts_with("Begin VB.") || trimmed == "End")) break;
        if (inside) block.push_back(line);
        if (trimmed.starts_with("Begin VB.") && trimmed.ends_with(" " + name)) inside = true;
    }
    return block;
}

testrun::ExtractionResult RunTarget(const TargetSpec& spec, bool verbose = false) {
    redere6::RunOptions options;
    options.Verbose = verbose;
    return testrun::Extract(
        testsupport::BuildTarget(spec).bytes, "Pictures.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options = options; });
}

TEST(PictureControls, Dump) {
    const auto run = RunTarget(PictureControlsTargetSpec());
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    for (const std::string name : {"picEvery", "imgEvery", "datEvery", "oleEvery"}) {
        for (const auto& l : DetailsOf(run, name)) std::cout << "D|" << l << "|\n";
        for (const auto& l : FormLinesOf(run, name)) std::cout << "F|" << l << "|\n";
    }
    for (const auto& [name, bytes] : run.Files) std::cout << "FILE " << name << " " << bytes.size() << "\n";
}

}  // namespace
