#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kTimer{"Timer", {}, {}, "", {}};

}  // namespace

const KindDisplay& TimerDisplay() { return kTimer; }

}  // namespace redere6
