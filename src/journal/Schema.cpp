#include "journal/Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <vector>

namespace strelvano {

namespace {

struct Schritt {
    int version;
    QStringList alle;   // on the seat and on the server
    QStringList lokal;  // only in the seat's own SQLite journal
    QStringList server; // only on the server
};

// The one place where the tables are defined. A later version adds a step; a step once
// shipped is never changed. Only SQL that SQLite and PostgreSQL read alike, but for the
// server's own statements: times as ISO 8601 text in UTC (which sorts as time does), truth
// values as 0 and 1.
const std::vector<Schritt>& Schritte() {
    static const std::vector<Schritt> schritte = {
        {1,
         {// A test's head is written once when it begins, its end once when it is finished or
          // broken off: neither row is ever changed, so that on the server a seat may write
          // both and change neither.
          "CREATE TABLE tests ("
          " kennung TEXT PRIMARY KEY,"
          " name TEXT NOT NULL,"
          " name_schluessel TEXT NOT NULL,"
          " programmteil INTEGER NOT NULL,"
          " sachgebiet INTEGER NOT NULL,"
          " anzahl INTEGER NOT NULL,"
          " art TEXT NOT NULL,"
          " plan TEXT,"
          " platz TEXT NOT NULL,"
          " beginn TEXT NOT NULL)",
          "CREATE TABLE testenden ("
          " test TEXT PRIMARY KEY REFERENCES tests (kennung),"
          " zustand TEXT NOT NULL,"
          " ende TEXT NOT NULL,"
          " richtig INTEGER,"
          " falsch INTEGER,"
          " prozent INTEGER,"
          " bestanden INTEGER)",
          "CREATE INDEX tests_name ON tests (name_schluessel, beginn)",
          "CREATE INDEX tests_beginn ON tests (beginn)",
          "CREATE TABLE antworten ("
          " test TEXT NOT NULL REFERENCES tests (kennung),"
          " nummer INTEGER NOT NULL,"
          " sachgebiet INTEGER NOT NULL,"
          " katalog TEXT NOT NULL,"
          " satz INTEGER NOT NULL,"
          " fingerabdruck TEXT NOT NULL,"
          " gegeben TEXT NOT NULL,"
          " richtig TEXT NOT NULL,"
          " dauer_ms BIGINT NOT NULL,"
          " zeit TEXT NOT NULL,"
          " PRIMARY KEY (test, nummer))",
          "CREATE INDEX antworten_frage ON antworten (katalog, satz)"},
         {// What is still to be sent to the server, in the order it was recorded.
          "CREATE TABLE ausgang ("
          " nr INTEGER PRIMARY KEY AUTOINCREMENT,"
          " art TEXT NOT NULL,"
          " test TEXT NOT NULL,"
          " nummer INTEGER NOT NULL)"},
         {}},
        {2,
         {// Examination plans, shared by the seats through the server; a plan is found by its
          // name compared without regard to case and surrounding blanks.
          "CREATE TABLE pruefungsplaene ("
          " schluessel TEXT PRIMARY KEY,"
          " name TEXT NOT NULL,"
          " programmteil INTEGER NOT NULL,"
          " anzahl1 INTEGER NOT NULL,"
          " anzahl2 INTEGER NOT NULL,"
          " anzahl3 INTEGER NOT NULL,"
          " anzahl4 INTEGER NOT NULL,"
          " zeit_minuten INTEGER NOT NULL,"
          " bestehen_prozent INTEGER NOT NULL,"
          " antworten_mischen INTEGER NOT NULL,"
          " geaendert TEXT NOT NULL)"},
         {},
         {}},
        {3,
         {},
         {},
         {// The planner's count of the questions among the answers: the record's fingerprint
          // goes with the catalogue and record number, and without this the planner takes
          // the three for independent, expects the item analysis's groups by the hundred
          // thousand and sorts two million answers instead of hashing them.
          "CREATE STATISTICS IF NOT EXISTS antworten_fragen (ndistinct)"
          " ON katalog, satz, fingerabdruck FROM antworten",
          "ANALYZE antworten"}},
    };
    return schritte;
}

QString Fehlertext(const QSqlError& fehler) {
    return fehler.text().trimmed();
}

} // namespace

int LiesJournalVersion(QSqlDatabase& db) {
    if (!db.tables().contains("journal_version"))
        return 0;
    QSqlQuery abfrage(db);
    if (!abfrage.exec("SELECT version FROM journal_version") || !abfrage.next())
        return -1;
    return abfrage.value(0).toInt();
}

QString BringeSchemaAufStand(QSqlDatabase& db, bool lokal) {
    const int version = LiesJournalVersion(db);
    if (version < 0)
        return "die Version des Ergebnisjournals ist nicht lesbar";
    if (version > JournalVersion)
        return QString("das Ergebnisjournal hat Version %1, dieses Programm kennt nur bis %2")
            .arg(version)
            .arg(JournalVersion);
    for (const Schritt& schritt : Schritte()) {
        if (schritt.version <= version)
            continue;
        if (!db.transaction())
            return Fehlertext(db.lastError());
        QSqlQuery abfrage(db);
        QStringList befehle = schritt.alle + (lokal ? schritt.lokal : schritt.server);
        if (schritt.version == 1)
            befehle.prepend("CREATE TABLE journal_version (version INTEGER NOT NULL)");
        befehle.append(
            schritt.version == 1
                ? QString("INSERT INTO journal_version (version) VALUES (1)")
                : QString("UPDATE journal_version SET version = %1").arg(schritt.version));
        for (const QString& befehl : befehle) {
            if (!abfrage.exec(befehl)) {
                const QString text = Fehlertext(abfrage.lastError());
                db.rollback();
                return text;
            }
        }
        if (!db.commit())
            return Fehlertext(db.lastError());
    }
    return {};
}

QString SchemaSql(bool lokal) {
    QString sql = "CREATE TABLE journal_version (version INTEGER NOT NULL);\n";
    for (const Schritt& schritt : Schritte()) {
        const QStringList befehle = schritt.alle + (lokal ? schritt.lokal : schritt.server);
        for (const QString& befehl : befehle)
            sql += befehl + ";\n";
        sql += schritt.version == 1
                   ? QString("INSERT INTO journal_version (version) VALUES (1);\n")
                   : QString("UPDATE journal_version SET version = %1;\n").arg(schritt.version);
    }
    return sql;
}

} // namespace strelvano
