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
    EXPECT_FALSE(options->Run.Verbose);
    EXPECT_EQ(options->Run.CodePage, 1251);
    EXPECT_EQ(options->AppFolder, "/tmp/app");
    EXPECT_EQ(options->Target, "target.exe");

    const auto verbose = ParseCliOptions({"--verbose", "--object-details", "1", "target.exe"}, error);
    ASSERT_TRUE(verbose) << error;
    EXPECT_TRUE(verbose->Run.Verbose);
    EXPECT_FALSE(verbose->Run.ShowOffsets);
}

// The window lets only one of the two be chosen: the command line refuses both, in either order and
// beside any other option, with one line that says why.
TEST(CliOptions, VerboseWithOffsetsIsAUsageError) {
    const std::vector<std::string> both[] = {{"--verbose", "--offsets", "t.exe"},
                                             {"--offsets", "t.exe", "--verbose"},
                                             {"--object-details", "3", "--offsets", "--idc", "2", "--verbose", "t.exe"},
                                             {"--verbose", "--offsets", "--help"}};
    for (const auto& args : both) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions(args, error)) << args.size();
        EXPECT_EQ(error, "--verbose cannot be used with --offsets: the listing at each object's end has no offsets");
    }
    EXPECT_NE(CliUsage().find("defaults included; not with --offsets"), std::string::npos);
}

TEST(CliOptions, UsageErrors) {
    const std::vector<std::vector<std::string>> wrong = {{},
                                                         {"--composite", "5", "t.exe"},
                                                         {"--idc"},
                                                         {"--object-details", "x", "t.exe"},
                                                         {"--bogus", "t.exe"},
                                                         {"a.exe", "b.exe"},
                                                         {"--codepage", "12345", "t.exe"},
                                                         {"--codepage", "-1", "t.exe"},
                                                         {"--codepage", "936x", "t.exe"},
                                                         {"--codepage"},
                                                         {"--app-folder", "", "t.exe"}};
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

TEST(CliOptions, DashDashEndsTheOptions) {
    const std::pair<std::vector<std::string>, std::string> targets[] = {{{"--", "-target.exe"}, "-target.exe"},
                                                                        {{"--offsets", "--", "--help"}, "--help"},
                                                                        {{"--", "-"}, "-"},
                                                                        {{"-"}, "-"},
                                                                        {{"--app-folder", "-app", "--", "--"}, "--"}};
    for (const auto& [args, target] : targets) {
        std::string error;
        const auto options = ParseCliOptions(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->Target, target);
        EXPECT_FALSE(options->Help);
    }
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--"}, {"a.exe", "--", "b.exe"}, {"--", "a.exe", "b.exe"}, {"-target.exe"}}) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions(wrong, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(CliUsage().find("[--] TARGET"), std::string::npos);
}

TEST(CliOptions, WithoutACodePageTheTargetChoosesIt) {
    std::string error;
    const auto options = ParseCliOptions({"t.exe"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Run.CodePage, 0);
}

TEST(CliOptions, LibraryDeadlineTakesWholeSecondsFromOneToAnHour) {
    const std::pair<std::string, int> accepted[] = {{"1", 1}, {"3600", 3600}, {"0060", 60}, {"90", 90}};
    for (const auto& [text, seconds] : accepted) {
        std::string error;
        const auto options = ParseCliOptions({"--library-deadline", text, "t.exe"}, error);
        ASSERT_TRUE(options) << text << ": " << error;
        EXPECT_EQ(options->Run.LibraryDeadlineSeconds, seconds) << text;
    }
    for (const std::string text : {"0", "3601", "", "-5", "+5", "60s", " 60", "1.5", "99999999999", "4294967297"}) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions({"--library-deadline", text, "t.exe"}, error)) << text;
        EXPECT_EQ(error, "--library-deadline takes 1 to 3600 seconds") << text;
    }
    std::string error;
    EXPECT_FALSE(ParseCliOptions({"t.exe", "--library-deadline"}, error));
    EXPECT_EQ(error, "--library-deadline needs a value");

    const auto defaulted = ParseCliOptions({"t.exe"}, error);
    ASSERT_TRUE(defaulted) << error;
    EXPECT_EQ(defaulted->Run.LibraryDeadlineSeconds, 60);
    EXPECT_NE(CliUsage().find("--library-deadline SECONDS"), std::string::npos);
}

// The help is read on an 80-column terminal.
TEST(CliOptions, UsageFitsEightyColumns) {
    const std::string usage = CliUsage();
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    EXPECT_TRUE(usage.ends_with("\n"));
}
