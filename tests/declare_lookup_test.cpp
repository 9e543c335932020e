// The Declare lookup: which catalogue a library name selects, which entry answers a routine, and the
// comment line when none does. Small catalogues made here show each rule.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "apicatalogue/ApiCatalogue.h"
#include "apicatalogue/DeclareLookup.h"
#include "platform/AsciiCase.h"
#include "platform/LibraryNames.h"

namespace {

using namespace redere6;
using namespace std::string_literals;

constexpr DeclareEntry kAlpha[] = {
    {"Declare Sub CopyMemory Lib \"alpha\" Alias \"RtlMoveMemory\" (Destination As Any, Source As Any, ByVal Length "
     "As Long)",
     "RtlMoveMemory"},
    {"Declare Function ExtFloodFill Lib \"alpha\" Alias \"ExtFloodFill\" (ByVal hdc As Long) As Long", "ExtFloodFill"},
    {"Declare Function FloodFill Lib \"alpha\" Alias \"FloodFill\" (ByVal hdc As Long) As Long", "FloodFill"},
    {"Declare Function GetCurrentTime Lib \"alpha\" Alias \"GetTickCount\" () As Long", "GetTickCount"},
    {"Declare Function GetTickCount Lib \"alpha\" Alias \"GetTickCount\" () As Long", "GetTickCount"},
    {"Declare Function SHFileOperation Lib \"alpha\" Alias \" SHFileOperationA\" (lpFileOp As Any) As Long",
     "SHFileOperationA"},
};
constexpr DeclareEntry kBeta[] = {
    {"Declare Function Beep Lib \"beta\" (ByVal dwFreq As Long, ByVal dwDuration As Long) As Long", "Beep"},
};
constexpr DeclareEntry kSpool[] = {
    {"Declare Function OpenPrinter Lib \"spool.drv\" Alias \"OpenPrinterA\" (ByVal pPrinterName As String) As Long",
     "OpenPrinterA"},
};
constexpr std::array<DeclareCatalogue, 3> kCatalogues = {{
    {"alpha.dll", "alpha", kAlpha},
    {"beta.dll", "beta", kBeta},
    {"spool.drv", "", kSpool},
}};

std::string Alpha(std::size_t i) { return std::string(kAlpha[i].Statement); }

TEST(DeclareLookup, LibraryNameSelectsOneCatalogueByItsLowerCaseName) {
    const std::string beep(kBeta[0].Statement);
    const std::string printer(kSpool[0].Statement);
    const struct {
        std::string Library;
        std::string Routine;
        std::string Answer;
    } cases[] = {
        {"beta", "Beep", beep},
        {"BETA.DLL", "Beep", beep},
        {"Beta.Dll", "Beep", beep},
        {"spool.drv", "OpenPrinterA", printer},
        {"SPOOL.DRV", "OpenPrinterA", printer},
        // Only the name of a catalogue with an empty bare name selects it, never the empty name.
        {"spool", "OpenPrinterA", "'Declare spool:OpenPrinterA"},
        {"", "OpenPrinterA", "'Declare :OpenPrinterA"},
        {"beta ", "Beep", "'Declare beta :Beep"},
        {" beta", "Beep", "'Declare  beta:Beep"},
        {"C:\\Windows\\beta.dll", "Beep", "'Declare C:\\Windows\\beta.dll:Beep"},
        {"beta.exe", "Beep", "'Declare beta.exe:Beep"},
        {"gamma.dll", "Beep", "'Declare gamma.dll:Beep"},
        // Another catalogue's entry answers only when its Lib text names the library.
        {"alpha", "Beep", "'Declare alpha:Beep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Library + ":" + c.Routine);
        EXPECT_EQ(LookupDeclare(kCatalogues, c.Library, c.Routine), c.Answer);
    }
}

TEST(DeclareLookup, ExactKeyFirstThenTheFirstEntryThatHoldsTheRoutine) {
    const struct {
        std::string Routine;
        std::string Answer;
    } cases[] = {
        // ExtFloodFill comes first and holds "FloodFill", yet the exact Key wins.
        {"FloodFill", Alpha(2)},
        {"FLOODFILL", Alpha(2)},
        // GetCurrentTime and GetTickCount both export GetTickCount: the one named as the export answers.
        {"GetTickCount", Alpha(4)},
        {"gettickcount", Alpha(4)},
        {"rtlmovememory", Alpha(0)},
        // Inside a longer word, and inside the parameter text.
        {"MoveMemory", Alpha(0)},
        {"Flood", Alpha(1)},
        {"LENGTH", Alpha(0)},
        {"ByVal hdc", Alpha(1)},
        // Exactly as stored: the blank inside the Alias stays.
        {"SHFileOperationA", Alpha(5)},
        {" shfileoperationa\"", Alpha(5)},
        {"NoSuchRoutine", "'Declare alpha:NoSuchRoutine"},
        // An empty routine is in every entry, and names none of them.
        {"", "'Declare alpha:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Routine);
        EXPECT_EQ(LookupDeclare(kCatalogues, "alpha", c.Routine), c.Answer);
    }
}

TEST(DeclareLookup, EveryPartOfAnEntryFindsItInAnyCaseAndNothingElseDoes) {
    // One entry whose Key no part equals, so the text search alone answers.
    constexpr DeclareEntry kOnly[] = {
        {"Declare Function FloodFill Lib \"alpha\" Alias \"FloodFillA\" (ByVal hdc As Long, ByVal x As Long) As Long",
         "~"},
    };
    const std::array<DeclareCatalogue, 1> only = {{{"only.dll", "only", kOnly}}};
    const std::string statement(kOnly[0].Statement);
    const auto flipped = [](std::string text) {
        for (char& c : text) c = std::isupper(static_cast<unsigned char>(c)) ? AsciiLower(c) : AsciiUpper(c);
        return text;
    };
    for (std::size_t at = 0; at < statement.size(); ++at) {
        for (std::size_t length = 1; at + length <= statement.size(); ++length) {
            const std::string part = statement.substr(at, length);
            SCOPED_TRACE(part);
            ASSERT_EQ(LookupDeclare(only, "only", part), statement);
            ASSERT_EQ(LookupDeclare(only, "only", flipped(part)), statement);
            // No entry holds a "#", wherever it stands in the routine.
            for (const std::size_t changed : {std::size_t{0}, length / 2, length - 1}) {
                std::string absent = part;
                absent[changed] = '#';
                ASSERT_EQ(LookupDeclare(only, "only", absent), "'Declare only:" + absent);
            }
        }
    }
    ASSERT_EQ(LookupDeclare(only, "only", statement + " "), "'Declare only:" + statement + " ");
}

// Entries filed under another library's catalogue, and the one library a catalogue is named for.
constexpr DeclareEntry kHome[] = {
    {"Declare Function Hum Lib \"home\" (ByVal ChirpCount As Long) As Long", "Hum"},
    {"Declare Function Beep Lib \"home\" () As Long", "Beep"},
};
constexpr DeclareEntry kHost[] = {
    {"Declare Function Beep Lib \"Home.dll\" (ByVal Loud As Long) As Long", "Beep"},
    {"Declare Function Chirp Lib \"HOME.DLL\" (ByVal Tweet As Long) As Long", "Chirp"},
    {"Declare Function Drone Lib \"away\" Alias \"DroneA\" (ByVal Wings As Long) As Long", "DroneA"},
    {"Declare Function PrintIt Lib \"spool.drv\" () As Long", "PrintIt"},
};
constexpr DeclareEntry kLater[] = {
    {"Declare Function Chirp Lib \"home\" (ByVal Other As Long) As Long", "Chirp"},
};
constexpr std::array<DeclareCatalogue, 3> kFiledElsewhere = {{
    {"home.dll", "home", kHome},
    {"host.dll", "host", kHost},
    {"later.dll", "later", kLater},
}};

TEST(DeclareLookup, AnEntryFiledUnderAnotherLibraryAnswersForTheLibraryItsLibNames) {
    const std::string beep(kHome[1].Statement), hum(kHome[0].Statement);
    const std::string chirp(kHost[1].Statement), drone(kHost[2].Statement), print(kHost[3].Statement);
    const struct {
        std::string Library;
        std::string Routine;
        std::string Answer;
    } cases[] = {
        // The library's own catalogue answers first.
        {"home", "Beep", beep},
        {"home", "Count", hum},
        {"host", "DroneA", drone},
        // Then the first entry of any catalogue whose Lib text names the library, ASCII case-blind, with or
        // without ".dll" on either side; an exact Key before an own entry that merely holds the routine.
        {"home", "Chirp", chirp},
        {"HOME.DLL", "chirp", chirp},
        {"Home.Dll", "CHIRP", chirp},
        {"home", "Tweet", chirp},
        {"home", "Wings", "'Declare home:Wings"},
        // A library no catalogue is named for.
        {"away", "DroneA", drone},
        {"AWAY.DLL", "dronea", drone},
        {"away", "Wings", drone},
        {"away.drv", "DroneA", "'Declare away.drv:DroneA"},
        {"away ", "DroneA", "'Declare away :DroneA"},
        {"C:\\away.dll", "DroneA", "'Declare C:\\away.dll:DroneA"},
        {"", "DroneA", "'Declare :DroneA"},
        {"away", "", "'Declare away:"},
        // Only ".dll" is dropped: "spool.drv" names no "spool".
        {"spool.drv", "PrintIt", print},
        {"SPOOL.DRV", "PrintIt", print},
        {"spool", "PrintIt", "'Declare spool:PrintIt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Library + ":" + c.Routine);
        EXPECT_EQ(LookupDeclare(kFiledElsewhere, c.Library, c.Routine), c.Answer);
    }
}

TEST(DeclareLookup, OfTheEntriesExportingTheRoutineTheOneNamedAsItAnswersElseTheFirst) {
    constexpr DeclareEntry kOwn[] = {
        {"Declare Function Tally Lib \"own\" Alias \"Count\" () As Long", "Count"},
        {"Declare Function Total Lib \"own\" Alias \"Count\" () As Long", "Count"},
        {"Declare Sub Rest Lib \"own\" Alias \"Pause\" ()", "Pause"},
        {"Declare Sub Wait Lib \"own\" Alias \"Pause\" ()", "Pause"},
        {"Declare Sub Pause Lib \"own\" Alias \"Pause\" ()", "Pause"},
        {"Declare Function Ring Lib \"own\" Alias \"Bell\" () As Long", "Bell"},
        {"Declare Function SoundsLikeBell Lib \"own\" Alias \"Bellow\" () As Long", "Bellow"},
        {"Declare Function BELLOW Lib \"own\" Alias \"Bellow\" () As Long", "Bellow"},
    };
    constexpr DeclareEntry kOther[] = {
        {"Declare Function Bell Lib \"own.dll\" () As Long", "Bell"},
        {"Declare Function Total Lib \"own\" Alias \"Count\" (ByVal Other As Long) As Long", "Count"},
    };
    const std::array<DeclareCatalogue, 2> catalogues = {{{"own.dll", "own", kOwn}, {"other.dll", "other", kOther}}};
    const auto own = [&](std::size_t i) { return std::string(kOwn[i].Statement); };
    const struct {
        std::string Routine;
        std::string Answer;
    } cases[] = {
        // No entry is named as the export: the first that exports it, the own catalogue's before another's.
        {"Count", own(0)},
        // A Sub as well as a Function, wherever it stands among them, in any case.
        {"Pause", own(4)},
        {"PAUSE", own(4)},
        // An entry filed under another catalogue whose Lib text names the library is one of them.
        {"Bell", std::string(kOther[0].Statement)},
        // A name that merely begins with the export names another routine; names compare ASCII case-blind.
        {"Bellow", own(7)},
        // A routine that is no export still finds the first text that holds it.
        {"Rest", own(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Routine);
        EXPECT_EQ(LookupDeclare(catalogues, "own", c.Routine), c.Answer);
    }
}

TEST(DeclareLookup, CommentLineKeepsBothNamesAsPassedOnOneLine) {
    const struct {
        std::string Library;
        std::string Routine;
        std::string Answer;
    } cases[] = {
        {"ALPHA", "NoSuchRoutine", "'Declare ALPHA:NoSuchRoutine"},
        {"Imagehlp.DLL", "MakeSureDirectoryPathExists", "'Declare Imagehlp.DLL:MakeSureDirectoryPathExists"},
        {"al\r\npha\0"s, "Beep", "'Declare al<CR><LF>pha:Beep"},
        {"alpha", "Flood\rFill\0"s, "'Declare alpha:Flood<CR>Fill"},
        {"\0"s, "\n"s, "'Declare :<LF>"},
        {"", "", "'Declare :"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        EXPECT_EQ(LookupDeclare(kCatalogues, c.Library, c.Routine), c.Answer);
    }
}

TEST(DeclareLookup, DefaultCatalogueAnswersFromEveryLibraryTable) {
    for (const DeclareCatalogue& catalogue : DeclareCatalogues()) {
        SCOPED_TRACE(catalogue.NameWithExtension);
        ASSERT_FALSE(catalogue.Entries.empty());
        const DeclareEntry& first = catalogue.Entries.front();
        EXPECT_EQ(DefaultCatalogue().LookupApiDeclare(std::string(catalogue.NameWithExtension), std::string(first.Key)),
                  first.Statement);
        if (!catalogue.BareName.empty()) {
            EXPECT_EQ(DefaultCatalogue().LookupApiDeclare(std::string(catalogue.BareName), std::string(first.Key)),
                      first.Statement);
        }
    }
    EXPECT_EQ(DefaultCatalogue().LookupApiDeclare("winspool", "OpenPrinterA"), "'Declare winspool:OpenPrinterA");
}

TEST(DeclareLookup, CatalogueNamesSelectAsWrittenInLowerCaseAndTheFirstNamedWins) {
    constexpr DeclareEntry kUpper[] = {{"Declare Function Tick Lib \"lower\" () As Long", "Tick"}};
    constexpr DeclareEntry kFirst[] = {{"Declare Function Tock Lib \"twin\" () As Long", "Tock"}};
    constexpr DeclareEntry kSecond[] = {
        {"Declare Function Tock Lib \"twin.dll\" (ByVal Second As Long) As Long", "Tock"},
        {"Declare Function Tuck Lib \"elsewhere\" () As Long", "Tuck"},
        {"Declare Function Tack Lib \"twin\" () As Long", "Tack"},
    };
    const std::array<DeclareCatalogue, 4> catalogues = {{
        {"Upper.dll", "UPPER", kUpper},
        {"twin.dll", "", kFirst},
        {"other.dll", "twin", kSecond},
        {"", "blank", kSecond},
    }};
    const struct {
        std::string Library;
        std::string Routine;
        std::string Answer;
    } cases[] = {
        // A name with an upper-case letter selects nothing; the entry still answers for its Lib text.
        {"Upper.dll", "Tick", "'Declare Upper.dll:Tick"},
        {"UPPER", "Tick", "'Declare UPPER:Tick"},
        {"upper", "Tick", "'Declare upper:Tick"},
        {"Lower.DLL", "Tick", std::string(kUpper[0].Statement)},
        // "twin.dll" is the first catalogue's name, "twin" the second's: each selects its own, and its own
        // entry answers before an earlier catalogue's entry that names the library too.
        {"TWIN.DLL", "Tock", std::string(kFirst[0].Statement)},
        {"twin", "Tock", std::string(kSecond[0].Statement)},
        {"twin", "Second", std::string(kSecond[0].Statement)},
        {"twin.dll", "Tack", std::string(kSecond[2].Statement)},
        {"twin.dll", "Tuck", "'Declare twin.dll:Tuck"},
        {"blank", "Tuck", std::string(kSecond[1].Statement)},
        // An empty name with its extension selects an empty library name.
        {"", "Tuck", std::string(kSecond[1].Statement)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Library + ":" + c.Routine);
        EXPECT_EQ(LookupDeclare(catalogues, c.Library, c.Routine), c.Answer);
    }
}

// The lookup rule read entry by entry, as DeclareLookup.h states it, over every catalogue.
class PlainLookup {
public:
    PlainLookup(std::span<const DeclareCatalogue> catalogues, const std::string& library) : library_(library) {
        const std::string lower = AsciiLower(library);
        const DeclareCatalogue* own = nullptr;
        for (const DeclareCatalogue& catalogue : catalogues) {
            if (lower == catalogue.NameWithExtension || (!catalogue.BareName.empty() && lower == catalogue.BareName)) {
                own = &catalogue;
                break;
            }
        }
        if (own)
            for (const DeclareEntry& entry : own->Entries) candidates_.push_back(&entry);
        for (const DeclareCatalogue& catalogue : catalogues) {
            if (&catalogue == own) continue;
            for (const DeclareEntry& entry : catalogue.Entries)
                if (NamesLibrary(entry.Statement, library)) candidates_.push_back(&entry);
        }
        for (const DeclareEntry* entry : candidates_)
            lowerStatements_.push_back(AsciiLower(std::string(entry->Statement)));
    }

    const std::vector<const DeclareEntry*>& Candidates() const { return candidates_; }

    std::string Answer(const std::string& routine) const {
        if (!routine.empty()) {
            const DeclareEntry* exporting = nullptr;
            for (const DeclareEntry* entry : candidates_) {
                if (!EqualIgnoringAsciiCase(entry->Key, routine)) continue;
                if (EqualIgnoringAsciiCase(NameOf(entry->Statement), routine)) return std::string(entry->Statement);
                if (!exporting) exporting = entry;
            }
            if (exporting) return std::string(exporting->Statement);
            const std::string lower = AsciiLower(routine);
            for (std::size_t i = 0; i < candidates_.size(); ++i)
                if (lowerStatements_[i].find(lower) != std::string::npos) return std::string(candidates_[i]->Statement);
        }
        return FallbackDeclareLine(library_, routine);
    }

private:
    // The word after "Declare Function " or "Declare Sub ".
    static std::string_view NameOf(std::string_view statement) {
        statement.remove_prefix(statement.find(' ', std::string_view("Declare ").size()) + 1);
        return statement.substr(0, statement.find(' '));
    }

    static bool NamesLibrary(std::string_view statement, std::string_view library) {
        const std::size_t at = statement.find(" Lib \"");
        if (at == std::string_view::npos) return false;
        std::string_view lib = statement.substr(at + 6);
        lib = lib.substr(0, lib.find('"'));
        return !lib.empty() && EqualIgnoringAsciiCase(WithoutDllExtension(lib), WithoutDllExtension(library));
    }

    std::string library_;
    std::vector<const DeclareEntry*> candidates_;
    std::vector<std::string> lowerStatements_;
};

TEST(DeclareLookup, RealCataloguesAnswerAsThePlainRuleForEveryLibraryNameTheyHold) {
    // Every name that selects a catalogue or that a Lib text gives, in other cases and with or without
    // ".dll", and names no catalogue holds.
    std::set<std::string> libraries = {"ws2_32.dll", "winspool", "kernel32.dll.dll", ".dll", "", "KERNEL32 "};
    for (const DeclareCatalogue& catalogue : DeclareCatalogues()) {
        for (const std::string_view name : {catalogue.NameWithExtension, catalogue.BareName}) {
            libraries.insert(std::string(name));
            libraries.insert(AsciiUpper(std::string(name)));
        }
        for (const DeclareEntry& entry : catalogue.Entries) {
            const std::size_t at = entry.Statement.find(" Lib \"") + 6;
            const std::string lib(entry.Statement.substr(at, entry.Statement.find('"', at) - at));
            libraries.insert(lib);
            libraries.insert(std::string(WithoutDllExtension(lib)));
            libraries.insert(std::string(WithoutDllExtension(lib)) + ".DLL");
        }
    }
    // Of every catalogue, a few Keys: for most libraries the exact rule misses them and the text decides.
    std::vector<std::string> elsewhere;
    for (const DeclareCatalogue& catalogue : DeclareCatalogues())
        for (std::size_t i = 0; i < catalogue.Entries.size(); i += 37) elsewhere.emplace_back(catalogue.Entries[i].Key);
    std::set<const DeclareEntry*> reached;
    for (const std::string& library : libraries) {
        const PlainLookup plain(DeclareCatalogues(), library);
        std::vector<std::string> routines = elsewhere;
        routines.push_back("NoSuchRoutineQz9");
        for (const DeclareEntry* entry : plain.Candidates()) {
            reached.insert(entry);
            const std::string key(entry->Key);
            routines.push_back(key);
            routines.push_back(AsciiUpper(key));
            if (key.size() > 1) routines.push_back(key.substr(1));
        }
        for (const std::string& routine : routines) {
            SCOPED_TRACE(library + ":" + routine);
            ASSERT_EQ(DefaultCatalogue().LookupApiDeclare(library, routine), plain.Answer(routine));
        }
    }
    // Every entry was a candidate of some library, so every Key was asked.
    for (const DeclareCatalogue& catalogue : DeclareCatalogues())
        for (const DeclareEntry& entry : catalogue.Entries) EXPECT_TRUE(reached.count(&entry)) << entry.Statement;
}

}  // namespace
