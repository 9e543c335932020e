#pragma once

#include <string_view>

#include "target/run/RunContext.h"
#include "vocabulary/EventSinkVisitor.h"

namespace redere6 {

// What a run shows of a form object's event sinks while the walk reads them: the banners, each
// handler's Object Details and source lines, the P-code walk of each P-code handler, the progress
// caption and the yields.
class ShownEventSinks final : public EventSinkVisitor {
public:
    explicit ShownEventSinks(RunContext& ctx) : ctx_(ctx) {}

    void WalkBegun(FileOffset objectInfo) override;
    void ObjectNotFound() override;
    void ObjectFound(const SinkObject& object) override;
    void ObjectWithoutLister() override;
    [[nodiscard]] RunError SlotReached(std::uint32_t slot, std::uint32_t count) override;
    [[nodiscard]] RunError HandlerFound(const SinkHandler& handler, RunError failure) override;
    void RecordListed() override;
    void WalkEnded() override;

private:
    RunError Status() const;
    // A name from the target as a procedure head holds it.
    std::string Identifier(std::string_view name) const;
    void AddSourceLine(const std::string& line);
    // A handler's heading, whose End Sub then comes whatever cuts the output; false when the
    // budget left it out, and its End Sub with it.
    bool AddHeading(const std::string& line);
    // The End Sub of the handler whose heading was added.
    void EndHandler(bool headed);
    // Each lists a handler and adds its heading; false when the budget left the heading out.
    bool ListNamedHandler(const SinkHandler& handler);
    bool ListNumberedHandler(const SinkHandler& handler);
    void ListWithEventsHandler(const SinkHandler& handler);
    bool HasPublicMethodOf(std::string_view variable) const;
    void DescribeSinkStub(const SinkHandler& handler, bool numberedStub);
    void WalkStub(const SinkHandler& handler, RunError failure);

    RunContext& ctx_;
};

}  // namespace redere6
