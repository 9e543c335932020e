#include "shell/gui/DesignLayout.h"

#include <QWidget>
#include <cmath>

namespace {

// The fewest device-independent pixels that make whole device pixels at this ratio: 2 at 1.5.
int DeviceStep(double ratio) {
    for (int step = 1; step <= 8; ++step) {
        const double device = step * ratio;
        if (std::abs(device - std::round(device)) < 1e-6) return step;
    }
    return 1;
}

// The nearest multiple of the step.
int Snap(int value, int step) { return static_cast<int>(std::lround(static_cast<double>(value) / step)) * step; }

}  // namespace

namespace redere6 {

void DesignLayout::Add(QWidget* control, TwipRect base, FontRule font) { entries_.push_back({control, base, font}); }

int DesignLayout::ToPixels(double twips, double factor) {
    return static_cast<int>(std::lround(twips * factor / kTwipsPerPixel));
}

QRect DesignLayout::ToPixels(TwipRect twips, ScaleFactors factors) {
    return QRect(ToPixels(twips.Left, factors.X), ToPixels(twips.Top, factors.Y), ToPixels(twips.Width, factors.X),
                 ToPixels(twips.Height, factors.Y));
}

void DesignLayout::SnapToDevicePixels() const {
    // Parents were added before their children, so each control is placed inside a snapped parent.
    for (const Entry& entry : entries_) {
        QWidget* control = entry.Control;
        const int step = DeviceStep(control->devicePixelRatioF());
        if (step == 1) continue;
        const QWidget* parent = control->parentWidget();
        const QPoint origin = parent ? parent->mapTo(control->window(), QPoint(0, 0)) : QPoint();
        // A border is drawn on the first and the last pixel of each side.
        const QRect r = control->geometry().translated(origin);
        const int left = Snap(r.left(), step), top = Snap(r.top(), step);
        const int right = Snap(r.right(), step), bottom = Snap(r.bottom(), step);
        control->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)).translated(-origin));
    }
}

void DesignLayout::Apply(ScaleFactors factors) const {
    for (const Entry& entry : entries_) {
        entry.Control->setGeometry(ToPixels(entry.Base, factors));
        if (entry.Font == FontRule::Kept) continue;
        const double points = entry.Font == FontRule::HelpText     ? kHelpFontPoints
                              : entry.Font == FontRule::SourceText ? kSourceFontPoints
                                                                   : kScaledFontPoints;
        QFont font = entry.Control->font();
        // A single-precision size, as the toolkit of the design held it.
        font.setPointSizeF(static_cast<float>(points * factors.X));
        entry.Control->setFont(font);
    }
}

}  // namespace redere6
