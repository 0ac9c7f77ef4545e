#pragma once

#include "journal/Journal.h"

#include <QSqlDatabase>

#include <memory>
#include <variant>

namespace strelvano {

// One entry of the outbox: what the seat recorded and has still to send to the server.
struct Sendung {
    qint64 nr = 0;
    QString art; // "test", "antwort" or "ende"
    QString test;
    int nummer = 0;
};

// What goes to the server for one entry of the outbox.
using Versandstueck = std::variant<Testkopf, Antworteintrag, Testeintrag>;

// The journal over a Qt SQL connection: SQLite (QSQLITE) on a seat, PostgreSQL (QPSQL) on a
// training centre's server. The same statements run on both; only the answers of the item
// analysis are counted in the process on SQLite.
class SqlJournal : public Journal {
public:
    // Takes the open connection over and removes it at the end. A local journal keeps an
    // outbox of what it recorded when `versenden` is set.
    SqlJournal(const QString& verbindung, bool lokal, bool versenden);
    ~SqlJournal() override;
    SqlJournal(const SqlJournal&) = delete;
    SqlJournal& operator=(const SqlJournal&) = delete;

    // Brings the tables to this program's version; false with Fehler() otherwise.
    bool Bereit();

    bool BeginneTest(const Testkopf& kopf) override;
    bool ZeichneAntwortAuf(const Antworteintrag& antwort) override;
    bool BeendeTest(const QString& kennung, const Testergebnis& ergebnis,
                    const QDateTime& ende) override;
    bool BrichTestAb(const QString& kennung, const QDateTime& ende) override;
    std::optional<Testeintrag> OffenerTest(const QString& name, int programmTeil,
                                           Testart art) override;
    std::vector<Testeintrag> Tests(const Testfilter& filter) override;
    std::vector<Antworteintrag> Antworten(const QString& kennung) override;
    std::vector<Antworteintrag> Uebungsantworten(const QString& name, int programmTeil) override;
    std::vector<Kandidateneintrag> Kandidaten(const Testfilter& filter) override;
    std::optional<Antwortzaehlung> ZaehleAntworten(const Testfilter& filter) override;
    std::vector<Fehlfrage> Fehlfragen(const Testfilter& filter, int hoechstens) override;
    int LoescheName(const QString& name) override;
    int LoescheVor(const QDate& tag) override;
    QString Fehler() const override { return fehler_; }
    std::vector<Pruefungsplan> Pruefungsplaene() override;
    std::optional<Pruefungsplan> Plan(const QString& name) override;
    bool SpeicherePlan(const Pruefungsplan& plan, const QString& alterName,
                       const QDateTime& zeit) override;
    bool LoeschePlan(const QString& name) override;

    // The outbox, oldest first.
    std::vector<Sendung> Wartende(int hoechstens);
    qint64 AnzahlWartende();
    // What an entry of the outbox sends; empty when its row is gone (erased meanwhile).
    std::optional<Versandstueck> Stueck(const Sendung& sendung);
    // Drops the outbox up to and including entry nr, once the server has it.
    bool Quittiere(qint64 nr);
    // Records what came from a seat, all in one transaction.
    bool Uebernimm(const std::vector<Versandstueck>& stuecke);

    // "ok" or what the integrity check found; and the schema version.
    QString PruefeIntegritaet();
    int Version();

    QSqlDatabase& db() { return db_; }

private:
    bool SchreibeTest(const Testkopf& kopf);
    bool SchreibeAntwort(const Antworteintrag& antwort);
    bool SchreibeEnde(const QString& kennung, Testzustand zustand, const QDateTime& ende,
                      const std::optional<Testergebnis>& ergebnis);
    bool Vormerke(const QString& art, const QString& test, int nummer);
    template <typename F> bool InTransaktion(F&& schritte);
    bool Scheitert(const QString& text);
    std::optional<Antwortzaehlung> ZaehleBeendete(const QString& bedingung,
                                                  const QVariantList& werte);
    std::vector<Testeintrag> LiesTests(const QString& bedingung, const QVariantList& werte,
                                       const QString& ordnung);

    QString verbindung_;
    QSqlDatabase db_;
    bool lokal_;
    bool versenden_;
    QString fehler_;
};

} // namespace strelvano
