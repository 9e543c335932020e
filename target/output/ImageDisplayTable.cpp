#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kImage{"Image", {}, {}, "", {}};

}  // namespace

const KindDisplay& ImageDisplay() { return kImage; }

}  // namespace redere6
