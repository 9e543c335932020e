// Every real VB6 program of the shared corpus runs to Done, and what the rebuilt project file
// and report say of the project matches the program's original project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

using namespace redere6;
using namespace testcorpus;

namespace {

std::map<std::string, std::string> KeysOf(const std::string& vbp) {
    std::map<std::string, std::string> keys;
    for (const std::string& line : TextLines(vbp)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) keys.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return keys;
}

std::string BaseName(const std::string& path) {
    std::string title = path.substr(path.find_last_of('/') + 1);
    return title.size() > 4 && title[title.size() - 4] == '.' ? title.substr(0, title.size() - 4) : title;
}

// Programs whose source was changed after the build that the corpus holds: these keys differ
// between the original project file and the program, and the program is right.
const std::map<std::string, std::set<std::string>> kSourceEditedAfterBuild = {
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe",
     {"CompilationType", "VersionComments", "VersionCompanyName", "Objects"}},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", {"Objects"}},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", {"Startup", "Objects"}},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", {"ExeName32"}},
};

// What VB6 itself writes into a program for a project key left empty, or cannot keep.
bool CompiledDifferently(const std::string& key, const std::string& original, const std::string& rebuilt,
                         const std::map<std::string, std::string>& rebuiltKeys) {
    // An empty product name is compiled as the title, an empty title as the project name.
    if (key == "VersionProductName" && original == "\"\"") return rebuilt == rebuiltKeys.at("Title");
    if (key == "Title" && original == "\"\"") return rebuilt == rebuiltKeys.at("Name");
    // Characters outside the compiler's code page become "?" in the version texts.
    if (original.size() == rebuilt.size() + 1 || original.size() == rebuilt.size()) {
        return rebuilt.find('?') != std::string::npos && std::any_of(original.begin(), original.end(), [](char c) {
                   return static_cast<unsigned char>(c) >= 0x80;
               });
    }
    return false;
}

TEST_F(CorpusTest, EveryVb6ProgramRunsToDoneWithItsOriginalProjectData) {
    int checked = 0;
    // The version texts below come back in the code page each program was given: a wrong choice
    // would show as a text that differs from the original project file.
    std::map<int, std::vector<std::string>> codePages;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative()) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
        const std::string base = BaseName(program.ExePath);
        ASSERT_TRUE(run.Files.count(base + ".vbp"));
        ASSERT_TRUE(run.Files.count(base + ".txt"));
        const auto rebuilt = KeysOf(run.Files.at(base + ".vbp"));
        codePages[run.Window.CodePage].push_back(base);
        EXPECT_EQ(rebuilt.at("CompilationType"), program.Mode == "P-code" ? "-1" : "0");

        const auto projects = ProjectFilesOf(program);
        ASSERT_FALSE(projects.empty());
        const OriginalProject original = ReadOriginalProject(projects.front());
        const auto edited = kSourceEditedAfterBuild.count(program.LocalPath)
                                ? kSourceEditedAfterBuild.at(program.LocalPath)
                                : std::set<std::string>{};
        for (const char* key :
             {"Name", "Title", "ExeName32", "Startup", "CompilationType", "VersionComments", "VersionCompanyName",
              "VersionFileDescription", "VersionLegalCopyright", "VersionLegalTrademarks", "VersionProductName"}) {
            if (edited.count(key)) continue;
            const auto found = original.Keys.find(key);
            const std::string expected = found != original.Keys.end() ? found->second : "\"\"";
            const std::string actual = rebuilt.count(key) ? rebuilt.at(key) : std::string("(missing)");
            if (expected != actual && !CompiledDifferently(key, expected, actual, rebuilt))
                ADD_FAILURE() << key << ": original " << expected << ", rebuilt " << actual;
        }

        if (edited.count("Objects")) continue;
        EXPECT_TRUE(original.UnresolvedFiles.empty());
        std::multiset<std::string> pool(run.Window.ObjectPool.Lines().begin(), run.Window.ObjectPool.Lines().end());
        for (const char* extra : {"--End of module list--", " "}) pool.erase(extra);
        pool.erase("--Item count: " + std::to_string(original.ObjectNames.size()) + "--");
        EXPECT_EQ(pool, std::multiset<std::string>(original.ObjectNames.begin(), original.ObjectNames.end()));
        ++checked;
    }
    EXPECT_GT(checked, 0);
    for (const auto& [codePage, programs] : codePages) {
        std::cout << "code page " << codePage << ": " << programs.size() << " programs";
        if (programs.size() <= 3)
            for (const std::string& name : programs) std::cout << " " << name;
        std::cout << "\n";
    }
}

TEST_F(CorpusTest, NonVb6FilesAreRefusedWithTheirNumber) {
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (!program.IsNegative()) continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        if (program.IsVb5()) {
            EXPECT_EQ(run.Status, 206);
            EXPECT_NE(run.Window.Error.Text.find("Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)"),
                      std::string::npos);
        } else {
            EXPECT_GT(run.Status, 0);
        }
        EXPECT_FALSE(run.Files.count(BaseName(program.ExePath) + ".vbp"));
    }
}

}  // namespace
