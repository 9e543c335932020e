#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kOptionButton{"OptionButton", {}, {}, "", {}};

}  // namespace

const KindDisplay& OptionButtonDisplay() { return kOptionButton; }

}  // namespace redere6
