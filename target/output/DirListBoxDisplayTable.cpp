/*
 * A DirListBox display: its kind name only, with no rows or listing.
 */
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

constexpr KindDisplay kDirListBox{"DirListBox", {}, {}, "", {}};

}  // namespace

const KindDisplay& DirListBoxDisplay() { return kDirListBox; }

}  // namespace redere6
