// Object Details of a VScrollBar's properties; its WhatsThisHelpID shows as hex.
#include "target/output/ScrollBarDisplayRows.h"

namespace redere6 {

namespace {

constexpr auto kVScrollBarRows =
    ScrollBarDisplayRows({23, kAnyShownKind, DisplayForm::Colour, "WhatsThisHelpID: &H", "WhatsThisHelpID"});

constexpr KindDisplay kVScrollBar{"VScrollBar", kVScrollBarRows, kScrollBarListing, "", {}};

}  // namespace

const KindDisplay& VScrollBarDisplay() { return kVScrollBar; }

}  // namespace redere6
