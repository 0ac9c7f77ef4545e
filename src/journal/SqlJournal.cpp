#include "journal/SqlJournal.h"

#include "journal/Schema.h"
#include "journal/SqliteZaehlung.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>
#include <tuple>

namespace strelvano {

namespace {

QString Zeitpunkt(const QDateTime& zeit) {
    return zeit.isValid() ? zeit.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime Zeit(const QVariant& wert) {
    if (wert.isNull())
        return {};
    return QDateTime::fromString(wert.toString(), Qt::ISODateWithMs).toUTC();
}

// The beginning of a local day, as the journal writes times.
QString Tagesbeginn(const QDate& tag) {
    return Zeitpunkt(QDateTime(tag, QTime(0, 0)).toUTC());
}

QVariant Text(const QString& text) {
    return text.isNull() ? QVariant(QString("")) : QVariant(text);
}

const QString kTestSpalten =
    "t.kennung, t.name, t.programmteil, t.sachgebiet, t.anzahl, t.art, t.plan, t.platz, "
    "t.beginn, e.ende, COALESCE(e.zustand, 'offen'), e.richtig, e.falsch, e.prozent, "
    "e.bestanden, (SELECT COUNT(*) FROM antworten a WHERE a.test = t.kennung)";
const QString kTestTabellen = " FROM tests t LEFT JOIN testenden e ON e.test = t.kennung";

Testeintrag TestAusZeile(const QSqlQuery& z) {
    Testeintrag e;
    e.kopf.kennung = z.value(0).toString();
    e.kopf.name = z.value(1).toString();
    e.kopf.programmTeil = z.value(2).toInt();
    e.kopf.sachgebiet = z.value(3).toInt();
    e.kopf.anzahl = z.value(4).toInt();
    e.kopf.art = TestartAus(z.value(5).toString()).value_or(Testart::Test);
    e.kopf.plan = z.value(6).toString();
    e.kopf.platz = z.value(7).toString();
    e.kopf.beginn = Zeit(z.value(8));
    e.ende = Zeit(z.value(9));
    e.zustand = TestzustandAus(z.value(10).toString()).value_or(Testzustand::Offen);
    if (e.zustand == Testzustand::Beendet)
        e.ergebnis = Testergebnis{z.value(11).toInt(), z.value(12).toInt(), z.value(13).toInt(),
                                  z.value(14).toInt() != 0};
    e.beantwortet = z.value(15).toInt();
    return e;
}

const QString kAntwortSpalten =
    "test, nummer, sachgebiet, katalog, satz, fingerabdruck, gegeben, richtig, dauer_ms, zeit";

Antworteintrag AntwortAusZeile(const QSqlQuery& z) {
    Antworteintrag a;
    a.test = z.value(0).toString();
    a.nummer = z.value(1).toInt();
    a.sachgebiet = z.value(2).toInt();
    a.katalog = z.value(3).toString();
    a.satz = z.value(4).toInt();
    a.fingerabdruck = z.value(5).toString();
    a.gegeben = z.value(6).toString();
    a.richtig = z.value(7).toString();
    a.dauerMs = z.value(8).toLongLong();
    a.zeit = Zeit(z.value(9));
    return a;
}

} // namespace

SqlJournal::SqlJournal(const QString& verbindung, bool lokal, bool versenden)
    : verbindung_(verbindung), db_(QSqlDatabase::database(verbindung, false)), lokal_(lokal),
      versenden_(lokal && versenden) {}

SqlJournal::~SqlJournal() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(verbindung_);
}

bool SqlJournal::Bereit() {
    const QString fehler = BringeSchemaAufStand(db_, lokal_);
    if (!fehler.isEmpty())
        return Scheitert(fehler);
    return true;
}

bool SqlJournal::Scheitert(const QString& text) {
    fehler_ = text;
    return false;
}

template <typename F> bool SqlJournal::InTransaktion(F&& schritte) {
    if (!db_.transaction())
        return Scheitert(db_.lastError().text());
    if (!schritte()) {
        db_.rollback();
        return false;
    }
    if (!db_.commit()) {
        const QString text = db_.lastError().text();
        db_.rollback();
        return Scheitert(text);
    }
    return true;
}

namespace {

// The inserts say ON CONFLICT DO NOTHING without naming the key: naming it would need the
// right to read the row, which a seat has not on the server.

// Runs a prepared statement with its values; the error text into `fehler` on a failure.
bool Fuehre(QSqlQuery& abfrage, const QString& sql, const QVariantList& werte, QString& fehler) {
    if (!abfrage.prepare(sql)) {
        fehler = abfrage.lastError().text();
        return false;
    }
    for (const QVariant& wert : werte)
        abfrage.addBindValue(wert);
    if (!abfrage.exec()) {
        fehler = abfrage.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool SqlJournal::Vormerke(const QString& art, const QString& test, int nummer) {
    if (!versenden_)
        return true;
    QSqlQuery abfrage(db_);
    return Fuehre(abfrage, "INSERT INTO ausgang (art, test, nummer) VALUES (?, ?, ?)",
                  {art, test, nummer}, fehler_);
}

bool SqlJournal::SchreibeTest(const Testkopf& k) {
    QSqlQuery abfrage(db_);
    return Fuehre(abfrage,
                  "INSERT INTO tests (kennung, name, name_schluessel, programmteil, sachgebiet, "
                  "anzahl, art, plan, platz, beginn) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                  {k.kennung, Text(k.name), NamensSchluessel(k.name), k.programmTeil, k.sachgebiet,
                   k.anzahl, strelvano::Text(k.art),
                   k.plan.isEmpty() ? QVariant() : QVariant(k.plan), Text(k.platz),
                   Zeitpunkt(k.beginn)},
                  fehler_);
}

bool SqlJournal::SchreibeAntwort(const Antworteintrag& a) {
    QSqlQuery abfrage(db_);
    return Fuehre(abfrage,
                  "INSERT INTO antworten (" + kAntwortSpalten +
                      ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                  {a.test, a.nummer, a.sachgebiet, Text(a.katalog), a.satz, Text(a.fingerabdruck),
                   Text(a.gegeben), Text(a.richtig), QVariant::fromValue<qlonglong>(a.dauerMs),
                   Zeitpunkt(a.zeit)},
                  fehler_);
}

bool SqlJournal::SchreibeEnde(const QString& kennung, Testzustand zustand, const QDateTime& ende,
                              const std::optional<Testergebnis>& e) {
    QSqlQuery abfrage(db_);
    const QVariant leer;
    return Fuehre(abfrage,
                  "INSERT INTO testenden (test, zustand, ende, richtig, falsch, prozent, "
                  "bestanden) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                  {kennung, strelvano::Text(zustand), Zeitpunkt(ende),
                   e ? QVariant(e->richtig) : leer, e ? QVariant(e->falsch) : leer,
                   e ? QVariant(e->prozent) : leer, e ? QVariant(e->bestanden ? 1 : 0) : leer},
                  fehler_);
}

bool SqlJournal::BeginneTest(const Testkopf& kopf) {
    return InTransaktion([&] { return SchreibeTest(kopf) && Vormerke("test", kopf.kennung, 0); });
}

bool SqlJournal::ZeichneAntwortAuf(const Antworteintrag& antwort) {
    return InTransaktion([&] {
        return SchreibeAntwort(antwort) && Vormerke("antwort", antwort.test, antwort.nummer);
    });
}

bool SqlJournal::BeendeTest(const QString& kennung, const Testergebnis& ergebnis,
                            const QDateTime& ende) {
    return InTransaktion([&] {
        return SchreibeEnde(kennung, Testzustand::Beendet, ende, ergebnis) &&
               Vormerke("ende", kennung, 0);
    });
}

bool SqlJournal::BrichTestAb(const QString& kennung, const QDateTime& ende) {
    return InTransaktion([&] {
        return SchreibeEnde(kennung, Testzustand::Abgebrochen, ende, std::nullopt) &&
               Vormerke("ende", kennung, 0);
    });
}

std::vector<Testeintrag> SqlJournal::LiesTests(const QString& bedingung, const QVariantList& werte,
                                               const QString& ordnung) {
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    std::vector<Testeintrag> tests;
    if (!Fuehre(abfrage, "SELECT " + kTestSpalten + kTestTabellen + " WHERE " + bedingung + ordnung,
                werte, fehler_))
        return tests;
    while (abfrage.next())
        tests.push_back(TestAusZeile(abfrage));
    return tests;
}

std::optional<Testeintrag> SqlJournal::OffenerTest(const QString& name, int programmTeil,
                                                   Testart art) {
    auto tests = LiesTests("t.name_schluessel = ? AND t.programmteil = ? AND t.art = ? AND "
                           "e.test IS NULL",
                           {NamensSchluessel(name), programmTeil, strelvano::Text(art)},
                           " ORDER BY t.beginn DESC, t.kennung LIMIT 1");
    if (tests.empty())
        return std::nullopt;
    return tests.front();
}

namespace {

// The conditions on tests t of a filter; only fixed pieces of SQL, every value goes in bound.
QString Filterbedingung(const Testfilter& f, QVariantList& werte) {
    QStringList bedingungen{"1 = 1"};
    if (!f.name.trimmed().isEmpty()) {
        bedingungen << "t.name_schluessel = ?";
        werte << NamensSchluessel(f.name);
    }
    if (f.von) {
        bedingungen << "t.beginn >= ?";
        werte << Tagesbeginn(*f.von);
    }
    if (f.bis) {
        bedingungen << "t.beginn < ?";
        werte << Tagesbeginn(f.bis->addDays(1));
    }
    if (f.programmTeil != 0) {
        bedingungen << "t.programmteil = ?";
        werte << f.programmTeil;
    }
    if (f.sachgebiet) {
        bedingungen << "t.sachgebiet = ?";
        werte << *f.sachgebiet;
    }
    if (f.art) {
        bedingungen << "t.art = ?";
        werte << strelvano::Text(*f.art);
    }
    return bedingungen.join(" AND ");
}

// The same for the statistics, which never take practice.
QString Statistikbedingung(const Testfilter& f, QVariantList& werte) {
    QString bedingung = Filterbedingung(f, werte);
    bedingung += " AND t.art <> ?";
    werte << strelvano::Text(Testart::Uebung);
    return bedingung;
}

// The finished tests of the statistics with their answers a.
QString Beantwortet(const QString& bedingung) {
    return " FROM antworten a JOIN tests t ON t.kennung = a.test"
           " JOIN testenden e ON e.test = t.kennung WHERE e.zustand = 'beendet' AND " +
           bedingung;
}

const QString kNote = "CASE WHEN a.gegeben = a.richtig THEN 1 ELSE 0 END";

} // namespace

std::vector<Testeintrag> SqlJournal::Tests(const Testfilter& f) {
    QVariantList werte;
    const QString bedingung = Filterbedingung(f, werte);
    return LiesTests(bedingung, werte, " ORDER BY t.beginn, t.kennung");
}

std::vector<Kandidateneintrag> SqlJournal::Kandidaten(const Testfilter& f) {
    QVariantList werte;
    const QString bedingung = Statistikbedingung(f, werte);
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    std::vector<Kandidateneintrag> kandidaten;
    if (!Fuehre(abfrage,
                "SELECT t.name_schluessel, t.name, t.beginn, e.zustand, e.prozent, e.bestanden"
                " FROM tests t LEFT JOIN testenden e ON e.test = t.kennung WHERE " +
                    bedingung + " ORDER BY t.name_schluessel, t.beginn, t.kennung",
                werte, fehler_))
        return kandidaten;
    QString schluessel;
    while (abfrage.next()) {
        if (kandidaten.empty() || abfrage.value(0).toString() != schluessel) {
            schluessel = abfrage.value(0).toString();
            kandidaten.emplace_back();
        }
        Kandidateneintrag& k = kandidaten.back();
        k.name = abfrage.value(1).toString().trimmed();
        ++k.tests;
        k.letzterTest = Zeit(abfrage.value(2));
        if (abfrage.value(3).toString() == strelvano::Text(Testzustand::Beendet)) {
            const int prozent = abfrage.value(4).toInt();
            k.besteProzent = std::max(prozent, k.besteProzent.value_or(prozent));
            k.letzteProzent = prozent;
            k.bestanden = abfrage.value(5).toInt() != 0;
        }
    }
    return kandidaten;
}

std::optional<Antwortzaehlung> SqlJournal::ZaehleAntworten(const Testfilter& f) {
    QVariantList werte;
    const QString bedingung = Statistikbedingung(f, werte);
    const bool postgres = db_.driverName() == "QPSQL";
    std::optional<Antwortzaehlung> zaehlung;
    // The tests and their answers from one snapshot of the journal.
    const bool gut = InTransaktion([&] {
        // The finished tests that pass the filter are joined first, and the answers are
        // joined to them once: left to itself, the planner joins the answers to the tests and
        // then to their ends, a second probe for every answer. (Settings cannot be prepared.)
        QSqlQuery abfrage(db_);
        for (const char* einstellung : {"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ",
                                        "SET LOCAL join_collapse_limit = 1"})
            if (postgres && !abfrage.exec(einstellung))
                return Scheitert(abfrage.lastError().text());
        zaehlung = ZaehleBeendete(bedingung, werte);
        return zaehlung.has_value();
    });
    return gut ? zaehlung : std::nullopt;
}

// A test's sum and length are those of its result, the right answers and all it asked, as a
// quiz report takes an attempt's marks: the rest of the test an answer is set against is the
// test's sum less that answer's mark.
std::optional<Antwortzaehlung> SqlJournal::ZaehleBeendete(const QString& bedingung,
                                                          const QVariantList& werte) {
    const QString tests = "testenden e JOIN tests t ON t.kennung = e.test";
    const QString wo = " WHERE e.zustand = 'beendet' AND " + bedingung;
    const QString beendet = " FROM " + tests + wo;
    std::optional<Zaehlzeilen> zeilen = ZaehleInSqlite(db_, beendet, werte, fehler_);
    if (!zeilen && !fehler_.isEmpty())
        return std::nullopt;
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    if (!zeilen) {
        zeilen.emplace();
        if (!Fuehre(abfrage,
                    "SELECT e.richtig, e.richtig + e.falsch, COUNT(*)" + beendet +
                        " GROUP BY e.richtig, e.richtig + e.falsch",
                    werte, fehler_))
            return std::nullopt;
        while (abfrage.next())
            zeilen->tests[{abfrage.value(0).toInt(), abfrage.value(1).toInt()}] +=
                abfrage.value(2).toLongLong();
        if (!Fuehre(abfrage,
                    "SELECT a.katalog, a.satz, a.fingerabdruck, a.gegeben, a.richtig, a.nummer, "
                    "e.richtig, COUNT(*) FROM antworten a JOIN (" +
                        tests + ") ON e.test = a.test" + wo +
                        " GROUP BY a.katalog, a.satz, a.fingerabdruck, a.gegeben, a.richtig, "
                        "a.nummer, e.richtig",
                    werte, fehler_))
            return std::nullopt;
        while (abfrage.next())
            zeilen->antworten.push_back({abfrage.value(0).toString(), abfrage.value(1).toInt(),
                                         abfrage.value(2).toString(), abfrage.value(3).toString(),
                                         abfrage.value(4).toString(), abfrage.value(5).toInt(),
                                         abfrage.value(6).toInt(), abfrage.value(7).toLongLong()});
        if (abfrage.lastError().isValid()) {
            Scheitert(abfrage.lastError().text());
            return std::nullopt;
        }
    }

    std::map<std::tuple<QString, int, QString, QString, QString, int>, qint64> antworten;
    std::map<int, std::pair<qint64, qint64>> plaetze; // place -> answers, right ones
    for (const Antwortzeile& z : zeilen->antworten) {
        antworten[{z.katalog, z.satz, z.fingerabdruck, z.gegeben, z.richtig, z.summe}] += z.anzahl;
        auto& platz = plaetze[z.nummer];
        platz.first += z.anzahl;
        if (z.gegeben == z.richtig)
            platz.second += z.anzahl;
    }
    Antwortzaehlung z;
    for (const auto& [s, anzahl] : antworten)
        z.antworten.push_back({std::get<0>(s), std::get<1>(s), std::get<2>(s), std::get<3>(s),
                               std::get<4>(s), std::get<5>(s), int(anzahl)});
    for (const auto& [s, anzahl] : zeilen->tests)
        z.tests.push_back({s.first, s.second, int(anzahl)});
    for (const auto& [nummer, zahlen] : plaetze)
        z.plaetze.push_back({nummer, int(zahlen.first), int(zahlen.second)});
    return z;
}

std::vector<Fehlfrage> SqlJournal::Fehlfragen(const Testfilter& f, int hoechstens) {
    QVariantList werte;
    const QString bedingung = Statistikbedingung(f, werte);
    werte << hoechstens;
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    std::vector<Fehlfrage> fragen;
    const QString falsch = "SUM(CASE WHEN a.gegeben = a.richtig THEN 0 ELSE 1 END)";
    if (!Fuehre(abfrage,
                "SELECT a.katalog, a.satz, a.fingerabdruck, COUNT(*), " + falsch +
                    Beantwortet(bedingung) +
                    " GROUP BY a.katalog, a.satz, a.fingerabdruck HAVING " + falsch +
                    " > 0 ORDER BY 5 DESC, 4 DESC, 1, 2, 3 LIMIT ?",
                werte, fehler_))
        return fragen;
    while (abfrage.next())
        fragen.push_back({abfrage.value(0).toString(), abfrage.value(1).toInt(),
                          abfrage.value(2).toString(), abfrage.value(3).toInt(),
                          abfrage.value(4).toInt()});
    return fragen;
}

std::vector<Antworteintrag> SqlJournal::Antworten(const QString& kennung) {
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    std::vector<Antworteintrag> antworten;
    if (!Fuehre(abfrage,
                "SELECT " + kAntwortSpalten + " FROM antworten WHERE test = ? ORDER BY nummer",
                {kennung}, fehler_))
        return antworten;
    while (abfrage.next())
        antworten.push_back(AntwortAusZeile(abfrage));
    return antworten;
}

std::vector<Antworteintrag> SqlJournal::Uebungsantworten(const QString& name, int programmTeil) {
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    std::vector<Antworteintrag> antworten;
    const QString spalten = "a." + QString(kAntwortSpalten).replace(", ", ", a.");
    if (!Fuehre(abfrage,
                "SELECT " + spalten +
                    " FROM antworten a JOIN tests t ON t.kennung = a.test"
                    " WHERE t.name_schluessel = ? AND t.programmteil = ? AND t.art = ?"
                    " ORDER BY a.zeit, t.beginn, a.test, a.nummer",
                {NamensSchluessel(name), programmTeil, strelvano::Text(Testart::Uebung)}, fehler_))
        return antworten;
    while (abfrage.next())
        antworten.push_back(AntwortAusZeile(abfrage));
    return antworten;
}

int SqlJournal::LoescheName(const QString& name) {
    int anzahl = 0;
    const QString schluessel = NamensSchluessel(name);
    const bool gut = InTransaktion([&] {
        QSqlQuery abfrage(db_);
        const QString tests = "(SELECT kennung FROM tests WHERE name_schluessel = ?)";
        for (const char* tabelle : {"antworten", "testenden"})
            if (!Fuehre(abfrage, QString("DELETE FROM %1 WHERE test IN ").arg(tabelle) + tests,
                        {schluessel}, fehler_))
                return false;
        if (lokal_ &&
            !Fuehre(abfrage, "DELETE FROM ausgang WHERE test IN " + tests, {schluessel}, fehler_))
            return false;
        if (!Fuehre(abfrage, "DELETE FROM tests WHERE name_schluessel = ?", {schluessel}, fehler_))
            return false;
        anzahl = abfrage.numRowsAffected();
        return true;
    });
    return gut ? anzahl : -1;
}

int SqlJournal::LoescheVor(const QDate& tag) {
    int anzahl = 0;
    const QString grenze = Tagesbeginn(tag);
    const bool gut = InTransaktion([&] {
        QSqlQuery abfrage(db_);
        const QString tests = "(SELECT kennung FROM tests WHERE beginn < ?)";
        for (const char* tabelle : {"antworten", "testenden"})
            if (!Fuehre(abfrage, QString("DELETE FROM %1 WHERE test IN ").arg(tabelle) + tests,
                        {grenze}, fehler_))
                return false;
        if (lokal_ &&
            !Fuehre(abfrage, "DELETE FROM ausgang WHERE test IN " + tests, {grenze}, fehler_))
            return false;
        if (!Fuehre(abfrage, "DELETE FROM tests WHERE beginn < ?", {grenze}, fehler_))
            return false;
        anzahl = abfrage.numRowsAffected();
        return true;
    });
    return gut ? anzahl : -1;
}

std::vector<Sendung> SqlJournal::Wartende(int hoechstens) {
    std::vector<Sendung> sendungen;
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    if (!Fuehre(abfrage, "SELECT nr, art, test, nummer FROM ausgang ORDER BY nr LIMIT ?",
                {hoechstens}, fehler_))
        return sendungen;
    while (abfrage.next())
        sendungen.push_back({abfrage.value(0).toLongLong(), abfrage.value(1).toString(),
                             abfrage.value(2).toString(), abfrage.value(3).toInt()});
    return sendungen;
}

qint64 SqlJournal::AnzahlWartende() {
    QSqlQuery abfrage(db_);
    if (!Fuehre(abfrage, "SELECT COUNT(*) FROM ausgang", {}, fehler_) || !abfrage.next())
        return -1;
    return abfrage.value(0).toLongLong();
}

std::optional<Versandstueck> SqlJournal::Stueck(const Sendung& s) {
    if (s.art == "antwort") {
        QSqlQuery abfrage(db_);
        if (!Fuehre(abfrage,
                    "SELECT " + kAntwortSpalten + " FROM antworten WHERE test = ? AND nummer = ?",
                    {s.test, s.nummer}, fehler_) ||
            !abfrage.next())
            return std::nullopt;
        return AntwortAusZeile(abfrage);
    }
    auto tests = LiesTests("t.kennung = ?", {s.test}, {});
    if (tests.empty())
        return std::nullopt;
    if (s.art == "test")
        return tests.front().kopf;
    return tests.front();
}

bool SqlJournal::Quittiere(qint64 nr) {
    return InTransaktion([&] {
        QSqlQuery abfrage(db_);
        return Fuehre(abfrage, "DELETE FROM ausgang WHERE nr <= ?", {nr}, fehler_);
    });
}

bool SqlJournal::Uebernimm(const std::vector<Versandstueck>& stuecke) {
    return InTransaktion([&] {
        for (const Versandstueck& stueck : stuecke) {
            bool gut = true;
            if (const auto* kopf = std::get_if<Testkopf>(&stueck))
                gut = SchreibeTest(*kopf);
            else if (const auto* antwort = std::get_if<Antworteintrag>(&stueck))
                gut = SchreibeAntwort(*antwort);
            else if (const auto* test = std::get_if<Testeintrag>(&stueck))
                gut = test->zustand == Testzustand::Offen ||
                      SchreibeEnde(test->kopf.kennung, test->zustand, test->ende, test->ergebnis);
            if (!gut)
                return false;
        }
        return true;
    });
}

QString SqlJournal::PruefeIntegritaet() {
    QSqlQuery abfrage(db_);
    if (!abfrage.exec("PRAGMA integrity_check"))
        return abfrage.lastError().text();
    QStringList befunde;
    while (abfrage.next())
        befunde << abfrage.value(0).toString();
    return befunde.join('\n');
}

int SqlJournal::Version() {
    return LiesJournalVersion(db_);
}

namespace {

const QString kPlanSpalten = "name, programmteil, anzahl1, anzahl2, anzahl3, anzahl4, "
                             "zeit_minuten, bestehen_prozent, antworten_mischen";

Pruefungsplan PlanAusZeile(const QSqlQuery& z) {
    Pruefungsplan p;
    p.name = z.value(0).toString();
    p.programmTeil = z.value(1).toInt();
    for (int s = 0; s < kPlanSachgebiete; ++s)
        p.anzahl[s] = z.value(2 + s).toInt();
    p.zeitMinuten = z.value(6).toInt();
    p.bestehenProzent = z.value(7).toInt();
    p.antwortenMischen = z.value(8).toInt() != 0;
    return p;
}

} // namespace

std::vector<Pruefungsplan> SqlJournal::Pruefungsplaene() {
    fehler_.clear(); // an empty list is told from a failure by Fehler()
    QSqlQuery abfrage(db_);
    abfrage.setForwardOnly(true);
    std::vector<Pruefungsplan> plaene;
    if (!Fuehre(abfrage, "SELECT " + kPlanSpalten + " FROM pruefungsplaene ORDER BY schluessel", {},
                fehler_))
        return plaene;
    while (abfrage.next())
        plaene.push_back(PlanAusZeile(abfrage));
    return plaene;
}

std::optional<Pruefungsplan> SqlJournal::Plan(const QString& name) {
    fehler_.clear();
    QSqlQuery abfrage(db_);
    if (!Fuehre(abfrage, "SELECT " + kPlanSpalten + " FROM pruefungsplaene WHERE schluessel = ?",
                {NamensSchluessel(name)}, fehler_) ||
        !abfrage.next())
        return std::nullopt;
    return PlanAusZeile(abfrage);
}

bool SqlJournal::SpeicherePlan(const Pruefungsplan& p, const QString& alterName,
                               const QDateTime& zeit) {
    const QString schluessel = NamensSchluessel(p.name);
    if (schluessel.isEmpty())
        return Scheitert("ein Prüfungsplan braucht einen Namen");
    const QString alt = alterName.isEmpty() ? schluessel : NamensSchluessel(alterName);
    return InTransaktion([&] {
        QSqlQuery abfrage(db_);
        if (alt != schluessel) {
            if (!Fuehre(abfrage, "SELECT COUNT(*) FROM pruefungsplaene WHERE schluessel = ?",
                        {schluessel}, fehler_) ||
                !abfrage.next())
                return false;
            if (abfrage.value(0).toInt() > 0)
                return Scheitert(
                    QString("ein Prüfungsplan namens \"%1\" besteht schon").arg(p.name.trimmed()));
            if (!Fuehre(abfrage, "DELETE FROM pruefungsplaene WHERE schluessel = ?", {alt},
                        fehler_))
                return false;
        }
        return Fuehre(abfrage,
                      "INSERT INTO pruefungsplaene (schluessel, " + kPlanSpalten +
                          ", geaendert) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                          "ON CONFLICT (schluessel) DO UPDATE SET name = excluded.name, "
                          "programmteil = excluded.programmteil, anzahl1 = excluded.anzahl1, "
                          "anzahl2 = excluded.anzahl2, anzahl3 = excluded.anzahl3, "
                          "anzahl4 = excluded.anzahl4, zeit_minuten = excluded.zeit_minuten, "
                          "bestehen_prozent = excluded.bestehen_prozent, "
                          "antworten_mischen = excluded.antworten_mischen, "
                          "geaendert = excluded.geaendert",
                      {schluessel, p.name.trimmed(), p.programmTeil, p.anzahl[0], p.anzahl[1],
                       p.anzahl[2], p.anzahl[3], p.zeitMinuten, p.bestehenProzent,
                       p.antwortenMischen ? 1 : 0, Zeitpunkt(zeit)},
                      fehler_);
    });
}

bool SqlJournal::LoeschePlan(const QString& name) {
    return InTransaktion([&] {
        QSqlQuery abfrage(db_);
        return Fuehre(abfrage, "DELETE FROM pruefungsplaene WHERE schluessel = ?",
                      {NamensSchluessel(name)}, fehler_);
    });
}

} // namespace strelvano
