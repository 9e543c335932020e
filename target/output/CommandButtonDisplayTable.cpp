#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kCommandButton{"CommandButton", {}, {}, "", {}};

}  // namespace

const KindDisplay& CommandButtonDisplay() { return kCommandButton; }

}  // namespace redere6
