#include <gtest/gtest.h>

#include "cli/CliOptions.h"

using namespace redere6;

TEST(CliOptions, EveryOptionOfTheDialogAndTheScript) {
    std::string error;
    const auto options = ParseCliOptions({"--object-details", "3", "--composite", "4", "--idc", "2", "--offsets",
                                          "--app-folder", "/tmp/app", "target.exe"},
                                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Run.ObjectDetailsOption, 3);
    EXPECT_EQ(options->Run.CompositeOption, 4);
    EXPECT_EQ(options->Run.IDCOption, 2);
    EXPECT_TRUE(options->Run.ShowOffsets);
    EXPECT_EQ(options->AppFolder, "/tmp/app");
    EXPECT_EQ(options->Target, "target.exe");
}

TEST(CliOptions, UsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {
        {},  {"--composite", "5", "t.exe"}, {"--idc"}, {"--object-details", "x", "t.exe"}, {"--bogus", "t.exe"},
        {"a.exe", "b.exe"}};
    for (const auto& args : wrong) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions(args, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    const auto help = ParseCliOptions({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->Help);
}
