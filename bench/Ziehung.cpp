// The draw of the test window alone (ZieheFrage) over a whole test of the largest catalogue,
// 32,766 questions until every record is drawn, beside its floor in the same run: the same
// generator, re-seeded before every draw as the program does, and a plain bit set for "already
// drawn?", with the same direct choice among the free numbers once a draw has failed a hundred
// times.

#include "exam/Ziehung.h"
#include "Verhaeltnisbericht.h"
#include "platform/QtPlattform.h"
#include "platform/Zufall.h"
#include "store/Katalog.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace strelvano;
using namespace strelvano::bench;

namespace {

constexpr int kSaetze = MaxDatensaetze;
constexpr double kGrenze = 1.5;

void ZaehleZiehungen(benchmark::State& state) {
    state.counters["je_Ziehung"] = benchmark::Counter(
        kSaetze, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Bitmenge(benchmark::State& state) {
    Zufall zufall;
    std::vector<bool> gezogen;
    std::vector<int> freie;
    for (auto _ : state) {
        gezogen.assign(kSaetze + 1, false);
        for (int gestellt = 0; gestellt < kSaetze; ++gestellt) {
            int q = 0;
            for (int versuch = 0;; ++versuch) {
                zufall.MischeUhrzeit();
                if (versuch < 100) {
                    q = static_cast<int>(std::floor(zufall.Naechster() * kSaetze)) + 1;
                } else {
                    if (versuch == 100) {
                        freie.clear();
                        for (int n = 1; n <= kSaetze; ++n)
                            if (!gezogen[n])
                                freie.push_back(n);
                    }
                    q = freie[static_cast<std::size_t>(zufall.Naechster() * freie.size())];
                }
                if (!gezogen[q])
                    break;
            }
            gezogen[q] = true;
            benchmark::DoNotOptimize(q);
        }
    }
    ZaehleZiehungen(state);
}

void BM_ZieheFrage(benchmark::State& state) {
    QtPlattform plattform;
    TestWerte werte;
    werte.NeuDsNr = kSaetze + 1;
    werte.MaxFragen = kSaetze;
    for (auto _ : state) {
        NeueZiehung(werte);
        std::int16_t gestellt = 0;
        while (gestellt < kSaetze) {
            const auto q = ZieheFrage(plattform, werte, gestellt);
            if (!q) {
                state.SkipWithError("no number left before the end of the test");
                return;
            }
            benchmark::DoNotOptimize(*q);
        }
    }
    ZaehleZiehungen(state);
}

BENCHMARK(BM_Bitmenge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZieheFrage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return LaufeVerschraenkt(argc, argv, 5,
                             {{"je Ziehung über einen ganzen Test: ZieheFrage / Bitmenge",
                               "BM_Bitmenge", "BM_ZieheFrage", kGrenze, kSaetze, "ns", 1}});
}
