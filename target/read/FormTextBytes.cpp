/*
 * Collects, without showing anything, the form-property texts that hold bytes at or above 0x80,
 * one per line and capped at a byte limit. FormTextBytes reads the GUI table, then walks each
 * form's header and control tree with a sink that ignores every callback except PropertyRead and
 * Yield. Once its buffer is full, the sink returns UserAbort, which stops the current form, and
 * the loop checks the same condition before each form.
 */
#include "target/read/FormTextBytes.h"

#include <algorithm>
#include <vector>

#include "formdata/ControlTreeWalk.h"
#include "formdata/FormState.h"
#include "formdata/ObjectHeaderReader.h"
#include "target/read/ObjectTable.h"

namespace redere6 {

namespace {

// Keeps the texts above ASCII the readers hand over and nothing else; stops every form at once
// when the limit is reached.
class TextBytesSink final : public FormDataSink {
public:
    TextBytesSink(std::string& texts, std::size_t limit) : texts_(texts), limit_(limit) {}

    bool Full() const { return texts_.size() >= limit_; }

    void FormBegun(const FormBegin&) override {}
    void DesignerLibrary(std::string_view, FileOffset) override {}
    void MarkerMet(const BlockMarkerMet&) override {}
    void ControlHeaderRead(const ControlBlockHeader&) override {}
    void ControlBegun(ControlKind, std::string_view, int) override {}
    RunError ExternalControlRead(const ExternalControl&) override { return RunError::None; }
    RunError NameShown(StreamPlace&) override { return RunError::None; }
    RunError PropertyRead(StreamPlace&, const PropertyItem& item) override {
        const std::string_view text = item.ValueText;
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            // Only the room left under the limit is taken: with a limit of 100 and 96 bytes kept,
            // the first 4 bytes of the text go in.
            texts_.append(text.substr(0, limit_ - std::min(limit_, texts_.size())));
            texts_.push_back('\n');
        }
        return Full() ? RunError::UserAbort : RunError::None;
    }
    bool PictureRead(StreamPlace&, const PictureProperty&, const PictureValue&) override { return true; }
    std::string CompanionEntryRead(StreamPlace&, FileOffset, std::uint64_t) override { return {}; }
    std::string ObjectDataRead(StreamPlace&, const ObjectData&) override { return {}; }
    void StreamEnded(StreamPlace&) override {}
    void BlockClosed(int, std::string_view) override {}
    void MenuItemClosed(int) override {}
    void FormEndedInMenu() override {}
    // Returning UserAbort here as well ends a walk between items once the limit is met.
    RunError Yield() override { return Full() ? RunError::UserAbort : RunError::None; }

private:
    std::string& texts_;
    std::size_t limit_;
};

}  // namespace

std::string FormTextBytes(const TargetView& file, const ProjectModel& model, std::size_t limit) {
    std::string texts;
    std::vector<FormDataEntry> forms;
    std::uint32_t tableStart = 0;
    // A table that fails still lists the forms read before its fault.
    (void)ReadGuiEntries(file, model, forms, tableStart);
    TextBytesSink sink(texts, limit);
    FormState state;
    for (const FormDataEntry& form : forms) {
        if (sink.Full()) break;
        // Records and object state are reset for each form, so one form's data does not carry into
        // the next.
        state.ResetRecords();
        state.EnterFormObject();
        const FileOffset block(form.Position - 1ull);
        Cursor at(file, block);
        // The control tree is walked only after the form's header reads cleanly; either result is
        // ignored, and texts kept before a failure remain.
        if (ReadObjectHeader(at, block, state, sink) == RunError::None) (void)WalkControlTree(at, state, sink);
        at.Forgive();
    }
    return texts;
}

}  // namespace redere6
