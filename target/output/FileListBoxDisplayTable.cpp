#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kFileListBox{"FileListBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& FileListBoxDisplay() { return kFileListBox; }

}  // namespace redere6
