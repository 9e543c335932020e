/*
 * Checks that the hidden-mode access code is the program's own when REDERE6_ACCESS_CODE is unset
 * or empty and the variable's value otherwise. The variable is then put back as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AccessCode.h"

namespace {

TEST(HiddenModeAccessCode, IsTheProgramsCodeUnlessTheSettingGivesAnother) {
    const char* saved = std::getenv("REDERE6_ACCESS_CODE");
    // The value is copied because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::string previous = saved ? saved : "";

    unsetenv("REDERE6_ACCESS_CODE");
    EXPECT_EQ(redere6::HiddenModeAccessCode(), "QUORM");
    setenv("REDERE6_ACCESS_CODE", "", 1);
    EXPECT_EQ(redere6::HiddenModeAccessCode(), "QUORM");
    setenv("REDERE6_ACCESS_CODE", "Open Sesame", 1);
    EXPECT_EQ(redere6::HiddenModeAccessCode(), "Open Sesame");

    if (saved)
        setenv("REDERE6_ACCESS_CODE", previous.c_str(), 1);
    else
        unsetenv("REDERE6_ACCESS_CODE");
}

}  // namespace
