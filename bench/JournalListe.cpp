// One candidate's tests listed from a journal of 100,000 tests and 2,000,000 answers, through
// the journal's own call (Tests with a name), in SQLite and in PostgreSQL (a server of the
// benchmark's own, started by tests/journal/postgres.sh); limit 50 ms (median). Beside it
// the floor: the plain indexed SQL that fetches the same tests' keys.
//
//   strelvano_bench_journal [--tests=100000] [--antworten=20] [--namen=2000] [--runden=50]

#include "Journalfuellung.h"
#include "Messung.h"

#include "journal/Journal.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

using namespace strelvano;
using namespace strelvano::bench;

namespace {

constexpr double kGrenzeMs = 50;

bool Miss(const char* was, SqlJournal& journal, int namen, int runden, int erwartet) {
    auto* zufall = QRandomGenerator::global();
    std::vector<double> liste, boden;
    QSqlQuery abfrage(journal.db());
    abfrage.prepare("SELECT kennung FROM tests WHERE name_schluessel = ? ORDER BY beginn");
    bool gut = true;
    for (int r = 0; r < runden; ++r) {
        const QString name = QString("Kandidat %1").arg(zufall->bounded(namen));
        auto anfang = Uhr::now();
        Testfilter filter;
        filter.name = name;
        const auto tests = journal.Tests(filter);
        liste.push_back(Millisekunden(Uhr::now() - anfang));
        anfang = Uhr::now();
        abfrage.addBindValue(NamensSchluessel(name));
        abfrage.exec();
        int zeilen = 0;
        while (abfrage.next())
            ++zeilen;
        boden.push_back(Millisekunden(Uhr::now() - anfang));
        if (static_cast<int>(tests.size()) != erwartet || zeilen != erwartet) {
            std::fprintf(stderr, "%s: %zu Tests statt %d\n", was, tests.size(), erwartet);
            gut = false;
        }
    }
    std::printf("%s: Liste eines Prüflings %.2f ms, Boden (nur die Schlüssel) %.2f ms (Median "
                "aus %d)\n",
                was, Median(liste), Median(boden), runden);
    return gut && BerichteGrenze(std::string(was) + ", Liste eines Prüflings", Median(liste),
                                 kGrenzeMs, "ms");
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const int tests = ZahlArgument(argc, argv, "tests", 100000);
    const int antworten = ZahlArgument(argc, argv, "antworten", 20);
    const int namen = ZahlArgument(argc, argv, "namen", 2000);
    const int runden = ZahlArgument(argc, argv, "runden", 50);
    const int jeName = tests / namen;
    std::printf("Journal mit %d Tests und %lld Antworten, %d Prüflinge\n", tests,
                static_cast<long long>(tests) * antworten, namen);
    const bool gut = FuelleUndMiss("strelvano-journal", true, tests, antworten, namen,
                                   [&](const char* was, SqlJournal& journal) {
                                       return Miss(was, journal, namen, runden, jeName);
                                   });
    return gut ? 0 : 1;
}
