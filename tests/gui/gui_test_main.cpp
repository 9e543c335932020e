// The window's tests run without a screen unless a platform is asked for: on an offscreen
// desktop of 1920 x 1200 pixels, large enough for every Scale item.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" REDERE6_GUI_TEST_SCREENS "/desktop.json");
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
