// A code page that has to be guessed from the target's texts while the charset detector cannot be
// loaded is said once: on the command line's standard error, in Object Details (which the report
// holds) and on the report's Code Page Chosen By line. A target that names its own code page, or a
// code page given, needs no guess and hears nothing. The loader is kept from ICU by an unloadable
// file of the library's name ahead of it on the library path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/CharsetDetector.h"
#include "platform/CodePage.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace testplant;
using namespace testsupport;
namespace fs = std::filesystem;

constexpr const char* kNotGuessed = "the charset detector could not be loaded: ";

// The sample target, English throughout, with Cyrillic form texts long enough for a guess.
TargetSpec CyrillicFormTexts(std::uint32_t lcid) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.vbHeaderLcid = lcid;
    spec.guiForms[1].caption = redere6::ToCodePage(u"Настройки подключения к базе данных", 1251);
    spec.guiForms[0].stream->controls[0].properties[0] =
        prop::Text(1, redere6::ToCodePage(u"Имя пользователя и пароль для входа", 1251));
    return spec;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class CodePageNotGuessed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directory(noIcu);
        WriteFile(noIcu + "/" + redere6::CharsetDetectorLibrary(), "");
    }
    void Save(const std::string& name, const TargetSpec& spec) {
        const auto bytes = BuildTarget(spec).bytes;
        WriteFile(temp.Path() + "/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // The report of the run of that target's name.
    std::string Report(const std::string& name) const {
        for (const auto& entry : fs::directory_iterator(app + "/Extract/" + name))
            if (entry.path().extension() == ".txt") return ReadFile(entry.path().string());
        return {};
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string err = temp.Path() + "/stderr.txt";
    const std::string noIcu = temp.Path() + "/noicu";
};

TEST_F(CodePageNotGuessed, AGuessThatCannotBeMadeIsSaidOnceWhereverTheUserLooks) {
    Save("cyrillic.exe", CyrillicFormTexts(0x409));
    const CliRun run = RunCli(temp.Path(), {"--app-folder", app, "cyrillic.exe"}, err, {"LD_LIBRARY_PATH=" + noIcu});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::string report = Report("cyrillic");
    EXPECT_NE(report.find("\r\nCode Page: 1252\r\n"), std::string::npos);

    // The loader's reason, as the report's line gives it, names the library it could not load.
    const std::string chosenBy = std::string("\r\nCode Page Chosen By: Default (") + kNotGuessed;
    const std::size_t at = report.find(chosenBy);
    ASSERT_NE(at, std::string::npos) << report.substr(0, 2000);
    const std::size_t reasonAt = at + chosenBy.size();
    const std::string reason = report.substr(reasonAt, report.find(")\r\n", reasonAt) - reasonAt);
    EXPECT_NE(reason.find(redere6::CharsetDetectorLibrary()), std::string::npos) << reason;

    const std::string notice = "Code page 1252 used without a guess from the target's texts (" +
                               std::string(kNotGuessed) + reason +
                               "); --codepage N or REDERE6_CODEPAGE=N chooses another";
    EXPECT_EQ(Occurrences(run.Err, "redere6-cli: " + notice + "\n"), 1u) << run.Err;
    EXPECT_EQ(Occurrences(run.Err, kNotGuessed), 1u) << run.Err;
    // Object Details, which the report holds, has the notice once.
    EXPECT_EQ(Occurrences(report, "\r\n" + notice + "\r\n"), 1u);
    EXPECT_EQ(Occurrences(report, kNotGuessed), 2u) << "the Chosen By line and Object Details";
}

TEST_F(CodePageNotGuessed, NothingIsSaidWhenNoGuessIsNeeded) {
    Save("russian.exe", CyrillicFormTexts(0x419));
    Save("cyrillic.exe", CyrillicFormTexts(0x409));
    Save("sample.exe", MakeSampleTargetSpec());
    struct Case {
        const char* Target;
        std::vector<std::string> Options;
        std::vector<std::string> Environment;
        const char* CodePage;
        const char* ChosenBy;
    };
    const std::vector<std::string> blocked{"LD_LIBRARY_PATH=" + noIcu};
    const Case cases[] = {
        {"russian", {}, blocked, "1251", "Language Id (VB Header)"},
        {"cyrillic", {"--codepage", "1251"}, blocked, "1251", "Option"},
        // Texts in ASCII leave nothing to guess: the detector is not asked.
        {"sample", {}, blocked, "1252", "Default"},
        // With the detector at hand, the same texts are guessed as before.
        {"cyrillic", {}, {}, "1251", "Text Bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Target) + " " + c.ChosenBy);
        std::vector<std::string> args{"--app-folder", app};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.push_back(std::string(c.Target) + ".exe");
        const CliRun run = RunCli(temp.Path(), args, err, c.Environment);
        ASSERT_EQ(run.Exit, 0) << run.Err;
        EXPECT_EQ(run.Err.find("charset detector"), std::string::npos) << run.Err;
        const std::string report = Report(c.Target);
        EXPECT_NE(report.find(std::string("\r\nCode Page: ") + c.CodePage + "\r\n"), std::string::npos);
        EXPECT_NE(report.find(std::string("\r\nCode Page Chosen By: ") + c.ChosenBy + "\r\n"), std::string::npos);
        EXPECT_EQ(report.find("charset detector"), std::string::npos);
    }
}

}  // namespace
