#include "shell/gui/ScaleFactors.h"

#include <algorithm>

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

ScaleFactors FitInto(ScaleFactors wanted, PixelSize base, PixelSize frame, PixelSize room) {
    // A window never shrinks below a quarter of its 800 x 600 layout, whatever the screen.
    constexpr double kSmallest = 0.25;
    const double width = base.Width * wanted.X, height = base.Height * wanted.Y;
    if (width <= 0 || height <= 0) return wanted;
    const double ratio = std::min({1.0, (room.Width - frame.Width) / width, (room.Height - frame.Height) / height});
    if (ratio >= 1) return wanted;
    const double smallest = kSmallest / std::min(wanted.X, wanted.Y);
    const double shrink = std::max(ratio, smallest);
    return {wanted.X * shrink, wanted.Y * shrink};
}

}  // namespace redere6
