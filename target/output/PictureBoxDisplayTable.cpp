#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kPictureBox{"PictureBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& PictureBoxDisplay() { return kPictureBox; }

}  // namespace redere6
