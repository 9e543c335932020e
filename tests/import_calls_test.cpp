// Calls through the import address table name the routine of the entry they jump through: the run
// time's routines by their own names, another library's as a Declare call is named, wherever the
// run-time library stands among the import records and whether the image is bound or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

using namespace testsupport;

namespace {

enum class Place { First, Middle, Last };

struct ImportCase {
    Place place;
    bool bound;
};

// A module whose one procedure calls, through its pool entries 0 to 3, two run-time routines (one
// imported by ordinal), a USER32 routine and an OLEAUT32 routine imported by ordinal.
TargetSpec ImportCallsTarget(const ImportCase& c) {
    TargetSpec spec;
    spec.projectName = "ImportCalls";
    spec.runtimeImports.push_back(ImportedFunction::ByOrdinal(631));
    spec.runtimeImports.push_back(ImportedFunction::ByName("__vbaFreeStr", 20));
    spec.extraImports = {
        {"USER32.dll", {ImportedFunction::ByName("GetDC", 3), ImportedFunction::ByName("CallWindowProcA", 7)}},
        {"OLEAUT32.dll", {ImportedFunction::ByOrdinal(2)}}};
    spec.runtimeImportPlace = c.place == Place::First ? 0 : c.place == Place::Middle ? 1 : 2;
    spec.boundImports = c.bound;
    ObjectSpec module{.name = "modCalls", .typeFlags = objecttype::Module};
    module.importCalls = {{"MSVBVM60.DLL", "#631"},
                          {"MSVBVM60.DLL", "__vbaFreeStr"},
                          {"USER32.dll", "CallWindowProcA"},
                          {"OLEAUT32.dll", "#2"}};
    std::vector<uint8_t> code;
    for (uint8_t entry = 0; entry < module.importCalls.size(); ++entry)
        code.insert(code.end(), {0x0B, entry, 0x00, 0x00, 0x00});  // ImpAdCallI2 entry, no stack bytes
    code.push_back(0x14);
    module.methods = {{"Calls", code}};
    spec.objects = {module};
    spec.startup = StartupSpec::SubMain("modCalls");
    return spec;
}

std::vector<std::string> CallDatums(const std::string& file) {
    std::vector<std::string> datums;
    for (const std::string& line : TextLines(file))
        if (const auto at = line.find("'Call procedure: "); at != std::string::npos) datums.push_back(line.substr(at));
    return datums;
}

TEST(ImportCalls, EveryCallThroughAnImportEntryNamesItsRoutine) {
    const std::vector<ImportCase> cases{{Place::First, false}, {Place::Middle, false}, {Place::Last, false},
                                        {Place::First, true},  {Place::Middle, true},  {Place::Last, true}};
    const std::vector<std::string> expected{
        "'Call procedure: \"rtcMidCharBstr\".", "'Call procedure: \"__vbaFreeStr\".",
        "'Call procedure: \"user32_CallWindowProcA\".", "'Call procedure: \"oleaut32_#2\"."};
    for (const ImportCase& c : cases) {
        SCOPED_TRACE("run-time library " + std::to_string(static_cast<int>(c.place)) + (c.bound ? ", bound" : ""));
        const auto run = testrun::Extract(
            BuildTarget(ImportCallsTarget(c)).bytes, "target.exe",
            [](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.CompositeOption = 4; });
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        EXPECT_EQ(CallDatums(run.Files.at("modCalls.bas")), expected);
    }
}

}  // namespace
