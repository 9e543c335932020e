#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kListBox{"ListBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& ListBoxDisplay() { return kListBox; }

}  // namespace redere6
