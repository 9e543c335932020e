#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kMenu{"Menu", {}, {}, "", {}};

}  // namespace

const KindDisplay& MenuDisplay() { return kMenu; }

}  // namespace redere6
