// Reading every record of a full catalogue in random order through the store, beside the
// floor it is held against: a bare open + pread + close of the same records in the same run.

#include "Verhaeltnisbericht.h"
#include "platform/TestPlattform.h"
#include "store/Katalog.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <numeric>
#include <random>
#include <unistd.h>
#include <vector>

using namespace strelvano;
using namespace strelvano::bench;

namespace {

// A relative name: it is found only while Vollkatalog keeps its temporary directory current.
const char* const kDatei = "kovrwf.dat";
constexpr int kSaetze = MaxDatensaetze;
constexpr double kGrenze = 1.5;

// The largest catalogue the record numbers allow, in the current directory, and the one
// random order in which both loops read it.
class Vollkatalog {
public:
    // The old path is saved in the initialiser, before the body changes the directory.
    Vollkatalog() : vorher_(QDir::currentPath()) {
        QDir::setCurrent(verzeichnis_.path());
        QFile datei(kDatei);
        if (!datei.open(QIODevice::WriteOnly))
            std::abort();
        for (int n = 1; n <= kSaetze; ++n) {
            const QString nr = QString::number(n);
            // The right letter cycles with the number: record 1 gets B, 2 gets C, 3 gets A.
            const FrageSatz satz{"Welche Prüfung weist Risse in der Schweißnaht Nr. " + nr +
                                     " nach?",
                                 "Die Sichtprüfung " + nr, "Die Farbeindringprüfung " + nr,
                                 "Die Härteprüfung " + nr, QString(QChar('A' + n % 3))};
            datei.write(*SatzBytes(satz));
        }
        // Closing flushes what QFile still buffers, so the separate descriptors of the read loops
        // see the whole file.
        datei.close();
        reihenfolge_.resize(kSaetze);
        std::iota(reihenfolge_.begin(), reihenfolge_.end(), 1);
        // A fixed seed keeps the order the same for each run of one build, and both loops share
        // this one vector.
        std::shuffle(reihenfolge_.begin(), reihenfolge_.end(), std::mt19937(20261220));
    }
    // Runs before the members are destroyed, so the temporary directory is no longer the current
    // one when it is removed.
    ~Vollkatalog() { QDir::setCurrent(vorher_); }
    const std::vector<int>& reihenfolge() const { return reihenfolge_; }

private:
    QTemporaryDir verzeichnis_;
    QString vorher_;
    std::vector<int> reihenfolge_;
};

// Built on the first call and kept until the program exits; main makes that call so that writing
// the file falls outside the measured loops.
const Vollkatalog& Katalog() {
    static const Vollkatalog katalog;
    return katalog;
}

void ZaehleDatensaetze(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSaetze);
    // The rate is records times iterations over time, and inverting it gives seconds per record: 2
    // iterations of 1000 records in 0.01 s would give 5 µs.
    state.counters["je_Datensatz"] = benchmark::Counter(
        kSaetze, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RohesPread(benchmark::State& state) {
    const std::vector<int>& reihenfolge = Katalog().reihenfolge();
    char puffer[SatzLaenge];
    for (auto _ : state) {
        for (const int n : reihenfolge) {
            // Opened and closed again for each record, so the floor carries the cost of a file
            // opened anew every time.
            const int fd = ::open(kDatei, O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::pread(fd, puffer, SatzLaenge, static_cast<off_t>(n - 1) * SatzLaenge) !=
                              SatzLaenge) {
                // SkipWithError only marks the run as failed; the return is what leaves the loop.
                state.SkipWithError("raw read failed");
                return;
            }
            ::close(fd);
            // Together with ClobberMemory this makes the compiler treat the buffer as used, so the
            // read's result counts as needed.
            benchmark::DoNotOptimize(puffer);
            benchmark::ClobberMemory();
        }
    }
    ZaehleDatensaetze(state);
}

void BM_LeseDatensatz(benchmark::State& state) {
    const std::vector<int>& reihenfolge = Katalog().reihenfolge();
    // Created once outside the timed loop, so its construction is not part of the time per record.
    TestPlattform plattform;
    for (auto _ : state) {
        for (const int n : reihenfolge) {
            auto satz = LeseDatensatz(plattform, kDatei, n);
            // A record without an answer letter also counts as a failure, since every record
            // written above has one.
            if (!satz || satz->Richtig.isEmpty()) {
                state.SkipWithError("store read failed");
                return;
            }
            benchmark::DoNotOptimize(satz);
        }
    }
    ZaehleDatensaetze(state);
}

// Real time includes waiting in the kernel, which CPU time would leave out.
BENCHMARK(BM_RohesPread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeseDatensatz)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    Katalog();
    return LaufeVerschraenkt(argc, argv, 5,
                             {{"je Datensatz: LeseDatensatz / open+pread+close", "BM_RohesPread",
                               "BM_LeseDatensatz", kGrenze, kSaetze, "µs", 1e3}});
}
