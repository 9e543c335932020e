#include <gtest/gtest.h>

#include "shell/gui/ScaleFactors.h"

namespace {

using redere6::FitInto;
using redere6::PixelSize;
using redere6::ScaleFactors;

// A window of 632 x 402 pixels at factor 1 with a frame of 10 x 40 pixels (border, caption, menus).
constexpr PixelSize kBase{632, 402}, kFrame{10, 40};

struct FitCase {
    const char* Name;
    ScaleFactors Wanted;
    PixelSize Room;
    ScaleFactors Expected;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.Name; }

class ScaleFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScaleFit, ShrinksBothFactorsByOneRatioOnlyWhenTheWindowDoesNotFit) {
    const FitCase& c = GetParam();
    const ScaleFactors fitted = FitInto(c.Wanted, kBase, kFrame, c.Room);
    EXPECT_NEAR(fitted.X, c.Expected.X, 1e-9);
    EXPECT_NEAR(fitted.Y, c.Expected.Y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleFit,
    ::testing::Values(
        // 1011 x 686 pixels and its frame fit a 1920 x 1080 screen.
        FitCase{"Fits", {1.6, 1024.0 / 600}, {1920, 1080}, {1.6, 1024.0 / 600}},
        FitCase{"FitsExactly", {1, 1}, {642, 442}, {1, 1}},
        // 960 x 540 (1920 x 1080 at 200 %): the height decides, (540 - 40) / 686.08.
        FitCase{"TooHigh", {1.6, 1024.0 / 600}, {960, 540}, {1.6 * 500 / 686.08, 1024.0 / 600 * 500 / 686.08}},
        // A narrow room: the width decides, (700 - 10) / 910.08.
        FitCase{"TooWide", {1.44, 1.44}, {700, 2000}, {1.44 * 690 / 910.08, 1.44 * 690 / 910.08}},
        // Even the 800 x 600 layout is too large for 640 x 400.
        FitCase{"SmallerThanTheDesign", {1, 1}, {640, 400}, {360.0 / 402, 360.0 / 402}},
        // A room smaller than the frame leaves a quarter of the design.
        FitCase{"NoRoom", {1.28, 1.28}, {8, 8}, {0.25, 0.25}}),
    [](const auto& instance) { return std::string(instance.param.Name); });

}  // namespace
