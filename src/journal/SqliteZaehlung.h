#pragma once

// The answers of many tests counted in one pass over an SQLite journal, inside the process.
// SQLite groups by sorting: a GROUP BY over two million answers sorts them all and takes
// seconds, where handing each answer once to a counter takes a fraction of one.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace strelvano {

// The answers of one question with the same letters, at the same place, in tests of the same
// sum (the test's right answers as its result gives them).
struct Antwortzeile {
    QString katalog;
    int satz = 0;
    QString fingerabdruck;
    QString gegeben;
    QString richtig;
    int nummer = 0;
    int summe = 0;
    qint64 anzahl = 0;
};

// The answers and the tests counted.
struct Zaehlzeilen {
    std::vector<Antwortzeile> antworten;
    std::map<std::pair<int, int>, qint64> tests; // sum and length -> tests
};

// Counts the finished tests that `auswahl` picks (FROM and WHERE over tests t and their ends
// e, with `werte` bound) and their answers. Empty with `fehler` empty when this connection
// cannot be counted so (not SQLite, or its SQLite library is not at hand); empty with `fehler`
// set on a failure.
std::optional<Zaehlzeilen> ZaehleInSqlite(QSqlDatabase& db, const QString& auswahl,
                                          const QVariantList& werte, QString& fehler);

} // namespace strelvano
