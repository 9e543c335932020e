// The corpus tests' tables of known differences work as a ratchet: an entry covers only the
// difference it names, and an entry that covered nothing in a run fails the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/CorpusExceptions.h"

namespace {

constexpr std::string_view kEdited = "edited after the build";
constexpr std::string_view kEmpty = "left empty";

// Each entry names a program, a place in it and a reason. The tests below match all three exactly,
// and the place is matched with its case.
constexpr CorpusException kTable[] = {
    {"a/One.exe", "Title", kEdited},
    {"b/Two.exe", "Objects", kEmpty},
};

TEST(CorpusExceptions, AnEntryCoversOnlyTheDifferenceItNames) {
    CorpusExceptions exceptions(kTable);
    // Each of these differs from the first table entry in one thing only: the program, the place,
    // the reason, or the case of the place.
    const CorpusException others[] = {
        {"a/Two.exe", "Title", kEdited},
        {"a/One.exe", "Name", kEdited},
        {"a/One.exe", "Title", kEmpty},
        {"a/One.exe", "title", kEdited},
    };
    for (const CorpusException& other : others)
        EXPECT_FALSE(exceptions.Covers(other.Program, other.Where, other.Reason)) << ExceptionText(other);
    EXPECT_TRUE(exceptions.Covers("a/One.exe", "Title", kEdited));
    // Asking a second time still answers true, so covering a difference does not use an entry up.
    EXPECT_TRUE(exceptions.Covers("a/One.exe", "Title", kEdited)) << "an entry may cover several differences";
}

TEST(CorpusExceptions, AnEntryThatCoveredNothingFailsTheRun) {
    CorpusExceptions exceptions(kTable);
    exceptions.Covers("a/One.exe", "Title", kEdited);
    // This call names the place "Title" rather than "Objects", so it does not use the b/Two.exe
    // entry, and that entry alone is reported.
    exceptions.Covers("b/Two.exe", "Title", kEmpty);
    EXPECT_NONFATAL_FAILURE(exceptions.ExpectEveryEntryUsed(),
                            "exception no longer needed: b/Two.exe, Objects: left empty");
}

TEST(CorpusExceptions, AnEntryNamesTheReasonOfItsPlaceAlone) {
    CorpusExceptions exceptions(kTable);
    EXPECT_EQ(exceptions.ReasonFor("a/One.exe", "Title"), kEdited);
    for (const auto& [program, where] :
         {std::pair{"a/One.exe", "title"}, {"b/Two.exe", "Title"}, {"a/Two.exe", "Objects"}})
        EXPECT_EQ(exceptions.ReasonFor(program, where), std::nullopt) << program << ", " << where;
    EXPECT_NONFATAL_FAILURE(exceptions.ExpectEveryEntryUsed(),
                            "exception no longer needed: b/Two.exe, Objects: left empty");
}

TEST(CorpusExceptions, ARunThatUsedEveryEntryPasses) {
    CorpusExceptions exceptions(kTable);
    // The calls are made in a different order from the table, and no failure is expected.
    exceptions.Covers("b/Two.exe", "Objects", kEmpty);
    exceptions.Covers("a/One.exe", "Title", kEdited);
    exceptions.ExpectEveryEntryUsed();
}

}  // namespace
