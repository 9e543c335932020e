#pragma once

#include <QPoint>

#include "shell/gui/ScaleFactors.h"

namespace redere6 {

// A mouse-down area in twips within a frame, bounds included. It keeps its twips whatever the scale.
struct HotSpot {
    double Left, Right, Top, Bottom;

    bool Contains(QPoint pixels) const {
        const double x = pixels.x() * kTwipsPerPixel;
        const double y = pixels.y() * kTwipsPerPixel;
        return x >= Left && x <= Right && y >= Top && y <= Bottom;
    }
};

}  // namespace redere6
