#pragma once

// The large journal of the journal benchmarks, made in the database itself.

#include "Messung.h"

#include "journal/SqlJournal.h"
#include "journal/Verbindung.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace strelvano::bench {

// The rows made in the database itself: tests of `namen` candidates in turn, one a minute,
// each with `antworten` answers and its result from them. Keys and fingerprints are as long as
// the program's (a UUID, a SHA-256 in hex).
inline QStringList Fuellbefehle(bool postgres, int tests, int antworten, int namen) {
    // The numbers von..bis as rows i.
    const auto zahlen = [postgres](qint64 von, qint64 bis) {
        return postgres ? QString("SELECT generate_series(%1, %2) AS i").arg(von).arg(bis)
                        : QString("WITH RECURSIVE z(i) AS (SELECT %1 UNION ALL SELECT i + 1 "
                                  "FROM z WHERE i < %2) SELECT i FROM z")
                              .arg(von)
                              .arg(bis);
    };
    // A number as text of that many characters.
    const auto breit = [postgres](const QString& zahl, int zeichen) {
        const QString n = QString::number(zeichen);
        return postgres ? "lpad((" + zahl + ")::text, " + n + ", '0')"
                        : "printf('%0" + n + "d', " + zahl + ")";
    };
    const QString zeit = postgres ? "to_char(TIMESTAMP '2026-01-01' + i * INTERVAL '1 minute', "
                                    "'YYYY-MM-DD\"T\"HH24:MI:SS.000Z')"
                                  : "strftime('%Y-%m-%dT%H:%M:%S.000Z', '2026-01-01', "
                                    "'+' || i || ' minutes')";
    return {
        QString("INSERT INTO tests (kennung, name, name_schluessel, programmteil, sachgebiet, "
                "anzahl, art, plan, platz, beginn) SELECT ") +
            breit("i", 36) +
            QString(", 'Kandidat ' || (i % %2), 'kandidat ' || (i % %2), 1 + i % 4, i % 5, %3, "
                    "'Test', NULL, 'platz', %4 FROM (%1) AS n")
                .arg(zahlen(1, tests))
                .arg(namen)
                .arg(antworten)
                .arg(zeit),
        "INSERT INTO antworten (test, nummer, sachgebiet, katalog, satz, fingerabdruck, "
        "gegeben, richtig, dauer_ms, zeit) SELECT " +
            breit("1 + i / " + QString::number(antworten), 36) + ", 1 + i % " +
            QString::number(antworten) + ", 1, 'kovrwg.dat', 1 + i % 75, " +
            breit("1 + i % 75", 64) +
            QString(", substr('ABC', 1 + (i % 7 + i / %2 % 5) % 3, 1), 'B', 1200, '2026' "
                    "FROM (%1) AS n")
                .arg(zahlen(0, qint64{tests} * antworten - 1))
                .arg(antworten),
        "INSERT INTO testenden (test, zustand, ende, richtig, falsch, prozent, bestanden) "
        "SELECT t.kennung, 'beendet', t.beginn, s.r, s.n - s.r, 100 * s.r / s.n, CASE WHEN "
        "100 * s.r >= 70 * s.n THEN 1 ELSE 0 END FROM tests t JOIN (SELECT test, SUM(CASE "
        "WHEN gegeben = richtig THEN 1 ELSE 0 END) AS r, COUNT(*) AS n FROM antworten GROUP BY "
        "test) s ON s.test = t.kennung",
    };
}

inline bool Fuelle(SqlJournal& journal, bool postgres, int tests, int antworten, int namen) {
    QSqlQuery abfrage(journal.db());
    if (!postgres)
        abfrage.exec("PRAGMA synchronous = OFF"); // only while the benchmark fills it
    journal.db().transaction();
    for (const QString& befehl : Fuellbefehle(postgres, tests, antworten, namen)) {
        if (!abfrage.exec(befehl)) {
            std::fprintf(stderr, "%s\n", qPrintable(abfrage.lastError().text()));
            return false;
        }
    }
    journal.db().commit();
    abfrage.exec("ANALYZE");
    if (!postgres)
        abfrage.exec("PRAGMA synchronous = FULL");
    return true;
}

// The journal made in SQLite (unless `mitSqlite` is off), then on a PostgreSQL server of the
// benchmark's own (tests/journal/postgres.sh), each handed to `miss` with its name; a server
// that cannot be had is said and not measured. False when a filling or a measurement failed.
inline bool FuelleUndMiss(const char* stamm, bool mitSqlite, int tests, int antworten, int namen,
                          const std::function<bool(const char* was, SqlJournal&)>& miss) {
    const auto fuelleUndMiss = [&](const char* was, SqlJournal* journal, bool postgres) {
        const auto anfang = Uhr::now();
        if (!journal || !Fuelle(*journal, postgres, tests, antworten, namen))
            return false;
        std::printf("%s gefüllt in %.1f s\n", was, Millisekunden(Uhr::now() - anfang) / 1000);
        return miss(was, *journal);
    };
    bool gut = true;
    if (mitSqlite) {
        // Its folder gone before the server fills its own.
        const std::string ordner = NeuerOrdner(stamm);
        QString fehler;
        auto lokal = OeffneLokalesJournal(QString::fromStdString(ordner) + "/ergebnisse.sqlite",
                                          false, fehler);
        gut &= fuelleUndMiss("SQLite", lokal.get(), false);
        lokal.reset();
        Entferne(ordner);
    }
    const std::string ordner = NeuerOrdner(stamm);
    const QString info = QString::fromStdString(ordner) + "/postgres";
    QProcess::execute("bash", {STRELVANO_POSTGRES_SKRIPT, "start", info});
    QFile datei(info);
    datei.open(QIODevice::ReadOnly);
    const QString socket = QString::fromUtf8(datei.readLine()).trimmed();
    if (socket.isEmpty() || socket == "fehlt") {
        std::printf("PostgreSQL fehlt: nicht gemessen\n");
    } else {
        QString fehler;
        auto server = OeffneServerJournal(
            QString("host=%1 dbname=strelvano user=strelvano_eigner").arg(socket), true, 10,
            fehler);
        gut &= fuelleUndMiss("PostgreSQL", server.get(), true);
    }
    QProcess::execute("bash", {STRELVANO_POSTGRES_SKRIPT, "stop", info});
    Entferne(ordner);
    return gut;
}

} // namespace strelvano::bench
