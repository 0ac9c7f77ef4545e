// The results journal's store: the same tests against SQLite and against PostgreSQL
// (journal_postgres: --postgres, with the server postgres.sh started).
#include "JournalQuelle.h"

#include "journal/Schema.h"
#include "journal/Versand.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <algorithm>

#include <sys/stat.h>

using namespace strelvano;
using namespace strelvano::test;

namespace {

const QDateTime kMontag({2027, 1, 4}, {9, 0}, Qt::UTC);

Testkopf Kopf(const QString& kennung, const QString& name = "Erika Muster", int teil = 1,
              int sachgebiet = 2, Testart art = Testart::Test, const QDateTime& beginn = kMontag) {
    return {kennung, name, teil, sachgebiet, 10, art, {}, "platz-3", beginn};
}

Antworteintrag Eintrag(const QString& test, int nummer, const QString& gegeben = "A") {
    return {test,
            nummer,
            2,
            "kovrwg.dat",
            nummer * 7,
            QString(64, QChar('0' + nummer % 10)),
            gegeben,
            "B",
            1500 + nummer,
            kMontag.addSecs(60 * nummer)};
}

Pruefungsplan Plan(const QString& name, std::array<int, 4> anzahl = {10, 15, 15, 10}, int zeit = 90,
                   int bestehen = 40, bool mischen = true, int teil = 1) {
    Pruefungsplan p;
    p.name = name;
    p.programmTeil = teil;
    p.anzahl = anzahl;
    p.zeitMinuten = zeit;
    p.bestehenProzent = bestehen;
    p.antwortenMischen = mischen;
    return p;
}

QStringList Namen(const std::vector<Pruefungsplan>& plaene) {
    QStringList namen;
    for (const Pruefungsplan& p : plaene)
        namen << p.name;
    return namen;
}

QStringList Kennungen(const std::vector<Testeintrag>& tests) {
    QStringList kennungen;
    for (const Testeintrag& t : tests)
        kennungen << t.kopf.kennung;
    return kennungen;
}

} // namespace

Q_DECLARE_METATYPE(strelvano::Pruefungsplan)

class JournalTest : public QObject {
    Q_OBJECT
public:
    explicit JournalTest(bool postgres) : quelle_(postgres) {}

private slots:
    void initTestCase();
    void TestUndAntwortenKommenZurueck();
    void OffenerTest_data();
    void OffenerTest();
    void ZweiterEintragAendertNichts_data();
    void ZweiterEintragAendertNichts();
    void Filter_data();
    void Filter();
    void Uebungsantworten_data();
    void Uebungsantworten();
    void Statistik_data();
    void Statistik();
    void LoescheName();
    void LoescheVor();
    void SchemaVersion();
    void NeueresSchemaBleibtUnberuehrt();
    void LokaleDateiNurFuerDenEigner();
    void LokaleDateiDauerhaft();
    void AusgangInReihenfolge();
    void VersandGenauEinmal();
    void Serververbindung_data();
    void Serververbindung();
    void PasswortNieImVerbindungstext_data();
    void PasswortNieImVerbindungstext();
    void PlatzRechte_data();
    void PlatzRechte();
    void LehrerLiestAlles();
    void PlanKommtZurueck_data();
    void PlanKommtZurueck();
    void PlanAendern_data();
    void PlanAendern();
    void PlanLoeschen();
    void StufeEinsWirdErgaenzt();
    void PlanRechte_data();
    void PlanRechte();

private:
    JournalQuelle quelle_;
};

void JournalTest::initTestCase() {
    const QString grund = quelle_.Vorbereiten();
    if (!grund.isEmpty())
        QSKIP(qPrintable(grund));
}

void JournalTest::TestUndAntwortenKommenZurueck() {
    auto j = quelle_.Neues();
    Testkopf kopf = Kopf("t1", "  Jürgen Groß ", 3, 0, Testart::Pruefung);
    kopf.plan = "plan-7";
    QVERIFY2(j->BeginneTest(kopf), qPrintable(j->Fehler()));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("t1", 1, "A")));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("t1", 2, "C")));
    QVERIFY(j->BeendeTest("t1", {1, 1, 50, true}, kMontag.addSecs(600)));

    const auto tests = j->Tests({});
    QCOMPARE(tests.size(), 1u);
    const Testeintrag& t = tests.front();
    QCOMPARE(t.kopf.name, QString("  Jürgen Groß "));
    QCOMPARE(t.kopf.programmTeil, 3);
    QCOMPARE(t.kopf.sachgebiet, 0);
    QCOMPARE(t.kopf.anzahl, 10);
    QCOMPARE(t.kopf.art, Testart::Pruefung);
    QCOMPARE(t.kopf.plan, QString("plan-7"));
    QCOMPARE(t.kopf.platz, QString("platz-3"));
    QCOMPARE(t.kopf.beginn, kMontag);
    QCOMPARE(t.zustand, Testzustand::Beendet);
    QCOMPARE(t.ende, kMontag.addSecs(600));
    QVERIFY(t.ergebnis);
    QCOMPARE(t.ergebnis->richtig, 1);
    QCOMPARE(t.ergebnis->falsch, 1);
    QCOMPARE(t.ergebnis->prozent, 50);
    QCOMPARE(t.ergebnis->bestanden, true);
    QCOMPARE(t.beantwortet, 2);

    const auto antworten = j->Antworten("t1");
    QCOMPARE(antworten.size(), 2u);
    const Antworteintrag erwartet = Eintrag("t1", 2, "C");
    const Antworteintrag& a = antworten[1];
    QCOMPARE(a.nummer, 2);
    QCOMPARE(a.sachgebiet, erwartet.sachgebiet);
    QCOMPARE(a.katalog, erwartet.katalog);
    QCOMPARE(a.satz, erwartet.satz);
    QCOMPARE(a.fingerabdruck, erwartet.fingerabdruck);
    QCOMPARE(a.gegeben, QString("C"));
    QCOMPARE(a.richtig, QString("B"));
    QCOMPARE(a.dauerMs, erwartet.dauerMs);
    QCOMPARE(a.zeit, erwartet.zeit);
}

void JournalTest::OffenerTest_data() {
    QTest::addColumn<QString>("gesucht");
    QTest::addColumn<int>("teil");
    QTest::addColumn<int>("ende"); // 0 open, 1 finished, 2 broken off
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("gefunden");
    QTest::newRow("derselbe Name") << "Erika Muster" << 1 << 0 << 0 << true;
    QTest::newRow("Groß/klein und Blanks") << "  ERIKA muster\t" << 1 << 0 << 0 << true;
    QTest::newRow("Umlaut groß") << "erika muster" << 1 << 0 << 0 << true;
    QTest::newRow("anderer Name") << "Erika Mustermann" << 1 << 0 << 0 << false;
    QTest::newRow("Blank in der Mitte") << "Erika  Muster" << 1 << 0 << 0 << false;
    QTest::newRow("anderer Programmteil") << "Erika Muster" << 2 << 0 << 0 << false;
    QTest::newRow("beendet") << "Erika Muster" << 1 << 1 << 0 << false;
    QTest::newRow("abgebrochen") << "Erika Muster" << 1 << 2 << 0 << false;
    QTest::newRow("eine Übung") << "Erika Muster" << 1 << 0 << 1 << false;
}

void JournalTest::OffenerTest() {
    QFETCH(QString, gesucht);
    QFETCH(int, teil);
    QFETCH(int, ende);
    QFETCH(int, art);
    QFETCH(bool, gefunden);
    auto j = quelle_.Neues();
    QVERIFY(j->BeginneTest(
        Kopf("alt", "Erika Muster", 1, 2, static_cast<Testart>(art), kMontag.addDays(-1))));
    QVERIFY(j->BeginneTest(Kopf("neu", "Erika Muster", 1, 2, static_cast<Testart>(art))));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("neu", 1)));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("neu", 2)));
    for (const char* kennung : {"alt", "neu"}) {
        if (ende == 1)
            QVERIFY(j->BeendeTest(kennung, {1, 1, 50, true}, kMontag.addSecs(60)));
        if (ende == 2)
            QVERIFY(j->BrichTestAb(kennung, kMontag.addSecs(60)));
    }
    const auto offen = j->OffenerTest(gesucht, teil, Testart::Test);
    QCOMPARE(offen.has_value(), gefunden);
    if (offen) { // the latest of the two, with its answers counted
        QCOMPARE(offen->kopf.kennung, QString("neu"));
        QCOMPARE(offen->beantwortet, 2);
        QCOMPARE(offen->kopf.sachgebiet, 2);
        QCOMPARE(offen->zustand, Testzustand::Offen);
    }
}

void JournalTest::ZweiterEintragAendertNichts_data() {
    QTest::addColumn<QString>("zweiter");
    QTest::newRow("Test noch einmal begonnen") << "beginn";
    QTest::newRow("Antwort noch einmal") << "antwort";
    QTest::newRow("noch einmal beendet") << "ende";
    QTest::newRow("nach dem Ende abgebrochen") << "abbruch";
}

// What sending on repeats must not change what arrived first.
void JournalTest::ZweiterEintragAendertNichts() {
    QFETCH(QString, zweiter);
    auto j = quelle_.Neues();
    QVERIFY(j->BeginneTest(Kopf("t1")));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("t1", 1, "A")));
    QVERIFY(j->BeendeTest("t1", {0, 1, 0, false}, kMontag.addSecs(60)));
    bool gut = true;
    if (zweiter == "beginn")
        gut = j->BeginneTest(Kopf("t1", "Max Muster", 2));
    else if (zweiter == "antwort")
        gut = j->ZeichneAntwortAuf(Eintrag("t1", 1, "B"));
    else if (zweiter == "ende")
        gut = j->BeendeTest("t1", {1, 0, 100, true}, kMontag.addSecs(120));
    else
        gut = j->BrichTestAb("t1", kMontag.addSecs(120));
    QVERIFY2(gut, qPrintable(j->Fehler()));
    const auto tests = j->Tests({});
    QCOMPARE(tests.size(), 1u);
    QCOMPARE(tests[0].kopf.name, QString("Erika Muster"));
    QCOMPARE(tests[0].kopf.programmTeil, 1);
    QCOMPARE(tests[0].zustand, Testzustand::Beendet);
    QCOMPARE(tests[0].ende, kMontag.addSecs(60));
    QCOMPARE(tests[0].ergebnis->prozent, 0);
    const auto antworten = j->Antworten("t1");
    QCOMPARE(antworten.size(), 1u);
    QCOMPARE(antworten[0].gegeben, QString("A"));
}

void JournalTest::Filter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("von");
    QTest::addColumn<QDate>("bis");
    QTest::addColumn<int>("teil");
    QTest::addColumn<int>("sachgebiet"); // -1: any
    QTest::addColumn<QStringList>("erwartet");
    const QDate keiner;
    QTest::newRow("alle") << "" << keiner << keiner << 0 << -1
                          << QStringList{"a1", "b1", "a2", "a3"};
    QTest::newRow("Name ohne Groß/klein")
        << " erika MUSTER" << keiner << keiner << 0 << -1 << QStringList{"a1", "a2", "a3"};
    QTest::newRow("von einem Tag an")
        << "" << QDate(2027, 1, 5) << keiner << 0 << -1 << QStringList{"a2", "a3"};
    QTest::newRow("bis einschließlich")
        << "" << keiner << QDate(2027, 1, 5) << 0 << -1 << QStringList{"a1", "b1", "a2"};
    QTest::newRow("ein Tag") << "" << QDate(2027, 1, 5) << QDate(2027, 1, 5) << 0 << -1
                             << QStringList{"a2"};
    QTest::newRow("Programmteil") << "" << keiner << keiner << 4 << -1 << QStringList{"a3"};
    QTest::newRow("gemischt") << "" << keiner << keiner << 0 << 0 << QStringList{"a2"};
    QTest::newRow("Sachgebiet und Name")
        << "Max Muster" << keiner << keiner << 0 << 2 << QStringList{"b1"};
}

void JournalTest::Filter() {
    QFETCH(QString, name);
    QFETCH(QDate, von);
    QFETCH(QDate, bis);
    QFETCH(int, teil);
    QFETCH(int, sachgebiet);
    QFETCH(QStringList, erwartet);
    auto j = quelle_.Neues();
    // Midday local time, so that the days do not depend on the time zone.
    const auto mittag = [](int tag) { return QDateTime(QDate(2027, 1, tag), QTime(12, 0)); };
    QVERIFY(j->BeginneTest(Kopf("a1", "Erika Muster", 1, 2, Testart::Test, mittag(4))));
    QVERIFY(j->BeginneTest(Kopf("b1", "Max Muster", 1, 2, Testart::Test, mittag(4).addSecs(60))));
    QVERIFY(j->BeginneTest(Kopf("a2", "Erika Muster", 1, 0, Testart::Test, mittag(5))));
    QVERIFY(j->BeginneTest(Kopf("a3", "Erika Muster", 4, 1, Testart::Test, mittag(6))));
    Testfilter filter;
    filter.name = name;
    if (von.isValid())
        filter.von = von;
    if (bis.isValid())
        filter.bis = bis;
    filter.programmTeil = teil;
    if (sachgebiet >= 0)
        filter.sachgebiet = sachgebiet;
    QCOMPARE(Kennungen(j->Tests(filter)), erwartet);
}

// The instructor's figures take finished tests and examinations, never practice; a question
// whose record has another fingerprint is counted apart.
void JournalTest::Statistik_data() {
    QTest::addColumn<int>("art"); // -1: tests and examinations
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("antworten"); // record/fingerprint given right sum:count
    QTest::addColumn<QStringList>("tests");     // sum/length:count, of the results
    QTest::addColumn<QStringList>("plaetze");   // place:count/right
    QTest::addColumn<QStringList>("kandidaten");
    QTest::addColumn<QStringList>("fehlfragen");
    QTest::newRow("Tests und Prüfungen")
        << -1 << "" << QStringList{"7/a A B 1:1", "7/c B B 2:1", "14/b B B 1:1", "14/b B B 2:1"}
        << QStringList{"1/2:1", "2/3:1", "4/10:1"} << QStringList{"1:2/1", "2:2/2"}
        << QStringList{"Erika Muster 3 80 40 nein 6", "Max Muster 1 67 67 ja 4"}
        << QStringList{"kovrwg.dat 7 a 1/1"};
    QTest::newRow("nur Prüfungen")
        << int(Testart::Pruefung) << "" << QStringList{"7/c B B 2:1", "14/b B B 2:1"}
        << QStringList{"2/3:1"} << QStringList{"1:1/1", "2:1/1"}
        << QStringList{"Max Muster 1 67 67 ja 4"} << QStringList{};
    QTest::newRow("ein Name") << -1 << "erika muster" << QStringList{"7/a A B 1:1", "14/b B B 1:1"}
                              << QStringList{"1/2:1", "4/10:1"} << QStringList{"1:1/0", "2:1/1"}
                              << QStringList{"Erika Muster 3 80 40 nein 6"}
                              << QStringList{"kovrwg.dat 7 a 1/1"};
    QTest::newRow("Übung nie") << int(Testart::Uebung) << "" << QStringList{} << QStringList{}
                               << QStringList{} << QStringList{} << QStringList{};
}

void JournalTest::Statistik() {
    QFETCH(int, art);
    QFETCH(QString, name);
    QFETCH(QStringList, antworten);
    QFETCH(QStringList, tests);
    QFETCH(QStringList, plaetze);
    QFETCH(QStringList, kandidaten);
    QFETCH(QStringList, fehlfragen);
    auto j = quelle_.Neues();
    const auto tag = [](int t) { return QDateTime(QDate(2027, 1, t), QTime(12, 0)); };
    const auto antwort = [&](const QString& test, int nummer, int satz, const QString& fp,
                             const QString& gegeben) {
        Antworteintrag a = Eintrag(test, nummer, gegeben);
        a.satz = satz;
        a.fingerabdruck = fp;
        QVERIFY(j->ZeichneAntwortAuf(a));
    };
    QVERIFY(j->BeginneTest(Kopf("t1", "Erika Muster", 1, 2, Testart::Test, tag(4))));
    antwort("t1", 1, 7, "a", "A");
    antwort("t1", 2, 14, "b", "B");
    QVERIFY(j->BeendeTest("t1", {1, 1, 80, true}, tag(4)));
    QVERIFY(j->BeginneTest(Kopf("t2", "Max Muster", 1, 2, Testart::Pruefung, tag(4))));
    antwort("t2", 1, 7, "c", "B");
    antwort("t2", 2, 14, "b", "B");
    // Ended with its third question unanswered: the test's sum and length are its result's.
    QVERIFY(j->BeendeTest("t2", {2, 1, 67, true}, tag(4)));
    QVERIFY(j->BeginneTest(Kopf("t3", "Erika Muster", 1, 2, Testart::Uebung, tag(5))));
    antwort("t3", 1, 7, "a", "C");
    QVERIFY(j->BeendeTest("t3", {0, 1, 0, false}, tag(5)));
    QVERIFY(j->BeginneTest(Kopf("t5", " erika muster", 1, 2, Testart::Test, tag(5))));
    QVERIFY(j->BeendeTest("t5", {4, 6, 40, false}, tag(5)));
    QVERIFY(j->BeginneTest(Kopf("t4", "Erika Muster", 1, 2, Testart::Test, tag(6))));
    antwort("t4", 1, 7, "a", "C");

    Testfilter filter;
    filter.name = name;
    if (art >= 0)
        filter.art = Testart(art);
    const auto zaehlung = j->ZaehleAntworten(filter);
    QVERIFY2(zaehlung, qPrintable(j->Fehler()));
    QStringList gelesen;
    for (const Antwortgruppe& g : zaehlung->antworten)
        gelesen << QString("%1/%2 %3 %4 %5:%6")
                       .arg(g.satz)
                       .arg(g.fingerabdruck, g.gegeben, g.richtig)
                       .arg(g.summe)
                       .arg(g.anzahl);
    std::sort(gelesen.begin(), gelesen.end(), [](const QString& a, const QString& b) {
        return std::pair(a.section('/', 0, 0).toInt(), a) <
               std::pair(b.section('/', 0, 0).toInt(), b);
    });
    QCOMPARE(gelesen, antworten);
    gelesen.clear();
    for (const Testgruppe& g : zaehlung->tests)
        gelesen << QString("%1/%2:%3").arg(g.summe).arg(g.laenge).arg(g.anzahl);
    gelesen.sort();
    QCOMPARE(gelesen, tests);
    gelesen.clear();
    for (const Platzgruppe& g : zaehlung->plaetze)
        gelesen << QString("%1:%2/%3").arg(g.nummer).arg(g.anzahl).arg(g.richtig);
    gelesen.sort();
    QCOMPARE(gelesen, plaetze);
    gelesen.clear();
    for (const Kandidateneintrag& k : j->Kandidaten(filter))
        gelesen << QString("%1 %2 %3 %4 %5 %6")
                       .arg(k.name)
                       .arg(k.tests)
                       .arg(k.besteProzent.value_or(-1))
                       .arg(k.letzteProzent.value_or(-1))
                       .arg(k.bestanden ? "ja" : "nein")
                       .arg(k.letzterTest.toLocalTime().date().day());
    QCOMPARE(gelesen, kandidaten);
    gelesen.clear();
    for (const Fehlfrage& f : j->Fehlfragen(filter, 10))
        gelesen << QString("%1 %2 %3 %4/%5")
                       .arg(f.katalog)
                       .arg(f.satz)
                       .arg(f.fingerabdruck)
                       .arg(f.falsch)
                       .arg(f.gestellt);
    QCOMPARE(gelesen, fehlfragen);
    QVERIFY2(j->Fehler().isEmpty(), qPrintable(j->Fehler()));
}

void JournalTest::LoescheName() {
    auto j = quelle_.Neues();
    QVERIFY(j->BeginneTest(Kopf("a1", "Erika Muster")));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("a1", 1)));
    QVERIFY(j->BeendeTest("a1", {1, 0, 100, true}, kMontag));
    QVERIFY(j->BeginneTest(Kopf("a2", "ERIKA MUSTER ", 2)));
    QVERIFY(j->BeginneTest(Kopf("b1", "Max Muster")));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("b1", 1)));
    QCOMPARE(j->LoescheName("erika muster"), 2);
    QCOMPARE(Kennungen(j->Tests({})), QStringList{"b1"});
    QVERIFY(j->Antworten("a1").empty());
    QCOMPARE(j->Antworten("b1").size(), 1u);
    // Nothing of the erased tests is left to send either.
    if (!quelle_.postgres()) {
        for (const Sendung& s : j->Wartende(100))
            QCOMPARE(s.test, QString("b1"));
    }
}

void JournalTest::LoescheVor() {
    auto j = quelle_.Neues();
    const QDateTime tag4(QDate(2027, 1, 4), QTime(23, 59));
    const QDateTime tag5(QDate(2027, 1, 5), QTime(0, 0));
    QVERIFY(j->BeginneTest(Kopf("alt", "Erika Muster", 1, 2, Testart::Test, tag4)));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("alt", 1)));
    QVERIFY(j->BrichTestAb("alt", tag4));
    QVERIFY(j->BeginneTest(Kopf("neu", "Erika Muster", 1, 2, Testart::Test, tag5)));
    QCOMPARE(j->LoescheVor(QDate(2027, 1, 5)), 1);
    QCOMPARE(Kennungen(j->Tests({})), QStringList{"neu"});
    QVERIFY(j->Antworten("alt").empty());
}

void JournalTest::SchemaVersion() {
    auto j = quelle_.Neues();
    QCOMPARE(j->Version(), JournalVersion);
    // Opening again neither fails nor touches what is there.
    QVERIFY(j->BeginneTest(Kopf("t1")));
    QVERIFY(j->Bereit());
    QCOMPARE(j->Version(), JournalVersion);
    QCOMPARE(Kennungen(j->Tests({})), QStringList{"t1"});
}

void JournalTest::NeueresSchemaBleibtUnberuehrt() {
    auto j = quelle_.Neues();
    QSqlQuery abfrage(j->db());
    QVERIFY(abfrage.exec("UPDATE journal_version SET version = 99"));
    QVERIFY(!j->Bereit());
    QVERIFY2(j->Fehler().contains("99"), qPrintable(j->Fehler()));
    QCOMPARE(j->Version(), 99);
    QVERIFY(abfrage.exec(QString("UPDATE journal_version SET version = %1").arg(JournalVersion)));
}

void JournalTest::LokaleDateiNurFuerDenEigner() {
    if (quelle_.postgres())
        QSKIP("the local file only");
    QTemporaryDir dir;
    const QString neu = dir.filePath("ergebnisse.sqlite");
    const QString alt = dir.filePath("alt.sqlite");
    Schreibe(alt, {});
    QVERIFY(::chmod(QFile::encodeName(alt).constData(), 0640) == 0);
    QString fehler;
    for (const QString& pfad : {neu, alt}) {
        auto j = OeffneLokalesJournal(pfad, false, fehler);
        QVERIFY2(j, qPrintable(fehler));
        QVERIFY(j->BeginneTest(Kopf("t1")));
    }
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(neu).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(::stat(QFile::encodeName(alt).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0640u); // a file the user set up keeps its mode
}

void JournalTest::LokaleDateiDauerhaft() {
    if (quelle_.postgres())
        QSKIP("the local file only");
    auto j = quelle_.Neues();
    QSqlQuery abfrage(j->db());
    QVERIFY(abfrage.exec("PRAGMA journal_mode") && abfrage.next());
    QCOMPARE(abfrage.value(0).toString(), QString("wal"));
    QVERIFY(abfrage.exec("PRAGMA synchronous") && abfrage.next());
    QCOMPARE(abfrage.value(0).toInt(), 2); // FULL
    QCOMPARE(j->PruefeIntegritaet(), QString("ok"));
}

void JournalTest::AusgangInReihenfolge() {
    if (quelle_.postgres())
        QSKIP("the seat's outbox only");
    auto j = quelle_.Neues();
    QVERIFY(j->BeginneTest(Kopf("t1")));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("t1", 1)));
    QVERIFY(j->ZeichneAntwortAuf(Eintrag("t1", 2)));
    QVERIFY(j->BeendeTest("t1", {1, 1, 50, true}, kMontag));
    const auto wartend = j->Wartende(10);
    QStringList folge;
    for (const Sendung& s : wartend)
        folge << s.art + QString::number(s.nummer);
    QCOMPARE(folge, (QStringList{"test0", "antwort1", "antwort2", "ende0"}));
    QVERIFY(j->Quittiere(wartend[1].nr));
    QCOMPARE(j->AnzahlWartende(), 2);
    QCOMPARE(j->Wartende(10).front().nummer, 2);
}

// The seat's outbox to a second journal (the server when it is there): sent twice, as after a
// drop that did not happen, everything is there once.
void JournalTest::VersandGenauEinmal() {
    QTemporaryDir dir;
    QString fehler;
    auto lokal = OeffneLokalesJournal(dir.filePath("sitz.sqlite"), true, fehler);
    QVERIFY2(lokal, qPrintable(fehler));
    auto server = quelle_.Neues();
    QVERIFY(lokal->BeginneTest(Kopf("t1")));
    for (int n = 1; n <= 3; ++n)
        QVERIFY(lokal->ZeichneAntwortAuf(Eintrag("t1", n)));
    QVERIFY(lokal->BeendeTest("t1", {1, 2, 33, false}, kMontag.addSecs(300)));
    QVERIFY(lokal->BeginneTest(Kopf("t2", "Max Muster")));
    QVERIFY(lokal->ZeichneAntwortAuf(Eintrag("t2", 1)));

    const auto alles = lokal->Wartende(100);
    std::vector<Versandstueck> stuecke;
    for (const Sendung& s : alles)
        stuecke.push_back(*lokal->Stueck(s));
    QVERIFY2(server->Uebernimm(stuecke), qPrintable(server->Fehler()));
    QCOMPARE(SendeWartende(*lokal, *server, fehler), 7);
    QCOMPARE(lokal->AnzahlWartende(), 0);
    QCOMPARE(SendeWartende(*lokal, *server, fehler), 0);

    const auto tests = server->Tests({});
    QCOMPARE(Kennungen(tests), (QStringList{"t1", "t2"}));
    QCOMPARE(tests[0].zustand, Testzustand::Beendet);
    QCOMPARE(tests[0].ergebnis->prozent, 33);
    QCOMPARE(tests[1].zustand, Testzustand::Offen);
    QCOMPARE(server->Antworten("t1").size(), 3u);
    QCOMPARE(server->Antworten("t2").size(), 1u);
}

void JournalTest::Serververbindung_data() {
    QTest::addColumn<QString>("dienstdatei"); // the service file's text; empty: no file
    QTest::addColumn<QString>("umgebung");    // STRELVANO_DATENBANK
    QTest::addColumn<QString>("erwartet");    // empty: no server
    QTest::newRow("nichts") << ""
                            << ""
                            << "";
    QTest::newRow("Dienst strelvano") << "[andere]\nhost=a\n\n [strelvano] \nhost=b\n"
                                      << ""
                                      << "service=strelvano";
    QTest::newRow("nur ein anderer Dienst") << "[strelvano2]\nhost=b\n"
                                            << ""
                                            << "";
    QTest::newRow("nur im Kommentar") << "# [strelvano]\n"
                                      << ""
                                      << "";
    QTest::newRow("eigene Verbindung geht vor") << "[strelvano]\nhost=b\n"
                                                << " host=db1 dbname=x "
                                                << "host=db1 dbname=x";
}

void JournalTest::Serververbindung() {
    if (quelle_.postgres())
        QSKIP("the same for both");
    QFETCH(QString, dienstdatei);
    QFETCH(QString, umgebung);
    QFETCH(QString, erwartet);
    QTemporaryDir dir;
    const QString datei = dir.filePath("pg_service.conf");
    if (!dienstdatei.isEmpty())
        Schreibe(datei, dienstdatei.toUtf8());
    qputenv("PGSERVICEFILE", datei.toUtf8());
    qputenv("PGSYSCONFDIR", dir.filePath("leer").toUtf8());
    qputenv("STRELVANO_DATENBANK", umgebung.toUtf8());
    const auto verbindung = strelvano::Serververbindung();
    qunsetenv("PGSERVICEFILE");
    qunsetenv("PGSYSCONFDIR");
    qunsetenv("STRELVANO_DATENBANK");
    QCOMPARE(verbindung.value_or(QString()), erwartet);
}

void JournalTest::PasswortNieImVerbindungstext_data() {
    QTest::addColumn<QString>("verbindung");
    QTest::addColumn<bool>("passwort");
    QTest::newRow("Dienst") << "service=strelvano" << false;
    QTest::newRow("Passwort") << "host=db1 password=geheim" << true;
    QTest::newRow("Passwort vorn, groß") << "PASSWORD = geheim host=db1" << true;
    QTest::newRow("Passwortdatei von libpq") << "host=db1 passfile=/home/x/.pgpass" << false;
}

void JournalTest::PasswortNieImVerbindungstext() {
    if (quelle_.postgres())
        QSKIP("the same for both");
    QFETCH(QString, verbindung);
    QFETCH(bool, passwort);
    QCOMPARE(NenntPasswort(verbindung), passwort);
    if (passwort) { // refused before anything is sent
        QString fehler;
        QVERIFY(!OeffneServerJournal(verbindung, false, 1, fehler));
        QVERIFY2(fehler.contains("~/.pgpass"), qPrintable(fehler));
    }
}

void JournalTest::PlatzRechte_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("erlaubt");
    QTest::addColumn<int>("zeilen"); // rows it reads or writes when allowed
    const QString neuerTest =
        "INSERT INTO tests (kennung, name, name_schluessel, programmteil, sachgebiet, anzahl, "
        "art, platz, beginn) VALUES ('%1', 'X', 'x', 1, 1, 10, 'Test', 'p', '2027')";
    const QString antwort = "INSERT INTO antworten VALUES ('%1', %2, 1, 'k', 1, 'f', 'A', 'A', "
                            "5, 'z')";
    QTest::newRow("neuen Test beginnen") << neuerTest.arg("neu") << true << 1;
    QTest::newRow("Antwort im offenen Test") << antwort.arg("offen").arg(2) << true << 1;
    QTest::newRow("offenen Test beenden")
        << "INSERT INTO testenden VALUES ('offen', 'beendet', 'x', 1, 0, 100, 1)" << true << 1;
    QTest::newRow("offenen Test lesen")
        << "SELECT * FROM tests WHERE kennung = 'offen'" << true << 1;
    QTest::newRow("Antworten des offenen Tests lesen")
        << "SELECT * FROM antworten WHERE test = 'offen'" << true << 1;
    QTest::newRow("beendeten Test lesen")
        << "SELECT * FROM tests WHERE kennung = 'fertig'" << true << 0;
    QTest::newRow("Ergebnis lesen") << "SELECT * FROM testenden" << true << 0;
    QTest::newRow("Antworten des beendeten Tests lesen")
        << "SELECT * FROM antworten WHERE test = 'fertig'" << true << 0;
    QTest::newRow("Ergebnis ändern") << "UPDATE testenden SET prozent = 100" << false << 0;
    QTest::newRow("Test ändern") << "UPDATE tests SET name = 'Y'" << false << 0;
    QTest::newRow("Antwort ändern") << "UPDATE antworten SET gegeben = 'B'" << false << 0;
    QTest::newRow("Ergebnis löschen") << "DELETE FROM testenden" << false << 0;
    QTest::newRow("Test löschen") << "DELETE FROM tests" << false << 0;
    QTest::newRow("Antworten löschen") << "DELETE FROM antworten" << false << 0;
    QTest::newRow("Antwort zum beendeten Test") << antwort.arg("fertig").arg(2) << false << 0;
    QTest::newRow("zweites Ende") << "INSERT INTO testenden VALUES ('fertig', 'beendet', 'x', "
                                     "5, 0, 100, 1)"
                                  << false << 0;
}

// A seat's role on the server, tried through SQL: it records, and sees only open tests.
void JournalTest::PlatzRechte() {
    if (!quelle_.postgres())
        QSKIP("the server's roles only");
    QFETCH(QString, sql);
    QFETCH(bool, erlaubt);
    QFETCH(int, zeilen);
    auto eigner = quelle_.Neues();
    for (const char* kennung : {"offen", "fertig"}) {
        QVERIFY(eigner->BeginneTest(Kopf(kennung)));
        QVERIFY(eigner->ZeichneAntwortAuf(Eintrag(kennung, 1)));
    }
    QVERIFY(eigner->BeendeTest("fertig", {1, 0, 100, true}, kMontag));
    QString fehler;
    auto platz = quelle_.Server("platz1", false, fehler);
    QVERIFY2(platz, qPrintable(fehler));
    QSqlQuery abfrage(platz->db());
    const bool gelungen = abfrage.exec(sql);
    QVERIFY2(gelungen == erlaubt, qPrintable(abfrage.lastError().text()));
    if (gelungen) {
        int gezaehlt = 0;
        if (abfrage.isSelect())
            while (abfrage.next())
                ++gezaehlt;
        else
            gezaehlt = abfrage.numRowsAffected();
        QCOMPARE(gezaehlt, zeilen);
    }
    // Whatever the seat tried, the finished result is as it was.
    const auto fertig = eigner->Tests({});
    QCOMPARE(fertig.size(), erlaubt && sql.contains("'neu'") ? 3u : 2u);
    QCOMPARE(eigner->Antworten("fertig").size(), 1u);
    for (const Testeintrag& t : fertig)
        if (t.kopf.kennung == "fertig")
            QCOMPARE(t.ergebnis->richtig, 1);
}

void JournalTest::LehrerLiestAlles() {
    if (!quelle_.postgres())
        QSKIP("the server's roles only");
    auto eigner = quelle_.Neues();
    QVERIFY(eigner->BeginneTest(Kopf("t1")));
    QVERIFY(eigner->ZeichneAntwortAuf(Eintrag("t1", 1)));
    QVERIFY(eigner->BeendeTest("t1", {1, 0, 100, true}, kMontag));
    QVERIFY(eigner->BeginneTest(Kopf("t2")));
    QString fehler;
    auto lehrer = quelle_.Server("lehrer1", false, fehler);
    QVERIFY2(lehrer, qPrintable(fehler));
    const auto tests = lehrer->Tests({});
    QCOMPARE(Kennungen(tests), (QStringList{"t1", "t2"}));
    QCOMPARE(tests[0].ergebnis->prozent, 100);
    QCOMPARE(lehrer->Antworten("t1").size(), 1u);
    // The item analysis's counting, with its settings for the statement, in the role.
    const auto zaehlung = lehrer->ZaehleAntworten({});
    QVERIFY2(zaehlung, qPrintable(lehrer->Fehler()));
    QCOMPARE(zaehlung->tests.size(), 1u);
    QCOMPARE(zaehlung->antworten.size(), 1u);
    QCOMPARE(lehrer->LoescheName("Erika Muster"), 2);
}

void JournalTest::Uebungsantworten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("teil");
    QTest::addColumn<QStringList>("erwartet"); // test/place, in the order given back
    QTest::newRow("nur Übungen, nach der Zeit")
        << "Erika Muster" << 1 << QStringList{"u2/1", "u1/1", "u1/2", "u2/2"};
    QTest::newRow("Name ohne Groß/klein und Leerzeichen")
        << "  ERIKA muster " << 1 << QStringList{"u2/1", "u1/1", "u1/2", "u2/2"};
    QTest::newRow("anderer Programmteil") << "Erika Muster" << 2 << QStringList{"u3/1"};
    QTest::newRow("anderer Name") << "Max Muster" << 1 << QStringList{};
}

// The practice history: the candidate's practice answers of the program part, whatever
// state their run was left in, and never a test's.
void JournalTest::Uebungsantworten() {
    QFETCH(QString, name);
    QFETCH(int, teil);
    QFETCH(QStringList, erwartet);
    auto j = quelle_.Neues();
    const auto antwort = [](const QString& test, int nummer, int minute) {
        Antworteintrag a = Eintrag(test, nummer);
        a.zeit = kMontag.addSecs(60 * minute);
        return a;
    };
    QVERIFY(j->BeginneTest(Kopf("u1", "Erika Muster", 1, 2, Testart::Uebung)));
    QVERIFY(j->BeginneTest(Kopf("u2", "Erika Muster", 1, 0, Testart::Uebung)));
    QVERIFY(j->BeginneTest(Kopf("u3", "Erika Muster", 2, 2, Testart::Uebung)));
    QVERIFY(j->BeginneTest(Kopf("t1", "Erika Muster", 1, 2, Testart::Test)));
    QVERIFY(j->BeginneTest(Kopf("p1", "Erika Muster", 1, 2, Testart::Pruefung)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("u1", 2, 3)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("u1", 1, 3)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("u2", 1, 1)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("u2", 2, 5)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("u3", 1, 1)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("t1", 1, 0)));
    QVERIFY(j->ZeichneAntwortAuf(antwort("p1", 1, 0)));
    QVERIFY(j->BrichTestAb("u1", kMontag.addSecs(600)));
    QStringList gegeben;
    for (const Antworteintrag& a : j->Uebungsantworten(name, teil)) {
        gegeben << a.test + "/" + QString::number(a.nummer);
        QCOMPARE(a.katalog, QString("kovrwg.dat"));
        QCOMPARE(a.satz, a.nummer * 7);
        QCOMPARE(a.fingerabdruck, QString(64, QChar('0' + a.nummer % 10)));
        QCOMPARE(a.sachgebiet, 2);
    }
    QVERIFY2(j->Fehler().isEmpty(), qPrintable(j->Fehler()));
    QCOMPARE(gegeben, erwartet);
}

void JournalTest::PlanKommtZurueck_data() {
    QTest::addColumn<Pruefungsplan>("plan");
    QTest::newRow("vier Sachgebiete, 90 Minuten, gemischt") << Plan("Abschluss Herbst");
    QTest::newRow("ohne Zeit, ungemischt, Teil 4")
        << Plan("Zwischenprüfung", {0, 5, 0, 3}, 0, 60, false, 4);
    QTest::newRow("Umlaute und Blanks im Namen") << Plan("Schweißer Übung  2", {1, 0, 0, 0});
}

void JournalTest::PlanKommtZurueck() {
    QFETCH(Pruefungsplan, plan);
    auto j = quelle_.Neues();
    QVERIFY2(j->SpeicherePlan(plan, {}, kMontag), qPrintable(j->Fehler()));
    const auto plaene = j->Pruefungsplaene();
    QCOMPARE(plaene.size(), 1u);
    QCOMPARE(plaene.front(), plan);
    // Found by its name as a name is compared: case and surrounding blanks do not count.
    QString anders;
    for (const QChar c : plan.name)
        anders += c.isUpper() ? c.toLower() : c.toUpper();
    const auto gefunden = j->Plan("  " + anders + " ");
    QVERIFY(gefunden);
    QCOMPARE(*gefunden, plan);
    QVERIFY(!j->Plan(plan.name + "x"));
}

void JournalTest::PlanAendern_data() {
    QTest::addColumn<QString>("neuerName");
    QTest::addColumn<QString>("alterName");
    QTest::addColumn<bool>("gelingt");
    QTest::addColumn<QStringList>("danach");
    QTest::newRow("gleicher Name ändert") << "Herbst"
                                          << "" << true << QStringList{"Frühjahr", "Herbst"};
    QTest::newRow("anders geschrieben ändert") << "HERBST"
                                               << "" << true << QStringList{"Frühjahr", "HERBST"};
    QTest::newRow("umbenannt") << "Winter"
                               << "Herbst" << true << QStringList{"Frühjahr", "Winter"};
    QTest::newRow("auf einen bestehenden Namen")
        << "frühjahr"
        << "Herbst" << false << QStringList{"Frühjahr", "Herbst"};
    QTest::newRow("ohne Namen") << "  "
                                << "Herbst" << false << QStringList{"Frühjahr", "Herbst"};
}

void JournalTest::PlanAendern() {
    QFETCH(QString, neuerName);
    QFETCH(QString, alterName);
    QFETCH(bool, gelingt);
    QFETCH(QStringList, danach);
    auto j = quelle_.Neues();
    const Pruefungsplan fruehjahr = Plan("Frühjahr", {3, 3, 3, 3});
    QVERIFY(j->SpeicherePlan(fruehjahr, {}, kMontag));
    QVERIFY(j->SpeicherePlan(Plan("Herbst"), {}, kMontag));
    const Pruefungsplan geaendert = Plan(neuerName, {2, 0, 7, 1}, 30, 55, false, 2);
    QCOMPARE(j->SpeicherePlan(geaendert, alterName, kMontag.addDays(1)), gelingt);
    if (!gelingt)
        QVERIFY(!j->Fehler().isEmpty());
    const auto plaene = j->Pruefungsplaene();
    QCOMPARE(Namen(plaene), danach);
    QCOMPARE(*j->Plan("Frühjahr"), fruehjahr);
    const auto herbst = j->Plan(gelingt ? neuerName : "Herbst");
    QVERIFY(herbst);
    QCOMPARE(*herbst, gelingt ? geaendert : Plan("Herbst"));
}

void JournalTest::PlanLoeschen() {
    auto j = quelle_.Neues();
    QVERIFY(j->SpeicherePlan(Plan("Frühjahr"), {}, kMontag));
    QVERIFY(j->SpeicherePlan(Plan("Herbst"), {}, kMontag));
    QVERIFY(j->LoeschePlan(" herbst"));
    QCOMPARE(Namen(j->Pruefungsplaene()), QStringList{"Frühjahr"});
    QVERIFY(j->LoeschePlan("Herbst"));
    QCOMPARE(Namen(j->Pruefungsplaene()), QStringList{"Frühjahr"});
}

// A journal of the first version gets the plans' table and keeps its tests.
void JournalTest::StufeEinsWirdErgaenzt() {
    auto j = quelle_.Neues();
    QVERIFY(j->BeginneTest(Kopf("t1")));
    QSqlQuery abfrage(j->db());
    QVERIFY(abfrage.exec("DROP TABLE pruefungsplaene"));
    QVERIFY(abfrage.exec("UPDATE journal_version SET version = 1"));
    QVERIFY(!j->SpeicherePlan(Plan("Herbst"), {}, kMontag));
    QVERIFY2(j->Bereit(), qPrintable(j->Fehler()));
    QCOMPARE(j->Version(), JournalVersion);
    QCOMPARE(Kennungen(j->Tests({})), QStringList{"t1"});
    QVERIFY2(j->SpeicherePlan(Plan("Herbst"), {}, kMontag), qPrintable(j->Fehler()));
    QCOMPARE(Namen(j->Pruefungsplaene()), QStringList{"Herbst"});
    // On the server the owner sets the roles up again after a new version, as the results
    // tool's einrichten does.
    if (quelle_.postgres())
        QVERIFY2(abfrage.exec(ServerRechteSql()), qPrintable(abfrage.lastError().text()));
}

void JournalTest::PlanRechte_data() {
    QTest::addColumn<QString>("benutzer");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("erlaubt");
    const QString neu = "INSERT INTO pruefungsplaene VALUES ('neu', 'Neu', 1, 1, 1, 1, 1, 0, "
                        "40, 0, '2027')";
    QTest::newRow("Platz liest") << "platz1"
                                 << "SELECT * FROM pruefungsplaene" << true;
    QTest::newRow("Platz legt an") << "platz1" << neu << false;
    QTest::newRow("Platz ändert") << "platz1"
                                  << "UPDATE pruefungsplaene SET anzahl1 = 0" << false;
    QTest::newRow("Platz löscht") << "platz1"
                                  << "DELETE FROM pruefungsplaene" << false;
    QTest::newRow("Lehrer liest") << "lehrer1"
                                  << "SELECT * FROM pruefungsplaene" << true;
    QTest::newRow("Lehrer legt an") << "lehrer1" << neu << true;
    QTest::newRow("Lehrer ändert") << "lehrer1"
                                   << "UPDATE pruefungsplaene SET anzahl1 = 0" << true;
    QTest::newRow("Lehrer löscht") << "lehrer1"
                                   << "DELETE FROM pruefungsplaene" << true;
}

// Every seat reads the plans; only the instructor writes them.
void JournalTest::PlanRechte() {
    if (!quelle_.postgres())
        QSKIP("the server's roles only");
    QFETCH(QString, benutzer);
    QFETCH(QString, sql);
    QFETCH(bool, erlaubt);
    auto eigner = quelle_.Neues();
    QVERIFY(eigner->SpeicherePlan(Plan("Herbst"), {}, kMontag));
    QString fehler;
    auto server = quelle_.Server(benutzer, false, fehler);
    QVERIFY2(server, qPrintable(fehler));
    QSqlQuery abfrage(server->db());
    QVERIFY2(abfrage.exec(sql) == erlaubt, qPrintable(abfrage.lastError().text()));
    if (abfrage.isSelect()) {
        QVERIFY(abfrage.next());
        QCOMPARE(server->Pruefungsplaene().size(), 1u);
    }
    if (!erlaubt)
        QCOMPARE(*eigner->Plan("Herbst"), Plan("Herbst"));
    // Through the store as the program does it.
    const bool schreibt = server->SpeicherePlan(Plan("Winter"), {}, kMontag);
    QCOMPARE(schreibt, benutzer == "lehrer1");
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments();
    const bool postgres = argumente.removeAll("--postgres") > 0;
    JournalTest test(postgres);
    return QTest::qExec(&test, argumente);
}

#include "TestJournal.moc"
