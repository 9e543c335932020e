#include "shell/gui/DesignLayout.h"

#include <QWidget>
#include <cmath>

namespace redere6 {

void DesignLayout::Add(QWidget* control, TwipRect base, FontRule font) { entries_.push_back({control, base, font}); }

int DesignLayout::ToPixels(double twips, double factor) {
    return static_cast<int>(std::lround(twips * factor / kTwipsPerPixel));
}

QRect DesignLayout::ToPixels(TwipRect twips, ScaleFactors factors) {
    return QRect(ToPixels(twips.Left, factors.X), ToPixels(twips.Top, factors.Y), ToPixels(twips.Width, factors.X),
                 ToPixels(twips.Height, factors.Y));
}

void DesignLayout::Apply(ScaleFactors factors) const {
    for (const Entry& entry : entries_) {
        entry.Control->setGeometry(ToPixels(entry.Base, factors));
        if (entry.Font == FontRule::Kept) continue;
        const double points = entry.Font == FontRule::HelpText ? kHelpFontPoints : kScaledFontPoints;
        QFont font = entry.Control->font();
        // A single-precision size, as the toolkit of the design held it.
        font.setPointSizeF(static_cast<float>(points * factors.X));
        entry.Control->setFont(font);
    }
}

}  // namespace redere6
