#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kCheckBox{"CheckBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& CheckBoxDisplay() { return kCheckBox; }

}  // namespace redere6
