#include "shell/gui/ScaleFactors.h"

namespace redere6 {

ScaleFactors FactorsOf(ScaleItem item) {
    switch (item) {
        case ScaleItem::Scale800: return {1, 1};
        case ScaleItem::Scale1024: return {1024.0 / 800, 768.0 / 600};
        case ScaleItem::Scale1152: return {1152.0 / 800, 864.0 / 600};
        case ScaleItem::Scale1280: break;
    }
    // 1024 / 600, not 1.6: the largest screen is not of the same shape.
    return {1280.0 / 800, 1024.0 / 600};
}

}  // namespace redere6
