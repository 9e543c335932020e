#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kComboBox{"ComboBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& ComboBoxDisplay() { return kComboBox; }

}  // namespace redere6
