#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kTextBox{"TextBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& TextBoxDisplay() { return kTextBox; }

}  // namespace redere6
