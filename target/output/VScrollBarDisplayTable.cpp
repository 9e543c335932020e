#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kVScrollBar{"VScrollBar", {}, {}, "", {}};

}  // namespace

const KindDisplay& VScrollBarDisplay() { return kVScrollBar; }

}  // namespace redere6
