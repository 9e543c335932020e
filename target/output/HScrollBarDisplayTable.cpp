// Object Details of a HScrollBar's properties; its WhatsThisHelpID shows as a number.
#include "target/output/ScrollBarDisplayRows.h"

namespace redere6 {

namespace {

constexpr auto kHScrollBarRows =
    ScrollBarDisplayRows({23, kAnyShownKind, DisplayForm::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"});

constexpr KindDisplay kHScrollBar{"HScrollBar", kHScrollBarRows, kScrollBarListing, "", {}};

}  // namespace

const KindDisplay& HScrollBarDisplay() { return kHScrollBar; }

}  // namespace redere6
