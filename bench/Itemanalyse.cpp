// The item analysis of a journal of 100,000 tests and 2,000,000 answers, through the
// journal's own call and the analysis (what the window and strelvano-ergebnisse statistik
// do), in SQLite and in PostgreSQL (a server of the benchmark's own, started by
// tests/journal/postgres.sh); limit 1 s (median). Beside it the floor: one plain SQL
// aggregate over the same answers, the questions' attempts and right answers; at most 3x.
//
//   strelvano_bench_itemanalyse [--tests=100000] [--antworten=20] [--namen=2000] [--runden=5]
//                               [--sqlite=0: PostgreSQL only]

#include "Journalfuellung.h"
#include "Messung.h"

#include "statistik/Itemanalyse.h"

#include <QCoreApplication>

using namespace strelvano;
using namespace strelvano::bench;

namespace {

constexpr double kGrenzeMs = 1000;
constexpr double kHoechstVerhaeltnis = 3;

bool Miss(const char* was, SqlJournal& journal, int runden, int tests) {
    std::vector<double> analyse, boden;
    bool gut = true;
    for (int r = 0; r < runden; ++r) {
        auto anfang = Uhr::now();
        const auto zaehlung = journal.ZaehleAntworten({});
        const Itemanalyse ergebnis = zaehlung ? AnalysiereZaehlung(*zaehlung) : Itemanalyse{};
        analyse.push_back(Millisekunden(Uhr::now() - anfang));
        anfang = Uhr::now();
        QSqlQuery abfrage(journal.db());
        abfrage.setForwardOnly(true);
        abfrage.exec("SELECT katalog, satz, fingerabdruck, COUNT(*), SUM(CASE WHEN gegeben = "
                     "richtig THEN 1 ELSE 0 END) FROM antworten GROUP BY katalog, satz, "
                     "fingerabdruck");
        int fragen = 0;
        while (abfrage.next())
            ++fragen;
        boden.push_back(Millisekunden(Uhr::now() - anfang));
        if (ergebnis.test.versuche != tests || int(ergebnis.fragen.size()) != fragen ||
            fragen == 0) {
            std::fprintf(stderr, "%s: %d Tests, %zu Fragen statt %d und %d (%s)\n", was,
                         ergebnis.test.versuche, ergebnis.fragen.size(), tests, fragen,
                         qPrintable(journal.Fehler()));
            gut = false;
        }
    }
    std::printf("%s: Itemanalyse %.0f ms, Boden (eine Aggregatabfrage) %.0f ms (Median aus %d)\n",
                was, Median(analyse), Median(boden), runden);
    gut &= BerichteGrenze(std::string(was) + ", Itemanalyse", Median(analyse), kGrenzeMs, "ms");
    gut &= BerichteVerhaeltnis(std::string(was) + ", Itemanalyse gegen Aggregat", Median(analyse),
                               Median(boden), kHoechstVerhaeltnis, "ms");
    return gut;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const int tests = ZahlArgument(argc, argv, "tests", 100000);
    const int antworten = ZahlArgument(argc, argv, "antworten", 20);
    const int namen = ZahlArgument(argc, argv, "namen", 2000);
    const int runden = ZahlArgument(argc, argv, "runden", 5);
    const bool mitSqlite = ZahlArgument(argc, argv, "sqlite", 1) != 0;
    std::printf("Journal mit %d Tests und %lld Antworten\n", tests,
                static_cast<long long>(tests) * antworten);
    const bool gut = FuelleUndMiss(
        "strelvano-itemanalyse", mitSqlite, tests, antworten, namen,
        [&](const char* was, SqlJournal& journal) { return Miss(was, journal, runden, tests); });
    return gut ? 0 : 1;
}
