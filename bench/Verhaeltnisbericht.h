#pragma once

// The Google Benchmark programs here: repetitions of each benchmark interleaved at random, so
// that a change of load on the machine falls on all of them, and at the end of the console
// report the median time of each measure beside its floor and their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace strelvano::bench {

// A measure and its floor, by benchmark function name; times per iteration divided by `je`
// (the records read, the questions drawn) and shown in `einheit` (ns per `faktor`).
struct Vergleich {
    std::string was;
    std::string boden;
    std::string programm;
    double grenze;
    double je = 1;
    const char* einheit = "ms";
    double faktor = 1e6;
};

class Verhaeltnisbericht : public benchmark::ConsoleReporter {
public:
    explicit Verhaeltnisbericht(std::vector<Vergleich> vergleiche)
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          vergleiche_(std::move(vergleiche)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            // The median of the repetitions once there is one; a single run until then.
            const std::string name = run.run_name.function_name;
            if (median || !mitMedian_.count(name)) {
                nsJeIteration_[name] =
                    run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
                if (median)
                    mitMedian_[name] = true;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const Vergleich& v : vergleiche_) {
            const auto boden = nsJeIteration_.find(v.boden);
            const auto programm = nsJeIteration_.find(v.programm);
            if (boden == nsJeIteration_.end() || programm == nsJeIteration_.end())
                continue;
            const double b = boden->second / v.je / v.faktor;
            const double p = programm->second / v.je / v.faktor;
            const double verhaeltnis = p / b;
            eingehalten_ &= verhaeltnis <= v.grenze;
            std::printf("%-44s Programm %9.3f %-3s  Boden %9.3f %-3s  Verhältnis %6.2f (Grenze "
                        "%.1f): %s\n",
                        v.was.c_str(), p, v.einheit, b, v.einheit, verhaeltnis, v.grenze,
                        verhaeltnis <= v.grenze ? "eingehalten" : "ÜBERSCHRITTEN");
        }
    }

    bool eingehalten() const { return eingehalten_; }

private:
    std::vector<Vergleich> vergleiche_;
    std::map<std::string, double> nsJeIteration_;
    std::map<std::string, bool> mitMedian_;
    bool eingehalten_ = true;
};

// Runs the registered benchmarks with `wiederholungen` repetitions, interleaved at random;
// arguments given on the command line come after and win. Returns the exit status: 0 when
// every ratio keeps its limit.
inline int LaufeVerschraenkt(int argc, char** argv, int wiederholungen,
                             std::vector<Vergleich> vergleiche) {
    std::vector<char*> argumente{argv[0]};
    std::string anzahl = "--benchmark_repetitions=" + std::to_string(wiederholungen);
    char verschraenkt[] = "--benchmark_enable_random_interleaving=true";
    argumente.push_back(anzahl.data());
    argumente.push_back(verschraenkt);
    argumente.insert(argumente.end(), argv + 1, argv + argc);
    int zahl = static_cast<int>(argumente.size());
    benchmark::Initialize(&zahl, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(zahl, argumente.data()))
        return 2;
    Verhaeltnisbericht bericht(std::move(vergleiche));
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    return bericht.eingehalten() ? 0 : 1;
}

} // namespace strelvano::bench
