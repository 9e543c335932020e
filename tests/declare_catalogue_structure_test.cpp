// The generated catalogues held against what is known of their rows: counts, kinds, Lib texts, Aliases,
// return types, blanks, repeats, and each entry's Key read back from its statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/AsciiCase.h"
#include "tests/DeclareCatalogueFacts.h"

using namespace declareparts;

namespace {

// Collects, in ascending order, the indices whose statement passes the test, and returns an empty
// vector for an empty catalogue. The fact lists compared against it must therefore list their
// indices in ascending order.
template <typename Test>
std::vector<std::size_t> IndicesWhere(Entries entries, Test test) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (test(entries[i].Statement)) found.push_back(i);
    return found;
}

// Runs each over every catalogue from AllCatalogueFacts, with the library name in the trace. An
// ASSERT inside each returns only from that call, so the next catalogue is still checked.
template <typename Each>
void ForEachCatalogue(Each each) {
    for (const CatalogueFacts& facts : AllCatalogueFacts()) {
        SCOPED_TRACE(std::string(facts.Catalogue.Library));
        each(facts, facts.Catalogue.Table());
    }
}

// Returns the text of the first record for this index, or otherwise when there is none. The facts
// therefore list only the entries that depart from the usual value.
std::string_view TextAt(const std::vector<IndexedText>& texts, std::size_t index, std::string_view otherwise) {
    const auto found = std::ranges::find(texts, index, &IndexedText::Index);
    return found == texts.end() ? otherwise : found->Text;
}

// Sums over all catalogues. There are 1543 entries: 39 Subs and 1504 Functions. Of these, 19 have
// no Alias and one is cut off right after "Alias".
TEST(DeclareCatalogueStructure, EntryCountsAndTotals) {
    std::size_t total = 0, subs = 0, withoutAlias = 0, endsAfterAlias = 0;
    ForEachCatalogue([&](const CatalogueFacts& facts, Entries entries) {
        EXPECT_EQ(entries.size(), facts.Count);
        total += entries.size();
        subs += IndicesWhere(entries, IsSub).size();
        withoutAlias +=
            IndicesWhere(entries, [](std::string_view s) { return !AliasOf(s) && !s.ends_with("  Alias "); }).size();
        endsAfterAlias += IndicesWhere(entries, [](std::string_view s) { return s.ends_with("  Alias "); }).size();
    });
    EXPECT_EQ(total, 1543u);
    EXPECT_EQ(total - subs, 1504u);
    EXPECT_EQ(subs, 39u);
    EXPECT_EQ(withoutAlias, 19u);
    EXPECT_EQ(endsAfterAlias, 1u);
}

TEST(DeclareCatalogueStructure, EveryEntryIsAFunctionOrASub) {
    ForEachCatalogue([](const CatalogueFacts& facts, Entries entries) {
        EXPECT_EQ(IndicesWhere(entries, IsSub), facts.Subs);
        EXPECT_EQ(IndicesWhere(entries, [](std::string_view s) { return !IsSub(s) && !s.starts_with(kFunctionHead); }),
                  std::vector<std::size_t>{});
    });
}

TEST(DeclareCatalogueStructure, LibTexts) {
    ForEachCatalogue([](const CatalogueFacts& facts, Entries entries) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(LibTextOf(entries[i].Statement), TextAt(facts.OtherLibTexts, i, facts.UsualLibText)) << i;
    });
}

TEST(DeclareCatalogueStructure, AliasKinds) {
    ForEachCatalogue([](const CatalogueFacts& facts, Entries entries) {
        const auto endsAfterAlias = IndicesWhere(entries, [](std::string_view s) { return s.ends_with("  Alias "); });
        EXPECT_EQ(endsAfterAlias,
                  facts.EndsAfterAlias ? std::vector<std::size_t>{*facts.EndsAfterAlias} : std::vector<std::size_t>{});
        EXPECT_EQ(IndicesWhere(entries, [](std::string_view s) { return !AliasOf(s) && !s.ends_with("  Alias "); }),
                  facts.WithoutAlias);

        // Each present Alias is sorted as equal to the name, the name plus "A", or other. The
        // comparison is case-sensitive: ClearEventLog with ClearEventLogA counts as name plus A,
        // while CheckDlgButton with CheckDLGButtonA and GetCurrentTime with GetTickCount land
        // among the others with their indices.
        std::size_t isName = 0, isNameWithA = 0;
        std::vector<std::pair<std::size_t, std::string>> others;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto alias = AliasOf(entries[i].Statement);
            if (!alias) continue;
            const std::string name = NameOf(entries[i].Statement);
            if (*alias == name)
                ++isName;
            else if (*alias == name + "A")
                ++isNameWithA;
            else
                others.emplace_back(i, *alias);
        }
        EXPECT_EQ(isName, facts.AliasIsName);
        EXPECT_EQ(isNameWithA, facts.AliasIsNameWithA);
        std::vector<std::pair<std::size_t, std::string>> expected;
        for (const IndexedText& other : facts.OtherAliases) expected.emplace_back(other.Index, other.Text);
        EXPECT_EQ(others, expected);
    });
}

TEST(DeclareCatalogueStructure, WhatFollowsTheParameterList) {
    ForEachCatalogue([](const CatalogueFacts& facts, Entries entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string_view statement = entries[i].Statement;
            const auto after = AfterParametersOf(statement);
            // The optional compares equal only when it holds i, so catalogues without a cut-off
            // entry check what follows the list in every statement.
            if (facts.EndsAfterAlias == i) {
                EXPECT_FALSE(after) << i;
                continue;
            }
            ASSERT_TRUE(after) << i;
            // A Sub must end at its closing parenthesis. A Function must end in " As Long" unless
            // OtherReturns records its own return text.
            EXPECT_EQ(*after, IsSub(statement) ? "" : TextAt(facts.OtherReturns, i, " As Long")) << i;
        }
        // This is checked only for catalogues whose facts supply the list.
        if (facts.EmptyParameterLists) {
            EXPECT_EQ(IndicesWhere(entries, HasEmptyParameterList), *facts.EmptyParameterLists);
        }
    });
}

TEST(DeclareCatalogueStructure, BlanksAtTheEndsAndDoubledBlanks) {
    ForEachCatalogue([](const CatalogueFacts& facts, Entries entries) {
        // No statement may begin with a blank. Trailing and doubled blanks must appear at exactly
        // the recorded indices, no more and no fewer.
        EXPECT_EQ(IndicesWhere(entries, [](std::string_view s) { return s.starts_with(' '); }),
                  std::vector<std::size_t>{});
        EXPECT_EQ(IndicesWhere(entries, [](std::string_view s) { return s.ends_with(' '); }), facts.EndsWithBlank);
        EXPECT_EQ(IndicesWhere(entries, [](std::string_view s) { return s.find("  ") != std::string_view::npos; }),
                  facts.DoubledBlanks);
    });
}

TEST(DeclareCatalogueStructure, EachKeyIsReadFromItsStatement) {
    ForEachCatalogue([](const CatalogueFacts&, Entries entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].Key, KeyOf(entries[i].Statement)) << i;
    });
}

// Every earlier/later pair whose Keys match ignoring ASCII case is recorded. A Key held three
// times yields three pairs, and kRepeatedKeys must list each one.
TEST(DeclareCatalogueStructure, RepeatedKeysAreExactlyTheKnownOnes) {
    std::set<std::tuple<std::string_view, std::size_t, std::size_t>> found;
    for (const NamedCatalogue& catalogue : kAllCatalogues) {
        const Entries entries = catalogue.Table();
        for (std::size_t later = 0; later < entries.size(); ++later)
            for (std::size_t earlier = 0; earlier < later; ++earlier)
                if (redere6::EqualIgnoringAsciiCase(entries[earlier].Key, entries[later].Key))
                    found.emplace(catalogue.Library, earlier, later);
    }
    std::set<std::tuple<std::string_view, std::size_t, std::size_t>> known;
    for (const RepeatedKey& repeat : kRepeatedKeys)
        known.emplace(repeat.Catalogue.Library, repeat.Earlier, repeat.Later);
    EXPECT_EQ(found, known);
}

// Besides checking whether names match, the test pins four repeats. Kernel32 287 and 413 are
// identical; user32 230 and 333 differ in text; user32 265 is named after the Alias of 262; gdi32
// 185 and 259 differ only in letter case.
TEST(DeclareCatalogueStructure, HowTheRepeatsDiffer) {
    for (const RepeatedKey& repeat : kRepeatedKeys) {
        const Entries entries = repeat.Catalogue.Table();
        SCOPED_TRACE(std::string(repeat.Why));
        ASSERT_LT(repeat.Later, entries.size());
        EXPECT_EQ(NameOf(entries[repeat.Earlier].Statement) == NameOf(entries[repeat.Later].Statement),
                  repeat.SameName);
    }
    const Entries kernel32 = kKernel32.Table();
    // This guards every kernel32 position read below, the highest being 415.
    ASSERT_GT(kernel32.size(), 415u);
    EXPECT_EQ(kernel32[287].Statement, kernel32[413].Statement);

    const Entries user32 = kUser32.Table();
    ASSERT_GT(user32.size(), 333u);
    EXPECT_NE(user32[230].Statement, user32[333].Statement);
    EXPECT_EQ(NameOf(user32[265].Statement), AliasOf(user32[262].Statement));

    const Entries gdi32 = kGdi32.Table();
    ASSERT_GT(gdi32.size(), 259u);
    EXPECT_NE(gdi32[185].Statement, gdi32[259].Statement);
    EXPECT_TRUE(redere6::EqualIgnoringAsciiCase(gdi32[185].Statement, gdi32[259].Statement));
}

}  // namespace
