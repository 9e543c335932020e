// Scales in the rebuilt forms: a form with a user scale writes its ScaleHeight and ScaleWidth by the
// twips per unit its form data keeps, and its origin; a Line's end points, kept in twips, are
// written in the unit of the scale of the container that holds it, as the IDE writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"
#include "tests/support/PictureControlFixtures.h"

using namespace testsupport;

namespace {

using Lines = std::vector<std::string>;

constexpr std::uint8_t kFormScale = 25;
constexpr std::uint8_t kFormPosition = 53;
constexpr std::uint8_t kBoxPosition = 5;
constexpr std::uint8_t kBoxScale = 26;

// A form of 5730 x 3555 twips inside whose user scale is 5380.766 x 2453.724 units from (-100, 50).
const ScaleSpec kFormUserScale{.mode = 0,
                               .scaleLeft = -100,
                               .scaleTop = 50,
                               .twipsPerUnitX = 5730.0f / 5380.766f,
                               .twipsPerUnitY = 3555.0f / 2453.724f};

// A PictureBox of 5010 x 4020 twips, 4950 x 3960 inside its border, scaled 10 units across from -5
// and 8 units upwards from 4.
ControlSpec UserScaledBox(std::vector<ControlSpec> children) {
    return {
        .name = "pic",
        .kind = controlkind::PictureBox,
        .properties = {prop::ControlPosition(kBoxPosition, {360, 240, 5010, 4020}),
                       prop::Scale(
                           kBoxScale,
                           {.mode = 0, .scaleLeft = -5, .scaleTop = 4, .twipsPerUnitX = 495, .twipsPerUnitY = -495})},
        .children = std::move(children)};
}

ControlSpec PixelBox(std::vector<ControlSpec> children) {
    return {
        .name = "picPixels",
        .kind = controlkind::PictureBox,
        .properties = {prop::ControlPosition(kBoxPosition, {0, 0, 3000, 3000}), prop::Scale(kBoxScale, {.mode = 3})},
        .children = std::move(children)};
}

ControlSpec LineOf(std::string name, std::uint32_t x1, std::uint32_t y1, std::uint32_t x2, std::uint32_t y2) {
    return {.name = std::move(name),
            .kind = controlkind::Line,
            .properties = {prop::Dword(3, x1), prop::Dword(4, y1), prop::Dword(5, x2), prop::Dword(6, y2)}};
}

testrun::ExtractionResult RunForm(std::vector<PropertyItem> formProperties, std::vector<ControlSpec> controls) {
    TargetSpec spec = OneFormTargetSpec(std::move(controls));
    std::vector<PropertyItem>& properties = spec.guiForms.front().stream->properties;
    properties.insert(properties.end(), formProperties.begin(), formProperties.end());
    return testrun::Extract(BuildTarget(spec).bytes, "target.exe");
}

// The trimmed lines of the block that `begin` opens up to its first nested block or its End,
// those that start with one of `names` only.
Lines BlockLines(const testrun::ExtractionResult& run, const std::string& begin, const Lines& names) {
    Lines block;
    bool inside = false;
    for (const std::string& line : TextLines(run.Files.at("frmOne.frm"))) {
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (inside && (trimmed.starts_with("Begin ") || trimmed == "End")) break;
        if (trimmed == begin) inside = true;
        if (!inside) continue;
        for (const std::string& name : names)
            if (trimmed.starts_with(name + " ")) block.push_back(trimmed);
    }
    return block;
}

const Lines kScaleNames = {"ScaleHeight", "ScaleLeft", "ScaleMode", "ScaleTop", "ScaleWidth"};
const Lines kEnds = {"X1", "X2", "Y1", "Y2"};

TEST(UserScales, AFormWritesItsUserScaleAndOriginAsTheIdeDoes) {
    const testrun::ExtractionResult run =
        RunForm({prop::Scale(kFormScale, kFormUserScale), prop::FormPosition(kFormPosition, {2340, 1935, 5730, 3555})},
                {LineOf("linForm", 90, 1800, 5655, 1800)});
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    EXPECT_EQ(BlockLines(run, "Begin VB.Form frmOne", kScaleNames),
              (Lines{"ScaleHeight     =   2453.724", "ScaleLeft       =   -100", "ScaleMode       =   0   'User",
                     "ScaleTop        =   50", "ScaleWidth      =   5380.766"}));
    // A Line on the form: the form's origin plus its twips by the form's twips per unit.
    EXPECT_EQ(BlockLines(run, "Begin VB.Line linForm", kEnds),
              (Lines{"X1              =  -15.485", "X2              =  5210.337", "Y1              =  1292.392",
                     "Y2              =  1292.392"}));
}

TEST(UserScales, AUserScaleFromTheOriginWritesNoOriginLines) {
    ScaleSpec scale = kFormUserScale;
    scale.scaleLeft = 0;
    scale.scaleTop = 0;
    const testrun::ExtractionResult run =
        RunForm({prop::Scale(kFormScale, scale), prop::FormPosition(kFormPosition, {2340, 1935, 5730, 3555})}, {});
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    EXPECT_EQ(BlockLines(run, "Begin VB.Form frmOne", kScaleNames),
              (Lines{"ScaleHeight     =   2453.724", "ScaleMode       =   0   'User", "ScaleWidth      =   5380.766"}));
}

// Each Line's end points in the unit of its own container: a user-scaled PictureBox with a negative
// origin and an upward axis, a Pixel one, and the twips of a Frame and of the form, which have no
// scale of their own, also after a scaled container has closed.
TEST(UserScales, ALinesEndPointsAreInTheUnitOfItsContainersScale) {
    const testrun::ExtractionResult run =
        RunForm({}, {UserScaledBox({LineOf("linRef", 356, 2007, 3145, 2007)}),
                     PixelBox({LineOf("linPixels", 150, 100, 1500, 0)}),
                     {.name = "fra", .kind = controlkind::Frame, .children = {LineOf("linFrame", 150, 100, 1500, 0)}},
                     LineOf("linTwips", 150, 100, 1500, 0)});
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    EXPECT_EQ(BlockLines(run, "Begin VB.PictureBox pic", kScaleNames),
              (Lines{"ScaleHeight     =  -8", "ScaleLeft       =  -5", "ScaleMode       =  0   'User",
                     "ScaleTop        =  4", "ScaleWidth      =  10"}));
    EXPECT_EQ(BlockLines(run, "Begin VB.Line linRef", kEnds),
              (Lines{"X1              =  -4.281", "X2              =  1.354", "Y1              =  -0.055",
                     "Y2              =  -0.055"}));
    EXPECT_EQ(
        BlockLines(run, "Begin VB.Line linPixels", kEnds),
        (Lines{"X1              =  10", "X2              =  100", "Y1              =  6.667", "Y2              =  0"}));
    const Lines twips = {"X1              =  150", "X2              =  1500", "Y1              =  100",
                         "Y2              =  0"};
    EXPECT_EQ(BlockLines(run, "Begin VB.Line linFrame", kEnds), twips);
    EXPECT_EQ(BlockLines(run, "Begin VB.Line linTwips", kEnds), twips);
}

}  // namespace
