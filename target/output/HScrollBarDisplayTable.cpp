#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kHScrollBar{"HScrollBar", {}, {}, "", {}};

}  // namespace

const KindDisplay& HScrollBarDisplay() { return kHScrollBar; }

}  // namespace redere6
