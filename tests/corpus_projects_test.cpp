// Every real VB6 program of the shared corpus runs to Done, and what the rebuilt project file
// and report say of the project matches the program's original project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "target/run/RunExtraction.h"
#include "tests/CorpusExceptions.h"
#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"
#include "tests/TextLines.h"

using namespace redere6;
using namespace testcorpus;

namespace {

// Each line is split at its first '=' into key and value, and the value keeps its quotes
// (Title="X" gives "\"X\""). Lines without '=' are skipped, and emplace keeps the first value when
// a key repeats, so a key written several times keeps only its first value here.
std::map<std::string, std::string> KeysOf(const std::string& vbp) {
    std::map<std::string, std::string> keys;
    for (const std::string& line : TextLines(vbp)) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) keys.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return keys;
}

// The name of a program's output files.
std::string BaseName(const std::string& path) {
    // The text after the last '/' is used, or the whole path when there is no '/', since npos + 1
    // wraps to 0.
    return redere6::TargetBaseNameOf(path.substr(path.find_last_of('/') + 1));
}

// Why a rebuilt project key differs from the original project file.
constexpr std::string_view kSourceEdited =
    "the source was changed after the build that the corpus holds, and the program is right";
constexpr std::string_view kProductNameIsTitle = "VB6 compiles an empty product name as the title";
constexpr std::string_view kTitleIsName = "VB6 compiles an empty title as the project name";
constexpr std::string_view kOutsideCodePage = "VB6 compiles characters outside its code page as \"?\"";
// Every reason that CompiledAs knows. A difference passes only when one of these both fits the two
// values and is listed in the table for that program and key.
constexpr std::string_view kReasons[] = {kProductNameIsTitle, kTitleIsName, kOutsideCodePage, kSourceEdited};

// Every key in which a program differs from its original project file, with the reason;
// "Objects" stands for the program's list of objects.
constexpr CorpusException kExceptions[] = {
    {"badcodes-vb6/AddressOMatic/AddressOMatic.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/AllAbout/AllAbout.exe", "VersionLegalCopyright", kOutsideCodePage},
    {"badcodes-vb6/AllAbout/AllAbout.exe", "VersionLegalTrademarks", kOutsideCodePage},
    {"badcodes-vb6/AppPath/AppPath.Exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/BitBlast/BitBlast.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/Browse/Browse.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/ErrMsg/ErrMsg.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/Hardcore/Hardcore.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/Meriwether/Meriwether.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TBezier/TBezier.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TCollect/TCollect.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TDictionary/TDictionary.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TEdge/TEdge.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TFolder/TFolder.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TIcon/TIcon.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TImage/TImage.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TMessage/TMessage.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TShortcut/TShortcut.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TSort/TSort.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TSplit2/TSplit2.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TSysMenu/TSysMenu.exe", "VersionProductName", kProductNameIsTitle},
    {"badcodes-vb6/TThread/TThread.exe", "VersionProductName", kProductNameIsTitle},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "Objects", kSourceEdited},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "Title", kTitleIsName},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "VersionProductName", kProductNameIsTitle},
    {"chuckbolin-vb6/Oscope_10_13_04/Oscope_10_13_04.exe", "Title", kTitleIsName},
    {"chuckbolin-vb6/Oscope_10_13_04/Oscope_10_13_04.exe", "VersionProductName", kProductNameIsTitle},
    {"gabrielfalcao-projetos-vb6/WinsockTwin-Servidor/Servidor.exe", "VersionProductName", kProductNameIsTitle},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "Objects", kSourceEdited},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "Startup", kSourceEdited},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "Title", kTitleIsName},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "VersionProductName", kProductNameIsTitle},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "CompilationType", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Objects", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "VersionComments", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "VersionCompanyName", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "VersionProductName", kProductNameIsTitle},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", "ExeName32", kSourceEdited},
    {"otacomtec-vb6/PAD0002-01-VB/PAD0002-01-VB.exe", "VersionProductName", kProductNameIsTitle},
    {"tannerhelland-vb6-code/Hidden-Markov-model/HMM.exe", "VersionProductName", kProductNameIsTitle},
    {"tannerhelland-vb6-code/Scanner-TWAIN/VB_Scanner_Support.exe", "VersionProductName", kProductNameIsTitle},
    {"tannerhelland-vb6-code/Transparency-2D/Transparency.exe", "VersionProductName", kProductNameIsTitle},
};

// Whether what VB6 writes into a program for a key, for the reason given, is the rebuilt value.
bool CompiledAs(std::string_view reason, const std::string& key, const std::string& original,
                const std::string& rebuilt, const std::map<std::string, std::string>& rebuiltKeys) {
    // Accepted only when the original is the empty quoted string and the rebuilt product name
    // equals the rebuilt Title: an original VersionProductName="" with Title="TBezier" passes when
    // the rebuilt VersionProductName is "TBezier". at() throws if the rebuilt file has no Title.
    if (reason == kProductNameIsTitle)
        return key == "VersionProductName" && original == "\"\"" && rebuilt == rebuiltKeys.at("Title");
    // This is the same rule one step up: an empty original Title must come back as the rebuilt
    // Name.
    if (reason == kTitleIsName) return key == "Title" && original == "\"\"" && rebuilt == rebuiltKeys.at("Name");
    // The original must hold at least one byte of 0x80 or above, and the rebuilt text must hold a
    // '?'. Lengths may be equal or the original one byte longer, as when a two-byte character came
    // back as a single '?'.
    if (reason == kOutsideCodePage)
        return (original.size() == rebuilt.size() + 1 || original.size() == rebuilt.size()) &&
               rebuilt.find('?') != std::string::npos && std::any_of(original.begin(), original.end(), [](char c) {
                   return static_cast<unsigned char>(c) >= 0x80;
               });
    // Any pair of values fits this reason; only the exceptions table limits where it applies.
    return reason == kSourceEdited;
}

TEST_F(CorpusTest, EveryVb6ProgramRunsToDoneWithItsOriginalProjectData) {
    int checked = 0;
    CorpusExceptions exceptions(kExceptions);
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
        // The rebuilt CompilationType must be "-1" for a P-code program and "0" for any other
        // mode.
        EXPECT_EQ(rebuilt.at("CompilationType"), program.Mode == "P-code" ? "-1" : "0");

        const auto projects = ProjectFilesOf(program);
        ASSERT_FALSE(projects.empty());
        // Only the first project file of the program is read.
        const OriginalProject original = ReadOriginalProject(projects.front());
        for (const char* key :
             {"Name", "Title", "ExeName32", "Startup", "CompilationType", "VersionComments", "VersionCompanyName",
              "VersionFileDescription", "VersionLegalCopyright", "VersionLegalTrademarks", "VersionProductName"}) {
            const auto found = original.Keys.find(key);
            // A key absent from the original counts as the empty quoted string, so a rebuilt
            // "\"\"" matches it. A key absent from the rebuilt file reads "(missing)", which then
            // shows in the failure message.
            const std::string expected = found != original.Keys.end() ? found->second : "\"\"";
            const std::string actual = rebuilt.count(key) ? rebuilt.at(key) : std::string("(missing)");
            if (expected == actual) continue;
            // The && short-circuits, so Covers is consulted only for a reason that already
            // explains the values. A table entry whose reason does not fit is never reached for
            // that difference.
            const bool covered = std::any_of(std::begin(kReasons), std::end(kReasons), [&](std::string_view reason) {
                return CompiledAs(reason, key, expected, actual, rebuilt) &&
                       exceptions.Covers(program.LocalPath, key, reason);
            });
            if (!covered) ADD_FAILURE() << key << ": original " << expected << ", rebuilt " << actual;
        }

        // The pool lines are kept as a multiset, so repeated object names are counted. erase by
        // value removes every copy of the end marker and of the lone-space line.
        std::multiset<std::string> pool(run.Window.ObjectPool.Lines().begin(), run.Window.ObjectPool.Lines().end());
        for (const char* extra : {"--End of module list--", " "}) pool.erase(extra);
        // Only an item-count line carrying the original's count is removed: with 3 objects this is
        // "--Item count: 3--". A different count leaves its line in the pool, and the pools then
        // differ.
        pool.erase("--Item count: " + std::to_string(original.ObjectNames.size()) + "--");
        const std::multiset<std::string> originalPool(original.ObjectNames.begin(), original.ObjectNames.end());
        // For a program with an "Objects" entry that has unresolved files or a differing pool,
        // both checks are skipped and the program is not counted in checked. Covers is asked only
        // when one of these differences is present.
        if ((!original.UnresolvedFiles.empty() || pool != originalPool) &&
            exceptions.Covers(program.LocalPath, "Objects", kSourceEdited))
            continue;
        EXPECT_TRUE(original.UnresolvedFiles.empty());
        EXPECT_EQ(pool, originalPool);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    exceptions.ExpectEveryEntryUsed();
    // One line per code page. Program names are listed only for a page with at most three
    // programs.
    for (const auto& [codePage, programs] : codePages) {
        std::cout << "code page " << codePage << ": " << programs.size() << " programs";
        if (programs.size() <= 3)
            for (const std::string& name : programs) std::cout << " " << name;
        std::cout << "\n";
    }
}

// Negative files must fail. A VB5 file must fail with status 206 and the VB5 message, and any
// other file with some positive status. In every case no .vbp may be written.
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
