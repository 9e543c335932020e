#pragma once

namespace redere6 {

// The Scale menu: the window layout of an 800 x 600 screen, enlarged for bigger screens.
enum class ScaleItem { Scale800, Scale1024, Scale1152, Scale1280 };

struct ScaleFactors {
    double X = 1;
    double Y = 1;
};

ScaleFactors FactorsOf(ScaleItem item);

// A size in device-independent pixels.
struct PixelSize {
    double Width = 0, Height = 0;
};

// The factors, both shrunk by one ratio where needed, so that a window fits into `room`: its client
// area measures `base` at factor 1, its frame, caption and menu bar add `frame`, which do not scale.
ScaleFactors FitInto(ScaleFactors wanted, PixelSize base, PixelSize frame, PixelSize room);

// A design rectangle in twips (left, top, width, height within the parent).
struct TwipRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

inline constexpr double kTwipsPerPixel = 15;
// Every text follows the horizontal factor from these sizes; the Help text and the rebuilt files
// from their own. The files keep the design's 9 points at the 800 x 600 layout, whether or not the
// Scale menu chose it, so that every file and the error block of a failed run look alike.
inline constexpr double kScaledFontPoints = 7.8;
inline constexpr double kHelpFontPoints = 9.6;
inline constexpr double kSourceFontPoints = 9;

}  // namespace redere6
