#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kLine{"Line", {}, {}, "", {}};

}  // namespace

const KindDisplay& LineDisplay() { return kLine; }

}  // namespace redere6
