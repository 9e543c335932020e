#include <QImage>
#include <QPixmap>
#include <cmath>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

bool Whole(double devicePixels) { return std::abs(devicePixels - std::round(devicePixels)) < 1e-6; }

// Run on any screen; the ctest entries add one at a device pixel ratio of 1.5, where a border that
// falls between two device pixels is not drawn.
class DevicePixels : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DevicePixels, ListBoxesShowAllFourBorders) {
    StartWindow();
    Action(GetParam())->trigger();
    const QImage image = window->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const auto grey = [&](double x, double y) {
        return qGray(image.pixel(static_cast<int>(std::lround(x * ratio)), static_cast<int>(std::lround(y * ratio))));
    };
    for (const char* name : {"lstObjectName", "lstExternName", "lstObjectDetails"}) {
        const auto* list = Find<QWidget>(name);
        const QRect r(list->mapTo(window.get(), QPoint(0, 0)), list->size());
        for (const int edge : {r.left(), r.right(), r.top(), r.bottom()}) EXPECT_TRUE(Whole(edge * ratio)) << name;
        // Each border differs from the inside of the box just within it.
        const double midX = r.left() + r.width() / 2, midY = r.top() + r.height() / 2;
        EXPECT_GT(std::abs(grey(midX, r.top()) - grey(midX, r.top() + 2)), 16) << name << " top";
        EXPECT_GT(std::abs(grey(midX, r.bottom()) - grey(midX, r.bottom() - 2)), 16) << name << " bottom";
        EXPECT_GT(std::abs(grey(r.left(), midY) - grey(r.left() + 2, midY)), 16) << name << " left";
        EXPECT_GT(std::abs(grey(r.right(), midY) - grey(r.right() - 2, midY)), 16) << name << " right";
    }
}

INSTANTIATE_TEST_SUITE_P(Items, DevicePixels,
                         ::testing::Values("mnuScale800", "mnuScale1024", "mnuScale1152", "mnuScale1280"),
                         [](const auto& instance) { return std::string(instance.param); });

}  // namespace
}  // namespace guitest
