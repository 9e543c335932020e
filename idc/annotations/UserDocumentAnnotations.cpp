#include "idc/AnnotationTable.h"

namespace redere6 {

namespace {
constexpr AnnotationRow kRows[] = {
    {0, ValueShape::Plain, {"_Unfilled"}},
};
}  // namespace

const AnnotationTable& UserDocumentAnnotations() {
    static const AnnotationTable table{"UserDocument", NamePolicy::FormKind, kRows, {}};
    return table;
}

}  // namespace redere6
