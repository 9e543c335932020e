#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kData{"Data", {}, {}, "", {}};

}  // namespace

const KindDisplay& DataDisplay() { return kData; }

}  // namespace redere6
