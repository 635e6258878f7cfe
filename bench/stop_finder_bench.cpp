// The name search of the form and the tools on a town of 9,999 named stops: one keystroke
// is one search of every name, which should take at most a millisecond.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/stop_finder.hpp"

namespace jizdoplan {
namespace {

constexpr int TOWN_STOPS = 9999;

// Names built of Czech words, two or three each, so that the searches below find a few
// hundred, a few dozen or no stops.
StopNames townNames() {
    static constexpr std::array<const char*, 16> FIRST = {
        "Náměstí", "Hlavní", "Dolní", "Horní", "Nové",     "Staré",   "Malé",    "Velké",
        "U",       "Pod",    "Nad",   "Za",    "Sídliště", "Nádraží", "Žižkova", "Čechova"};
    static constexpr std::array<const char*, 24> SECOND = {
        "Republiky", "nádraží", "Město",     "Lázně",    "Mlýn",  "Kostela", "Školy",  "Pošty",
        "Tržnice",   "Radnice", "Nemocnice", "Hřbitova", "Lesa",  "Rybníka", "Brána",  "Západ",
        "Východ",    "Sever",   "Jih",       "Sady",     "Louky", "Pole",    "Vinice", "Dvůr"};
    StopNames names;
    for (int stop = 1; stop <= TOWN_STOPS; ++stop) {
        const auto i = static_cast<std::size_t>(stop);
        std::string name = FIRST[i % FIRST.size()];
        name += ' ';
        name += SECOND[(i / FIRST.size()) % SECOND.size()];
        if (stop % 3 == 0) {
            name += ' ';
            name += std::to_string(stop % 97);
        }
        names.name(stop, name);
    }
    return names;
}

void BM_FindOneKeystroke(benchmark::State& state, const char* text) {
    const StopNames names = townNames();
    const StopFinder finder(names, TOWN_STOPS);
    std::vector<std::uint16_t> found;
    for (auto _ : state) {
        finder.find(text, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK_CAPTURE(BM_FindOneKeystroke, first_letter, "n")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindOneKeystroke, one_word, "nám")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindOneKeystroke, two_words, "nám rep")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindOneKeystroke, three_words, "Nám Rep 4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindOneKeystroke, no_match, "xyz")->Unit(benchmark::kMicrosecond);

// Once per form: the keys of every name.
void BM_BuildFinder(benchmark::State& state) {
    const StopNames names = townNames();
    for (auto _ : state) {
        const StopFinder finder(names, TOWN_STOPS);
        benchmark::DoNotOptimize(&finder);
    }
}
BENCHMARK(BM_BuildFinder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jizdoplan

BENCHMARK_MAIN();
