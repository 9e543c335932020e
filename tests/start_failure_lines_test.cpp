// What the window says when Qt cannot start, from what Qt said: the platform it was given and does
// not have, named with what gave it and followed by Qt's line of those it has; else its display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/model/StartFailureLines.h"

namespace {

using redere6::PlatformGivenBy;
using redere6::StartFailureLines;

// Qt 6's fatal message when no platform plugin could be started.
const std::string kFatal =
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n";
const std::string kAvailable = "Available platform plugins are: minimal, offscreen, xcb.\n";
const std::string kDisplay = "redere6: the window could not open its display; redere6-cli runs without one\n";

TEST(StartFailureLines, APlatformQtDoesNotHaveIsNamedWithThoseItHas) {
    const std::string notFound = "Could not find the Qt platform plugin \"offscren\" in \"\"";
    const std::string xcbRefused = "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.";
    struct FailureCase {
        std::vector<std::string> Held;
        std::string Fatal;
        std::string GivenBy;
        std::string Lines;
    };
    const FailureCase cases[] = {
        {{notFound},
         kFatal,
         "QT_QPA_PLATFORM",
         "redere6: QT_QPA_PLATFORM names offscren, a platform Qt does not have\n" + kAvailable},
        {{notFound},
         kFatal,
         "-platform",
         "redere6: -platform names offscren, a platform Qt does not have\n" + kAvailable},
        // Qt's own choice, missing from a Qt installed in part.
        {{"Could not find the Qt platform plugin \"xcb\" in \"\""},
         kFatal,
         "",
         "redere6: Qt does not have the platform xcb it chose for the window\n" + kAvailable},
        // No plugin at all: Qt lists none.
        {{notFound},
         "This application failed to start because no Qt platform plugin could be initialized.\n",
         "QT_QPA_PLATFORM",
         "redere6: QT_QPA_PLATFORM names offscren, a platform Qt does not have\n"},
        // A platform it has that could not open its display.
        {{"qt.qpa.xcb: could not connect to display :59", xcbRefused}, kFatal, "", kDisplay},
        {{xcbRefused}, kFatal, "-platform", kDisplay},
        {{}, kFatal, "", kDisplay},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.GivenBy + " " + (c.Held.empty() ? std::string() : c.Held.back()));
        EXPECT_EQ(StartFailureLines(c.Held, c.Fatal, c.GivenBy), c.Lines);
    }
}

// Qt takes -platform over QT_QPA_PLATFORM; with neither it chooses its own.
TEST(StartFailureLines, ThePlatformIsGivenByTheOptionOverTheVariable) {
    EXPECT_EQ(PlatformGivenBy({"-platform", "nosuch"}, "offscreen"), "-platform");
    EXPECT_EQ(PlatformGivenBy({"-style", "Fusion", "-platform", "nosuch"}, nullptr), "-platform");
    EXPECT_EQ(PlatformGivenBy({"-display", ":1"}, "offscren"), "QT_QPA_PLATFORM");
    EXPECT_EQ(PlatformGivenBy({}, ""), "");
    EXPECT_EQ(PlatformGivenBy({}, nullptr), "");
}

}  // namespace
