#pragma once

#include <QRect>
#include <vector>

#include "shell/gui/ScaleFactors.h"

class QWidget;

namespace redere6 {

// How a control's font follows the Scale menu.
enum class FontRule {
    Scaled,      // 7.8 points times the horizontal factor
    HelpText,    // 9.6 points times the horizontal factor
    SourceText,  // 9 points times the horizontal factor: the rebuilt files' fixed-pitch font
    Kept,        // keeps its design font
};

// The base rectangles of one window's controls; Apply lays them out for a Scale item.
class DesignLayout {
public:
    void Add(QWidget* control, TwipRect base, FontRule font = FontRule::Scaled);
    // Places every control at its base rectangle times the factors and sizes its font.
    void Apply(ScaleFactors factors) const;
    // Moves the first and last pixel rows and columns of every control onto whole device pixels of
    // its window: at a fractional device pixel ratio (1.5) a border drawn between two device pixels
    // is lost. At a ratio of 1 or 2 nothing moves.
    void SnapToDevicePixels() const;

    // Twips times the factors, in pixels.
    static QRect ToPixels(TwipRect twips, ScaleFactors factors);
    static int ToPixels(double twips, double factor);

private:
    struct Entry {
        QWidget* Control;
        TwipRect Base;
        FontRule Font;
    };
    std::vector<Entry> entries_;
};

}  // namespace redere6
