#include <gtest/gtest.h>

#include "target/model/ErrorMessages.h"

using namespace redere6;

TEST(ErrorMessages, ChosenByReasonAlone) {
    const std::pair<int, const char*> cases[] = {
        {202, "Invalid file header."},
        {21099, "Unknown EXTERNAL LIBRARY command or bad EXTERNAL LIBRARY data.\r\nDisplayed data may be flawed."},
        {133, "Unknown FORM type.\r\nDisplayed data may be flawed."},
        {110, "Unknown error.\r\nDisplayed data may be flawed."},
        {236, "Unknown error.\r\nDisplayed data may be flawed."},
        {2012, "Unknown LABEL command or bad LABEL data.\r\nDisplayed data may be flawed."},
        {20032, "Unknown FORMMENU command or bad FORMMENU data.\r\nDisplayed data may be flawed."},
        {278, "Section Data Not Valid.\r\nPossible Obfuscation."},
        {208, "Unknown StartUp module.\r\nNot FRM or BAS."},
        {290, "Unknown File Error"},
        {492, "User Abort"},
        {206, "Not proper VB interpreter."},
        // The unknown version key names the resource; reason 10 elsewhere has no row.
        {210, "Resource Data Not Valid.\r\nPossible Obfuscation."},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(ErrorMessage(code, "MSVBVM60.DLL"), text) << code;
}

TEST(ErrorMessages, Vb5RuntimeAddsItsLine) {
    EXPECT_EQ(ErrorMessage(206, "MSVBVM50.DLL"), "Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)");
}
