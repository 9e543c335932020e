#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kShape{"Shape", {}, {}, "", {}};

}  // namespace

const KindDisplay& ShapeDisplay() { return kShape; }

}  // namespace redere6
