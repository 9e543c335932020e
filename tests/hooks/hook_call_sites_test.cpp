// Where the driver calls the hooks whose bodies the later readers and the script writer fill: the
// linker hands every call of the library to the wrappers below (see CMakeLists.txt), which note
// what the run looks like at that moment and then call the hook itself.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "idc/ScriptWriter.h"
#include "platform/store/MemoryFileStore.h"
#include "target/run/PassHooks.h"
#include "target/run/RunExtraction.h"
#include "tests/WalkTargets.h"
#include "tests/support/StoreOver.h"

namespace {

// A memory store that also knows how many bytes each path holds while the run writes it, before
// the run publishes its files.
class WatchedStore final : public testsupport::StoreOver {
public:
    WatchedStore() : StoreOver(files_) {}
    std::unique_ptr<redere6::TextFile> Open(const redere6::FilePlace& place, redere6::WriteAt mode) override {
        std::unique_ptr<redere6::TextFile> file = files_.Open(place, mode);
        if (!file) return nullptr;
        std::size_t& size = sizes_[place.Path()];
        if (mode == redere6::WriteAt::Create) size = 0;
        return std::make_unique<SizedFile>(std::move(file), size);
    }
    bool WritePieces(const redere6::FilePlace& place, redere6::BytePieces pieces) override {
        std::size_t& size = sizes_[place.Path()];
        size = 0;
        for (const auto piece : pieces) size += piece.size();
        return files_.WritePieces(place, pieces);
    }
    const std::map<std::string, std::size_t>& Sizes() const { return sizes_; }

private:
    class SizedFile final : public redere6::TextFile {
    public:
        SizedFile(std::unique_ptr<redere6::TextFile> file, std::size_t& size) : file_(std::move(file)), size_(size) {}
        void WriteLine(std::string_view line) override {
            size_ += line.size() + 2;
            file_->WriteLine(line);
        }
        bool Close() override { return file_->Close(); }

    private:
        std::unique_ptr<redere6::TextFile> file_;
        std::size_t& size_;
    };

    redere6::MemoryFileStore files_;
    std::map<std::string, std::size_t> sizes_;
};

redere6::RunContext* g_run = nullptr;
WatchedStore* g_files = nullptr;
std::vector<std::string> g_calls;

std::string FileState(const std::string& name) {
    const auto file = g_files->Sizes().find(g_run->Paths.OutputFolder() + name);
    if (file == g_files->Sizes().end()) return "absent";
    return file->second == 0 ? "empty" : "written";
}

}  // namespace

extern "C" {

void __real__ZN7redere619ResetControlModulesERNS_10RunContextE(redere6::RunContext& ctx);
void __real__ZN7redere612ScriptWriter11WriteHeaderEv(redere6::ScriptWriter* writer);
void __real__ZN7redere612ScriptWriter11WriteFooterEv(redere6::ScriptWriter* writer);

void __wrap__ZN7redere619ResetControlModulesERNS_10RunContextE(redere6::RunContext& ctx) {
    // The form's progress is shown; its source list is not begun yet.
    g_calls.push_back("reset " + ctx.Out.Progress.ControlPct + " lists " +
                      std::to_string(ctx.Out.CompositeFiles.size()));
    __real__ZN7redere619ResetControlModulesERNS_10RunContextE(ctx);
}

void __wrap__ZN7redere612ScriptWriter11WriteHeaderEv(redere6::ScriptWriter* writer) {
    g_calls.push_back(std::string("header script ") + (g_run->Script ? "open" : "closed") + ", report " +
                      FileState("target.txt"));
    __real__ZN7redere612ScriptWriter11WriteHeaderEv(writer);
}

void __wrap__ZN7redere612ScriptWriter11WriteFooterEv(redere6::ScriptWriter* writer) {
    g_calls.push_back(std::string("footer script ") + (g_run->Script ? "open" : "closed") + ", report " +
                      (g_run->Report ? "open" : "closed") + ", project " + FileState("target.vbp"));
    __real__ZN7redere612ScriptWriter11WriteFooterEv(writer);
}

}  // extern "C"

namespace {

using namespace walktargets;
using testsupport::objecttype::Form;
using testsupport::objecttype::Module;

// The hook calls of one whole run.
std::vector<std::string> HookCalls(const testsupport::TargetSpec& spec, int idcOption) {
    const testsupport::BuiltTarget t = testsupport::BuildTarget(spec);
    redere6::WindowModel window = redere6::NewWindowModel();
    window.Options.IDCOption = idcOption;
    WatchedStore files;
    redere6::SilentBeeper beeper;
    redere6::RunObserver observer;
    redere6::RunContext ctx(window, window.Options, files);
    ctx.Image = redere6::TargetImage(t.bytes);
    ctx.Paths.TargetFileTitle = ctx.Paths.TargetPath = "target.exe";
    g_run = &ctx;
    g_files = &files;
    g_calls.clear();
    redere6::RunExtraction(ctx);
    g_run = nullptr;
    return g_calls;
}

testsupport::TargetSpec TwoFormsAndAModule() {
    return Project({Object("frmOne", Form, {Unnamed()}), Object("frmTwo", Form, {Unnamed()}),
                    Object("modOne", Module, {Unnamed()})});
}

TEST(HookCallSites, EachFormResetsTheControlReadersAfterItsProgressBeforeItsHeader) {
    // List 0 is the project file's; each form's list is begun after its reset.
    EXPECT_EQ(HookCalls(TwoFormsAndAModule(), 0),
              (std::vector<std::string>{"reset (1/2) lists 1", "reset (2/2) lists 2"}));
}

TEST(HookCallSites, TheScriptGetsItsHeaderWhenOpenedAndItsFooterBeforeItIsClosed) {
    for (const int option : {1, 2}) {
        SCOPED_TRACE(option);
        EXPECT_EQ(
            HookCalls(TwoFormsAndAModule(), option),
            (std::vector<std::string>{"header script open, report empty", "reset (1/2) lists 1", "reset (2/2) lists 2",
                                      "footer script open, report closed, project absent"}));
    }
}

TEST(HookCallSites, AFailedRunWritesNoFooter) {
    testsupport::TargetSpec spec = TwoFormsAndAModule();
    spec.guiForms[1].kind = 99;  // an unknown form kind stops the run at the second form
    EXPECT_EQ(HookCalls(spec, 1), (std::vector<std::string>{"header script open, report empty", "reset (1/2) lists 1",
                                                            "reset (2/2) lists 2"}));
}

}  // namespace
