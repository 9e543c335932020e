#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kOle{"Ole", {}, {}, "", {}};

}  // namespace

const KindDisplay& OleDisplay() { return kOle; }

}  // namespace redere6
