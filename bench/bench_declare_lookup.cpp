// The Declare lookup over the real catalogues, as a run asks it (twice for every declared routine):
// every entry's own export once (exact hits), routines that only a longer text holds (substring
// hits), routines that no entry holds (a full scan of the catalogue) and routines of a library that
// no catalogue holds. Reports time per lookup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "apicatalogue/ApiCatalogue.h"
#include "apicatalogue/DeclareCatalogue.h"
#include "platform/AsciiCase.h"

namespace {

using redere6::DeclareCatalogue;
using redere6::DeclareEntry;

struct Question {
    std::string Library;
    std::string Routine;
};

// The library name a target usually gives: the bare name where the catalogue accepts one.
std::string LibraryOf(const DeclareCatalogue& catalogue) {
    return std::string(catalogue.BareName.empty() ? catalogue.NameWithExtension : catalogue.BareName);
}

bool IsKeyOf(const DeclareCatalogue& catalogue, const std::string& routine) {
    return std::any_of(catalogue.Entries.begin(), catalogue.Entries.end(),
                       [&](const DeclareEntry& entry) { return redere6::EqualIgnoringAsciiCase(entry.Key, routine); });
}

// Every entry's own Key, asked of its catalogue's library.
std::vector<Question> EveryKey() {
    std::vector<Question> questions;
    for (const DeclareCatalogue& catalogue : redere6::DeclareCatalogues())
        for (const DeclareEntry& entry : catalogue.Entries)
            questions.push_back({LibraryOf(catalogue), std::string(entry.Key)});
    return questions;
}

// For every entry, the routine that `make` derives from its Key, kept where it is no Key of the
// catalogue: the exact rule misses it and the substring rule decides.
template <typename Make>
std::vector<Question> Misses(Make make) {
    std::vector<Question> questions;
    for (const DeclareCatalogue& catalogue : redere6::DeclareCatalogues()) {
        for (const DeclareEntry& entry : catalogue.Entries) {
            std::string routine = make(std::string(entry.Key));
            if (!routine.empty() && !IsKeyOf(catalogue, routine))
                questions.push_back({LibraryOf(catalogue), std::move(routine)});
        }
    }
    return questions;
}

void AskAll(benchmark::State& state, const std::vector<Question>& questions) {
    const redere6::ApiCatalogue& catalogue = redere6::DefaultCatalogue();
    for (auto _ : state)
        for (const Question& q : questions) benchmark::DoNotOptimize(catalogue.LookupApiDeclare(q.Library, q.Routine));
    const auto lookups = static_cast<double>(questions.size()) * static_cast<double>(state.iterations());
    state.counters["lookups"] = static_cast<double>(questions.size());
    state.counters["time/lookup"] =
        benchmark::Counter(lookups, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DeclareLookupEveryKey(benchmark::State& state) { AskAll(state, EveryKey()); }

// The Key without its last letter: a longer text holds it, the exact rule does not.
void BM_DeclareLookupSubstringHits(benchmark::State& state) {
    AskAll(state, Misses([](std::string key) {
               if (!key.empty()) key.pop_back();
               return key;
           }));
}

// A Key with a tail no entry holds: every entry is compared twice before the comment line.
void BM_DeclareLookupAbsent(benchmark::State& state) {
    AskAll(state, Misses([](std::string key) { return key + "Qz9"; }));
}

// Every Key asked of a library that no catalogue is named for and no Lib text names (a program's
// Winsock routines): no entry can answer, and the comment line comes back.
void BM_DeclareLookupUncatalogued(benchmark::State& state) {
    std::vector<Question> questions = EveryKey();
    for (Question& q : questions) q.Library = "ws2_32.dll";
    AskAll(state, questions);
}

BENCHMARK(BM_DeclareLookupEveryKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeclareLookupUncatalogued)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeclareLookupSubstringHits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeclareLookupAbsent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
