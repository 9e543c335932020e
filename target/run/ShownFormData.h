#pragma once

#include "formdata/FormDataSink.h"
#include "idc/ScriptLines.h"
#include "target/run/RunContext.h"

namespace redere6 {

// What a run shows of form data while the walk reads it: the form's banner and source file, the
// Begin and End lines of the control tree, the Name lines, and the script items that name the
// form data's blocks, markers, headers and properties. Property lines and pictures are not shown
// here.
class ShownFormData final : public FormDataSink {
public:
    explicit ShownFormData(RunContext& ctx) : ctx_(ctx) {}

    void FormBegun(const FormBegin& form) override;
    void DesignerLibrary(std::string_view library, FileOffset offset) override;
    void MarkerMet(const BlockMarkerMet& marker) override;
    void ControlHeaderRead(const ControlBlockHeader& header) override;
    void ControlBegun(ControlKind kind, std::string_view name, int depth) override;
    [[nodiscard]] RunError ExternalControlRead(const ExternalControl& control) override;
    [[nodiscard]] RunError NameShown(StreamPlace& place) override;
    [[nodiscard]] RunError PropertyRead(StreamPlace& place, const PropertyItem& item) override;
    [[nodiscard]] bool PictureRead(StreamPlace& place, const PictureProperty& property,
                                   const PictureValue& picture) override;
    [[nodiscard]] std::string CompanionEntryRead(StreamPlace& place, FileOffset start, std::uint64_t size) override;
    [[nodiscard]] std::string ObjectDataRead(StreamPlace& place, const ObjectData& object) override;
    void StreamEnded(StreamPlace& place) override;
    void BlockClosed(int depth, std::string_view nestingText) override;
    void MenuItemClosed(int depth) override;
    void FormEndedInMenu() override;
    [[nodiscard]] RunError Yield() override;

    // Ends every block whose Begin line is still open once the walk ended: a form end met inside
    // a control level closes no block, so the form's own End would close a control's.
    void CloseOpenBlocks();

private:
    void AnnotateProperty(const StreamPlace& place, const PropertyItem& item) const;
    ScriptLines Script() const;
    std::uint64_t Image(FileOffset offset) const { return offset.Value() + ctx_.Model.ImageBase; }
    void AddToExternalsPool(std::string_view name);
    // A block's Begin line, and the End of a block whose Begin line the source list holds.
    void BeginBlock(int depth, std::string_view text);
    void EndBlock(int depth);

    RunContext& ctx_;
};

}  // namespace redere6
