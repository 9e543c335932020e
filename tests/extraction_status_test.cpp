// How a run status met between the steps of the road is reported: an Abort at any yield, the
// object whose source list receives the error block, and what the window shows afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/store/MemoryFileStore.h"
#include "target/run/RunExtraction.h"
#include "tests/ExtractionRun.h"
#include "tests/WalkTargets.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using namespace walktargets;

namespace {

// A whole run that presses Abort at the yield for which `abortHere` first says so; `eachYield`
// runs at every yield before that test.
testrun::ExtractionResult RunWithAbort(const std::vector<std::uint8_t>& bytes,
                                       const std::function<bool(const redere6::WindowModel&, int)>& abortHere,
                                       const std::function<void(redere6::WindowModel&)>& eachYield = {}) {
    // Extract's hook stores the session before the run begins, and yields that come earlier are
    // skipped by the null check.
    redere6::Session* running = nullptr;
    testrun::HookedObserver observer;
    // This makes RequestAbort be called at most once, even if abortHere keeps returning true at
    // later yields.
    bool pressed = false;
    observer.OnEachYield = [&] {
        if (!running) return;
        // eachYield runs at every yield, also after the abort was pressed, and always before
        // abortHere sees the window.
        if (eachYield) eachYield(running->Window());
        if (!pressed && abortHere(running->Window(), observer.Yields)) {
            pressed = true;
            running->RequestAbort();
        }
    };
    return testrun::Extract(
        bytes, "target.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) { running = &session; },
        &observer);
}

// The number of yields in a full run sets the upper bound for the abort loop in the first status
// test.
int YieldsOfACompleteRun(const std::vector<std::uint8_t>& bytes) {
    testrun::HookedObserver observer;
    const auto result = testrun::Extract(bytes, "target.exe", {}, &observer);
    EXPECT_EQ(result.Status, 0);
    return observer.Yields;
}

// Returns a pointer into the window's own list, or null when no composite file carries that tag,
// meaning the object's source list was never begun.
const redere6::OutputList* SourceList(const redere6::WindowModel& w, const std::string& tag) {
    for (const auto& list : w.CompositeFiles)
        if (list.Tag == tag) return &list.Lines;
    return nullptr;
}

// A list counts as holding the error block when one of its lines is exactly the block's begin
// marker.
bool HoldsErrorBlock(const redere6::OutputList& list) {
    const auto& lines = list.Lines();
    return std::find(lines.begin(), lines.end(), ">>BEGIN ERROR DATA<<") != lines.end();
}

TEST(ExtractionStatus, AnAbortAtAnyYieldIsReportedAsUserAbort) {
    // The last yields come after every check of the road: the tail's externals yield, the last
    // module's trailing yield and, in a native target, the yield after list 0's width.
    for (const bool pcode : {true, false}) {
        SCOPED_TRACE(pcode ? "P-code" : "native");
        TargetSpec spec = MakeSampleTargetSpec();
        spec.pcode = pcode;
        const std::vector<std::uint8_t> bytes = BuildTarget(spec).bytes;
        const int yields = YieldsOfACompleteRun(bytes);
        ASSERT_GT(yields, 3);
        // Yields are counted from 1, so k runs over every yield of a complete run. Each one gets
        // its own fresh run that aborts there.
        for (int k = 1; k <= yields; ++k) {
            SCOPED_TRACE(k);
            const auto result = RunWithAbort(bytes, [&](const redere6::WindowModel&, int yield) { return yield == k; });
            // Whichever yield the abort lands on, the status is 492 and the error text begins with
            // "User Abort".
            EXPECT_EQ(result.Status, 492);
            EXPECT_EQ(result.Window.Error.Caption, "Error #492");
            EXPECT_EQ(result.Window.Error.Text.rfind("User Abort\r\n", 0), 0u);
        }
    }
}

// ImagePoolMaximum is forced to 2 at each yield. The scroll bar is expected shown, at value 2,
// only after a finished or aborted run, while statuses 287 and 133 leave it hidden.
TEST(ExtractionStatus, TheImagePoolScrollBarFollowsDoneAndAbortOnly) {
    struct Case {
        const char* Name;
        std::function<void(TargetSpec&)> Change;
        bool Abort;
        int Status;
        bool ScrollBarShown;
    };
    const Case cases[] = {
        {"done", [](TargetSpec&) {}, false, 0, true},
        {"abort", [](TargetSpec&) {}, true, 492, true},
        {"unknown object type", [](TargetSpec& s) { s.objects[1].typeFlags = 0x12345; }, false, 287, false},
        {"unknown form kind", [](TargetSpec& s) { s.guiForms[0].kind = 99; }, false, 133, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TargetSpec spec = MakeSampleTargetSpec();
        c.Change(spec);
        // Three pictures were exported by the time of the first yield.
        const auto result = RunWithAbort(
            BuildTarget(spec).bytes, [&](const redere6::WindowModel&, int yield) { return c.Abort && yield == 5; },
            [](redere6::WindowModel& w) { w.ImagePoolMaximum = 2; });
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Window.ImagePoolVisible, c.ScrollBarShown);
        if (c.ScrollBarShown) {
            EXPECT_EQ(result.Window.ImagePoolValue, 2);
        }
        // The graphic image is enabled in all four cases, whatever the status.
        EXPECT_TRUE(result.Window.GraphicImageEnabled);
    }
}

// Two forms and two modules, the second module with a Declare.
BuiltTarget TwoOfEach() {
    // Forms come before modules in the project, and the Declare on modTwo gives the module pass
    // lines to write before its first yield.
    ObjectSpec modTwo = Object("modTwo", objecttype::Module, {Unnamed()});
    modTwo.declares = {{"kernel32", "Sleep"}};
    return BuildTarget(
        Project({Object("frmOne", objecttype::Form, {Unnamed()}), Object("frmTwo", objecttype::Form, {Unnamed()}),
                 Object("modOne", objecttype::Module, {Unnamed()}), modTwo}));
}

TEST(ExtractionStatus, AnAbortAtAnObjectsFirstYieldIsReportedIntoItsOwnSourceList) {
    struct Case {
        const char* Pass;
        std::string Previous, Aborted;
    };
    const Case cases[] = {
        {"Pass #1 - Forms and Controls", "frmOne.frm", "frmTwo.frm"},
        {"Pass #2 - Modules and Classes", "modOne.bas", "modTwo.bas"},
    };
    const BuiltTarget t = TwoOfEach();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pass);
        // The progress yield that announces the second object of the pass.
        const auto result = RunWithAbort(t.bytes, [&](const redere6::WindowModel& w, int) {
            // "(2/2)" with the pass caption picks the progress yield that announces the second
            // object of that pass.
            return w.Progress.PassCaption == c.Pass && w.Progress.ControlPct == "(2/2)";
        });
        ASSERT_EQ(result.Status, 492);
        const redere6::OutputList* previous = SourceList(result.Window, c.Previous);
        const redere6::OutputList* aborted = SourceList(result.Window, c.Aborted);
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(aborted, nullptr) << "the object's source list was begun";
        EXPECT_FALSE(HoldsErrorBlock(*previous));
        EXPECT_TRUE(HoldsErrorBlock(*aborted));
        // The aborted object's list exists and holds the error block, but its file is not among
        // the stored files.
        EXPECT_EQ(result.Files.count(c.Aborted), 0u) << "a stopped run publishes none of its files";
    }
    // The module's Declare lines and their closing blank were written before the status was reported.
    const auto result = RunWithAbort(t.bytes, [](const redere6::WindowModel& w, int) {
        return w.Progress.PassCaption == "Pass #2 - Modules and Classes" && w.Progress.ControlPct == "(2/2)";
    });
    const auto& lines = SourceList(result.Window, "modTwo.bas")->Lines();
    const auto block = std::find(lines.begin(), lines.end(), ">>BEGIN ERROR DATA<<");
    // At least three lines before the block keep the negative indexes below inside the list.
    ASSERT_GE(block - lines.begin(), 3);
    EXPECT_NE(block[-3].find("Sleep"), std::string::npos);
    EXPECT_EQ(block[-2], " ") << "the Declare lines' closing blank";
    EXPECT_EQ(block[-1], " ") << "the error block's own blank";
}

TEST(ExtractionStatus, AnObjectInfoAtTheFilesEndIsRefusedBeforeTheObjectsFile) {
    BuiltTarget t = TwoOfEach();
    // modTwo's ObjectInfo: its data-pool address at +52 lies past the file's end.
    const auto fileEnd = static_cast<std::uint32_t>(t.bytes.size());
    // The descriptor is moved to 8 bytes before the file's end, so a read at +52 lands past the
    // end of the file.
    t.PatchDword(t.layout.objects[3].descriptor, t.AddressOf(fileEnd - 8));
    const auto result = testrun::Extract(t.bytes);
    EXPECT_EQ(result.Status, 207);
    // modTwo's source list is never begun, and the error block goes into modOne's list, the last
    // one begun.
    EXPECT_EQ(SourceList(result.Window, "modTwo.bas"), nullptr);
    EXPECT_TRUE(HoldsErrorBlock(*SourceList(result.Window, "modOne.bas")));
}

TEST(ExtractionStatus, EachModuleStartsWithAnEmptyProcedureCounter) {
    const BuiltTarget t = BuildTarget(Project({Object("modOne", objecttype::Module, {Unnamed(), Unnamed()}),
                                               Object("modTwo", objecttype::Module, {Unnamed()})}));
    std::vector<std::pair<std::string, std::string>> shown;  // (item counter, procedure counter) at each yield
    // abortHere never fires, so this is a complete run used only to record each progress pair in
    // the module pass.
    const auto result = RunWithAbort(
        t.bytes, [](const redere6::WindowModel&, int) { return false; },
        [&](redere6::WindowModel& w) {
            if (w.Progress.PassCaption == "Pass #2 - Modules and Classes")
                shown.emplace_back(w.Progress.ControlPct, w.Progress.ProcPct);
        });
    ASSERT_EQ(result.Status, 0);
    const auto second = std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.first == "(2/2)"; });
    ASSERT_NE(second, shown.end());
    // At the first yield announcing modTwo, the procedure counter shows "(000/000)" instead of
    // modOne's count.
    EXPECT_EQ(second->second, "(000/000)");
    // Earlier in the same pass, modOne's two procedures must have shown as "(P:2/2)", so the reset
    // is seen against a counter that did move.
    EXPECT_TRUE(std::any_of(shown.begin(), second, [](const auto& s) { return s.second == "(P:2/2)"; }))
        << "the first module counted its procedures";
}

// Observes a run through its context, which the window model alone does not show.
class ContextObserver final : public redere6::RunYield {
public:
    std::function<void()> OnEachYield;
    // Forwards each yield to the callback, so the test can read and change ctx.Pcode between steps
    // of RunExtraction.
    void OnYield() override {
        if (OnEachYield) OnEachYield();
    }
};

TEST(ExtractionStatus, EachFormStartsWithoutTheInterfaceOfTheFormBefore) {
    const BuiltTarget t = BuildTarget(
        Project({Object("frmOne", objecttype::Form, {Unnamed()}), Object("frmTwo", objecttype::Form, {Unnamed()})}));
    redere6::WindowModel window = redere6::NewWindowModel();
    redere6::MemoryFileStore files;
    ContextObserver observer;
    redere6::RunContext ctx(window, window.Options, files, &observer);
    ctx.Image = redere6::TargetImage(t.bytes);
    ctx.Paths.TargetFileTitle = "target.exe";
    ctx.Paths.TargetPath = "target.exe";
    std::vector<redere6::InterfaceReference> atFormPasses;
    // At yields that follow a form's begin line, the current interface is recorded. At all other
    // yields a nonempty one is planted, so a form that started without clearing it would record
    // the planted value.
    observer.OnEachYield = [&] {
        const auto& details = window.ObjectDetails.Lines();
        if (!details.empty() && details.back().rfind("---Begin frm", 0) == 0) {
            atFormPasses.push_back(ctx.Pcode.CurrentInterface);
        } else {
            // What an object call of the form before would have left.
            ctx.Pcode.CurrentInterface = {"{00000000-0000-0000-C000-000000000046}", 0x401234, "Form"};
        }
    };
    redere6::RunExtraction(ctx);
    ASSERT_EQ(ctx.ErrorStatus, 0);
    // Exactly two records are expected, one per form, so only one yield per form follows its begin
    // line.
    ASSERT_EQ(atFormPasses.size(), 2u);
    for (const auto& reference : atFormPasses) {
        EXPECT_EQ(reference.GuidText, "");
        EXPECT_EQ(reference.Address, 0u);
        // The planted class name is also "Form", so this check shows only that the class name is
        // not blanked.
        EXPECT_EQ(reference.ClassName, "Form") << "the class name is kept";
    }
}

}  // namespace
