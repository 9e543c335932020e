#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kFrame{"Frame", {}, {}, "", {}};

}  // namespace

const KindDisplay& FrameDisplay() { return kFrame; }

}  // namespace redere6
