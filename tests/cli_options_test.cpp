/*
 * Checks ParseCliOptions against argument lists. Each case builds a vector of strings and parses
 * it into an optional CliOptions, with a message written to a caller's error string. A case then
 * checks either the fields that were filled (the Run settings, AppFolder, Target, Help and
 * Version) or the exact wording of a refusal. A refusal shows as an empty optional, and several
 * cases also require a non-empty message. CliUsage is searched for phrases the options promise and
 * measured line by line for width.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cli/CliOptions.h"

using namespace redere6;

// One list sets every option the dialog has. --offsets without --verbose leaves Verbose false, and
// the second parse shows the reverse, so the two flags are set independently.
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

// Every option with a value takes it as the next argument or after "=", with the same result and the
// same refusals; an option without a value refuses one after "=".
TEST(CliOptions, EveryOptionWithAValueTakesItEitherWay) {
    // Took is a predicate on the parsed options, so one table can check fields of Run and the
    // top-level AppFolder alike.
    struct Case {
        const char* Option;
        const char* Value;
        std::function<bool(const CliOptions&)> Took;
    };
    // The "a=b" row shows that a value is split at its first '=' only. The empty row shows that
    // the parser itself accepts an empty --app-folder; the run refuses it later, as a usage error.
    const Case cases[] = {
        {"--object-details", "2", [](const CliOptions& o) { return o.Run.ObjectDetailsOption == 2; }},
        {"--composite", "4", [](const CliOptions& o) { return o.Run.CompositeOption == 4; }},
        {"--idc", "1", [](const CliOptions& o) { return o.Run.IDCOption == 1; }},
        {"--codepage", "936", [](const CliOptions& o) { return o.Run.CodePage == 936; }},
        {"--app-folder", "out", [](const CliOptions& o) { return o.AppFolder == "out"; }},
        {"--app-folder", "a=b", [](const CliOptions& o) { return o.AppFolder == "a=b"; }},
        {"--app-folder", "", [](const CliOptions& o) { return o.AppFolder == ""; }},
        {"--library-deadline", "90", [](const CliOptions& o) { return o.Run.LibraryDeadlineSeconds == 90; }},
    };
    for (const Case& c : cases) {
        const std::string option = c.Option;
        // Each case is tried in three spellings that must agree. For example,
        // {"--idc","1","t.exe"}, {"--idc=1","t.exe"} and {"t.exe","--idc=1"} must all give
        // IDCOption 1 and Target "t.exe", so an option may also follow the target.
        for (const std::vector<std::string>& args : {std::vector<std::string>{option, c.Value, "t.exe"},
                                                     std::vector<std::string>{option + "=" + c.Value, "t.exe"},
                                                     std::vector<std::string>{"t.exe", option + "=" + c.Value}}) {
            std::string error;
            const auto options = ParseCliOptions(args, error);
            ASSERT_TRUE(options) << ::testing::PrintToString(args) << ": " << error;
            EXPECT_TRUE(c.Took(*options)) << ::testing::PrintToString(args);
            EXPECT_EQ(options->Target, "t.exe") << ::testing::PrintToString(args);
        }
    }

    // Each refusal must match its message exactly. A code page is quoted as given, leading space
    // included. An empty value after '=' still counts as a value for --verbose, and an unknown
    // option is named with its '=' part.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--composite=5", "t.exe"}, "--composite takes 0 to 4"},
        {{"--composite=", "t.exe"}, "--composite takes 0 to 4"},
        {{"--object-details=x", "t.exe"}, "--object-details takes 0 to 3"},
        {{"--idc=3", "t.exe"}, "--idc takes 0 to 2"},
        {{"--codepage=12345", "t.exe"},
         "--codepage takes a code page this system can convert, such as 1252, 1251 or 936, not \"12345\""},
        {{"--codepage", "abc", "t.exe"},
         "--codepage takes a code page this system can convert, such as 1252, 1251 or 936, not \"abc\""},
        {{"--codepage=65001", "t.exe"},
         "--codepage takes a code page this system can convert, such as 1252, 1251 or 936, not \"65001\""},
        {{"--codepage", " 1251", "t.exe"},
         "--codepage takes a code page this system can convert, such as 1252, 1251 or 936, not \" 1251\""},
        {{"--library-deadline=0", "t.exe"}, "--library-deadline takes 1 to 3600 seconds"},
        {{"t.exe", "--idc"}, "--idc needs a value"},
        {{"--offsets=1", "t.exe"}, "--offsets takes no value"},
        {{"--verbose=", "t.exe"}, "--verbose takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--bogus=1", "t.exe"}, "unknown option --bogus=1"},
    };
    for (const auto& [args, expected] : refused) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions(args, error)) << expected;
        EXPECT_EQ(error, expected);
    }
    // A target's "=" is its own, before "--" too.
    std::string error;
    const auto target = ParseCliOptions({"a=b.exe"}, error);
    ASSERT_TRUE(target) << error;
    EXPECT_EQ(target->Target, "a=b.exe");
    // The help must promise that the two spellings are the same, which the loop above holds it to.
    EXPECT_NE(CliUsage().find("--app-folder DIR and --app-folder=DIR are the same."), std::string::npos);
}

// The window lets only one of the two be chosen: the command line refuses both, in either order and
// beside any other option, with one line that says why.
TEST(CliOptions, VerboseWithOffsetsIsAUsageError) {
    // The last list puts --help after both flags and is still refused, so the conflict is judged
    // before help is answered. The other lists vary the order and mix in other options.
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
    // The empty list fails for lack of a target. Other lists fail with two targets, a value
    // missing at the end, or a code page with a sign or trailing letters. Only a non-empty message
    // is required here.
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
                                                         {"--app-folder"}};
    for (const auto& args : wrong) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions(args, error));
        EXPECT_FALSE(error.empty());
    }
    // --help alone parses without a target and sets Help.
    std::string error;
    const auto help = ParseCliOptions({"--help"}, error);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->Help);
}

// -h is --help; --version needs no target, and neither takes a value.
TEST(CliOptions, HelpAndVersionNeedNoTarget) {
    // A pointer to a bool member of CliOptions picks the flag each row expects, read back through
    // .*. A target or another option beside --version is no error.
    const std::pair<std::vector<std::string>, bool CliOptions::*> answered[] = {
        {{"-h"}, &CliOptions::Help},
        {{"--help"}, &CliOptions::Help},
        {{"--version"}, &CliOptions::Version},
        {{"--app-folder", "x", "--version"}, &CliOptions::Version},
        {{"--version", "t.exe"}, &CliOptions::Version},
    };
    for (const auto& [args, flag] : answered) {
        std::string error;
        const auto options = ParseCliOptions(args, error);
        ASSERT_TRUE(options) << ::testing::PrintToString(args) << ": " << error;
        EXPECT_TRUE((*options).*flag) << ::testing::PrintToString(args);
    }
    // The expected message is the text before '=' plus " takes no value". For example, "-h=1"
    // gives "-h takes no value", so -h is named as written, not as --help.
    for (const char* valued : {"--version=1", "-h=1"}) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions({valued}, error));
        EXPECT_EQ(error, std::string(valued).substr(0, std::string(valued).find('=')) + " takes no value");
    }
}

// After "--" every argument is a target, even one that begins with '-'. A lone "-" is a target
// without it. In the last row "-app" is taken as the value of --app-folder, and the second "--"
// becomes the target.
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
    // Refused: "--" with no target, a second target on either side of "--", and a name with a
    // leading '-' given without "--".
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--"}, {"a.exe", "--", "b.exe"}, {"--", "a.exe", "b.exe"}, {"-target.exe"}}) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions(wrong, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(CliUsage().find("[--] TARGET"), std::string::npos);
}

// Without --codepage, CodePage is 0, and the front-end test shows the target then choosing 1252
// for the sample.
TEST(CliOptions, WithoutACodePageTheTargetChoosesIt) {
    std::string error;
    const auto options = ParseCliOptions({"t.exe"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Run.CodePage, 0);
}

TEST(CliOptions, LibraryDeadlineTakesWholeSecondsFromOneToAnHour) {
    // Leading zeros are accepted: "0060" gives 60.
    const std::pair<std::string, int> accepted[] = {{"1", 1}, {"3600", 3600}, {"0060", 60}, {"90", 90}};
    for (const auto& [text, seconds] : accepted) {
        std::string error;
        const auto options = ParseCliOptions({"--library-deadline", text, "t.exe"}, error);
        ASSERT_TRUE(options) << text << ": " << error;
        EXPECT_EQ(options->Run.LibraryDeadlineSeconds, seconds) << text;
    }
    // Only plain digits from 1 to 3600 pass; signs, spaces, units and decimals are refused.
    // 4294967297 is 2^32+1, which a 32-bit wrap would turn into 1, and it too must be refused.
    for (const std::string text : {"0", "3601", "", "-5", "+5", "60s", " 60", "1.5", "99999999999", "4294967297"}) {
        std::string error;
        EXPECT_FALSE(ParseCliOptions({"--library-deadline", text, "t.exe"}, error)) << text;
        EXPECT_EQ(error, "--library-deadline takes 1 to 3600 seconds") << text;
    }
    std::string error;
    EXPECT_FALSE(ParseCliOptions({"t.exe", "--library-deadline"}, error));
    EXPECT_EQ(error, "--library-deadline needs a value");

    // The same error string is reused; only the result and the default of 60 seconds are checked.
    const auto defaulted = ParseCliOptions({"t.exe"}, error);
    ASSERT_TRUE(defaulted) << error;
    EXPECT_EQ(defaulted->Run.LibraryDeadlineSeconds, 60);
    EXPECT_NE(CliUsage().find("--library-deadline SECONDS"), std::string::npos);
}

// The help is read on an 80-column terminal.
TEST(CliOptions, UsageFitsEightyColumns) {
    // Each line is measured from its start to its newline, newline excluded. A last line without a
    // newline would escape the loop, which the ends_with check rules out.
    const std::string usage = CliUsage();
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    EXPECT_TRUE(usage.ends_with("\n"));
}
