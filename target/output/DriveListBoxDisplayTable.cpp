#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kDriveListBox{"DriveListBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& DriveListBoxDisplay() { return kDriveListBox; }

}  // namespace redere6
