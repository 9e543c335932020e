#include <gtest/gtest.h>

#include "cli/CliOptions.h"

using namespace redere6;

TEST(CliOptions, EveryOptionOfTheDialogAndTheScript) {
    std::string error;
    const auto options = ParseCliOptions({"--object-details", "3", "--composite", "4", "--idc", "2", "--offsets",
                                          "--codepage", "1251", "--app-folder", "/tmp/app", "target.exe"},
                                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Run.ObjectDetailsOption, 3);
    EXPECT_EQ(options->Run.CompositeOption, 4);
    EXPECT_EQ(options->Run.IDCOption, 2);
    EXPECT_TRUE(options->Run.ShowOffsets);
    EXPECT_EQ(options->Run.CodePage, 1251);
    EXPECT_EQ(options->AppFolder, "/tmp/app");
    EXPECT_EQ(options->Target, "target.exe");
}

TEST(CliOptions, UsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {
        {},  {"--composite", "5", "t.exe"}, {"--idc"}, {"--object-details", "x", "t.exe"}, {"--bogus", "t.exe"},
        {"a.exe", "b.exe"}, {"--codepage", "12345", "t.exe"}, {"--codepage", "-1", "t.exe"},
        {"--codepage", "936x", "t.exe"}, {"--codepage"}};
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

TEST(CliOptions, WithoutACodePageTheTargetChoosesIt) {
    std::string error;
    const auto options = ParseCliOptions({"t.exe"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Run.CodePage, 0);
}
