// The parse chain's readers on their own: what they tell the visitor, in which order, and how an
// abort from the visitor ends a table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "target/model/ParseVisitor.h"
#include "target/model/TargetView.h"
#include "target/read/ExternalTable.h"
#include "target/read/ObjectTable.h"
#include "target/read/PeReader.h"
#include "target/read/VbProjectReader.h"
#include "tests/ExtractionRun.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using redere6::RunError;

// Writes down every call; answers UserAbort from the call numbered abortAt (1-based) of its kind.
class RecordingVisitor final : public redere6::ParseVisitor {
public:
    std::vector<std::string> Calls;
    int AbortEntryAt = 0, AbortObjectAt = 0;

    void DeclaredRoutine(const std::string& text) override { Calls.push_back("declare " + text); }
    RunError ExternalEntryRead() override {
        Calls.push_back("entry");
        return ++entries_ == AbortEntryAt ? RunError::UserAbort : RunError::None;
    }
    RunError ObjectNamed(const redere6::ObjectRecord& object) override {
        Calls.push_back("named " + object.Name);
        return ++objects_ == AbortObjectAt ? RunError::UserAbort : RunError::None;
    }
    void ObjectRead(const redere6::ObjectRecord& object) override { Calls.push_back("read " + object.Name); }
    void ObjectTableEnded(bool whole) override { Calls.push_back(whole ? "ended whole" : "ended early"); }

private:
    int entries_ = 0, objects_ = 0;
};

// The chain up to the external table, over a built target.
struct ReadTarget {
    explicit ReadTarget(const testsupport::TargetSpec& spec)
        : bytes(testsupport::BuildTarget(spec).bytes), file(bytes) {
        using namespace redere6;
        for (auto step : {CheckDosSignature, ReadDosHeader, CheckPeSignature, ReadFileHeader, ReadOptionalHeader,
                          ReadSectionTable, ReadImports, ReadExports})
            EXPECT_EQ(step(file, model), RunError::None);
        model.ImageBase = model.Pe.Optional.ImageBase;
        EXPECT_EQ(CheckRuntimeDll(model), RunError::None);
        EXPECT_EQ(RecognizeEntryStub(file, model, "target.exe"), RunError::None);
        for (auto step : {LocateVbHeader, CheckVBSignature, ReadProjectInfo, FindObjectArray})
            EXPECT_EQ(step(file, model), RunError::None);
    }

    std::vector<std::uint8_t> bytes;
    redere6::TargetView file;
    redere6::ProjectModel model;
    redere6::EntryAllowance methodNames;
};

testsupport::TargetSpec SpecWithExternals() {
    testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
    spec.externals.push_back({.kind = 7, .declare = {"advapi32", "RegCloseKey"}});
    spec.externals.push_back({.kind = 6});
    spec.externals.push_back({.kind = 7, .declare = {"shell32", std::nullopt}});
    return spec;
}

TEST(ParseChain, TablesAreShownItemByItemInTableOrder) {
    ReadTarget target(SpecWithExternals());
    RecordingVisitor visitor;
    ASSERT_EQ(redere6::ReadExternalTable(target.file, target.model, visitor), RunError::None);
    // The entries given follow those the sample holds.
    const auto first = std::find(visitor.Calls.begin(), visitor.Calls.end(), "declare advapi32:RegCloseKey");
    ASSERT_GE(visitor.Calls.end() - first, 5);
    const std::vector<std::string> given{"declare advapi32:RegCloseKey", "entry", "entry", "declare shell32", "entry"};
    EXPECT_EQ(std::vector<std::string>(first, first + 5), given);
    EXPECT_EQ(std::count(visitor.Calls.begin(), visitor.Calls.end(), "entry"), target.model.Map.ExternalCount);

    visitor.Calls.clear();
    ASSERT_EQ(redere6::ReadObjectTable(target.file, target.model, target.methodNames, visitor), RunError::None);
    std::vector<std::string> expected;
    for (const auto& object : target.model.ObjectRecords) {
        expected.push_back("named " + object.Name);
        expected.push_back("read " + object.Name);
    }
    expected.push_back("ended whole");
    EXPECT_EQ(visitor.Calls, expected);
    EXPECT_EQ(target.model.ObjectRecords.size(), 4u);
}

TEST(ParseChain, AnAbortEndsATableWithUserAbort) {
    {
        // An abort after the entry that declares advapi32:RegCloseKey.
        RecordingVisitor whole;
        ReadTarget wholeTarget(SpecWithExternals());
        ASSERT_EQ(redere6::ReadExternalTable(wholeTarget.file, wholeTarget.model, whole), RunError::None);
        const auto declare = std::find(whole.Calls.begin(), whole.Calls.end(), "declare advapi32:RegCloseKey");
        ASSERT_NE(declare, whole.Calls.end());
        const std::vector<std::string> shown(whole.Calls.begin(), declare + 2);

        ReadTarget target(SpecWithExternals());
        RecordingVisitor visitor;
        visitor.AbortEntryAt = static_cast<int>(std::count(shown.begin(), shown.end(), "entry"));
        EXPECT_EQ(redere6::ReadExternalTable(target.file, target.model, visitor), RunError::UserAbort);
        EXPECT_EQ(visitor.Calls, shown);
    }
    {
        // The aborted object's reads end first: its kind and method names are in the model, yet
        // it does not count as read, and the table ends early.
        ReadTarget target(SpecWithExternals());
        RecordingVisitor visitor;
        visitor.AbortObjectAt = 2;
        EXPECT_EQ(redere6::ReadObjectTable(target.file, target.model, target.methodNames, visitor),
                  RunError::UserAbort);
        const auto& records = target.model.ObjectRecords;
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(visitor.Calls, (std::vector<std::string>{"named " + records[0].Name, "read " + records[0].Name,
                                                           "named " + records[1].Name, "ended early"}));
        EXPECT_NE(records[1].TypeFlags, 0u);
        EXPECT_EQ(records[1].InfoOffset, 0u);
        EXPECT_EQ(target.model.FormCount() + target.model.ModuleCount(), 1u);
    }
}

// A run that presses Abort at its yield numbered `at`.
testrun::ExtractionResult AbortAtYield(const testsupport::TargetSpec& spec, int at) {
    redere6::Session* running = nullptr;
    testrun::HookedObserver observer;
    observer.OnEachYield = [&] {
        if (running && observer.Yields == at) running->RequestAbort();
    };
    return testrun::Extract(
        testsupport::BuildTarget(spec).bytes, "target.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { running = &session; }, &observer);
}

// The second yield comes before the start-up object is read: an abort there is reported once the
// project's Startup line is shown; the start-up panel field stays empty.
TEST(ParseChain, AnAbortBeforeTheStartupObjectIsReportedAfterItsLine) {
    const testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
    const auto done = testrun::Extract(spec);
    ASSERT_EQ(done.Status, 0);
    const auto& doneLines = done.Window.CompositeFiles[0].Lines.Lines();
    const auto startup = std::find_if(doneLines.begin(), doneLines.end(),
                                      [](const std::string& line) { return line.rfind("Startup=", 0) == 0; });
    ASSERT_NE(startup, doneLines.end());

    const auto aborted = AbortAtYield(spec, 2);
    EXPECT_EQ(aborted.Status, 492);
    const auto& lines = aborted.Window.CompositeFiles[0].Lines.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), *startup), lines.end());
    EXPECT_TRUE(aborted.Window.Panel.SUM.empty());
}

// The run-time library is the first name, in the Externals Pool's order, that names MSVBVM: an
// exported name that sorts before the library's own name is taken for it and refused.
TEST(ParseChain, TheRuntimeLibraryIsTheFirstMsvbvmNameInPoolOrder) {
    struct Case {
        const char* Export;
        int Status;
    };
    for (const Case& c : {Case{"zz_msvbvm_hook", 0}, Case{"DllCanUnloadNow", 0}, Case{"a_msvbvm_hook", 206},
                          Case{"MSVBVM60.DLL_", 0}, Case{"msvbvm60.dll", 0}}) {
        SCOPED_TRACE(c.Export);
        testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
        spec.exports = {c.Export};
        EXPECT_EQ(testrun::Extract(spec).Status, c.Status);
    }
}

}  // namespace

namespace {

// The Error dialog's hot spot is where the last read of the failing step stopped.
TEST(ParseChain, AnErrorReportsWhereTheFailingReadStopped) {
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        int Status;
        std::uint64_t Position1;
    };
    const std::string text = "plain text, no executable";
    std::vector<std::uint8_t> farHeader(64, 0);
    farHeader[0] = 'M';
    farHeader[1] = 'Z';
    farHeader[60] = 0x88;  // e_lfanew 5000: past what a DOS header may point at
    farHeader[61] = 0x13;
    const Case cases[] = {
        {"no DOS signature", std::vector<std::uint8_t>(text.begin(), text.end()), 201, 3},
        {"DOS header cut short", {'M', 'Z', 0, 0, 0, 0, 0, 0, 0, 0}, 202, 65},
        {"PE header out of range", farHeader, 202, 65},
    };
    for (const Case& c : cases) {
        const testrun::ExtractionResult result = testrun::Extract(c.Bytes);
        EXPECT_EQ(result.Status, c.Status) << c.Name;
        EXPECT_EQ(result.Window.ErrorFilePosition, c.Position1) << c.Name;
    }
}

}  // namespace
