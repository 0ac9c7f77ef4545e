// The journal under a driven program: a test interrupted by SIGKILL and continued in a new
// process (under Xvfb, as the candidate sees it), and SIGKILL at random moments of tests
// that go on and on. Each child is the whole program on the scripted platform; it says on
// its standard output what the candidate saw, and the leading process checks the journal.
//   strelvano_journal_lauf                     interrupt after 4 of 10, continue, result 10
//   strelvano_journal_lauf --toetungen=N       N kills at random moments
#include "Kindprozess.h"
#include "TestLauf.h"

#include "journal/Verbindung.h"
#include "result/ErgebnisF.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>

using namespace strelvano;
using namespace strelvano::test;

namespace {

const QString kName = "Erika Muster";

void Sage(const QString& zeile) {
    std::printf("%s\n", qPrintable(zeile));
    std::fflush(stdout);
}

// One run of the program: up to the test window, the offer to continue answered with Yes,
// a new test of `anzahl` questions if none goes on, then answers until `bis` (0: to the end).
int Kind(int anzahl, int bis) {
    TestPlattform p;
    p.uhr.Stelle(QDateTime::currentDateTimeUtc()); // tests one after the other, in order
    p.boxAntworten = {Antwort::Ja};
    Anwendung app(p);
    app.Start();
    Waehle(&app.hauptfenster(), "GAS");
    p.eingabeAntworten.push_back(kName);
    Waehle(&app.hauptfenster(), "Modus1");
    FrageAntwort* fenster = app.testfenster();
    Zustand& z = app.zustand();
    if (z.AnzahlGestellt == 0) {
        Waehle(fenster, anzahl > 10 ? "WK" : "GT"); // Gerätetechnik asks at most 10
        p.eingabeAntworten.push_back(QString::number(anzahl));
        Waehle(fenster, "AnzSelbst");
    }
    QApplication::processEvents();
    if (z.AnzahlGestellt == 0)
        return 3; // no test began
    const QString bilder = qEnvironmentVariable("STRELVANO_E2E_BILDER");
    if (z.AnzahlGestellt > 1 && !bilder.isEmpty()) { // continued: as the candidate sees it
        if (!QTest::qWaitForWindowExposed(fenster))
            return 1;
        QApplication::processEvents();
        fenster->grab().save(bilder + "/fortgesetzt-frage.png");
    }
    Sage(QString("frage %1").arg(z.AnzahlGestellt));
    const auto beantwortet = [&z] { return z.AnzahlRichtig + z.AnzahlFalsch; };
    while (beantwortet() < app.testWerte().MaxFragen) {
        const int satz =
            Finde<QTextEdit>(fenster, "Frage")->toPlainText().trimmed().split(' ').value(1).toInt();
        const QChar buchstabe("ABC"[QRandomGenerator::global()->bounded(3)]);
        QTest::mouseClick(Finde<QPushButton>(fenster, QString("Aw") + buchstabe), Qt::LeftButton);
        // Said only once the click has returned: the answer is then shown as given.
        Sage(QString("antwort %1 %2 %3").arg(z.AnzahlGestellt).arg(buchstabe).arg(satz));
        if (z.AnzahlGestellt == bis) {
            for (;;) // waits to be killed
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (beantwortet() < app.testWerte().MaxFragen)
            QTest::mouseClick(Finde<QPushButton>(fenster, "FrageWeiter"), Qt::LeftButton);
    }
    QTest::mouseClick(Finde<QPushButton>(fenster, "ErgebnisAnzeige"), Qt::LeftButton);
    ErgebnisF* ergebnis = app.ergebnisfenster();
    if (!ergebnis)
        return 1;
    if (!QTest::qWaitForWindowExposed(ergebnis))
        return 1;
    QApplication::processEvents();
    if (!bilder.isEmpty())
        ergebnis->grab().save(bilder + "/fortgesetzt-ergebnis.png");
    Sage("ergebnis " + Finde<QLabel>(ergebnis, "AnzeigeFragen")->text().trimmed());
    return 0;
}

struct Gesehen {
    int platz;
    QString buchstabe;
    int satz;
};

// The answers a child showed as given, from its lines "antwort <place> <letter> <record>".
std::vector<Gesehen> Antworten(const QStringList& zeilen) {
    std::vector<Gesehen> antworten;
    for (const QString& zeile : zeilen) {
        const QStringList teile = zeile.split(' ');
        if (teile.size() == 4 && teile[0] == "antwort")
            antworten.push_back({teile[1].toInt(), teile[2], teile[3].toInt()});
    }
    return antworten;
}

// The arguments that make this program the child above.
QStringList KindArgumente(int anzahl, int bis) {
    return {"--kind", QString::number(anzahl), QString::number(bis)};
}

bool Fehler(const QString& text) {
    std::fprintf(stderr, "FEHLER: %s\n", qPrintable(text));
    return false;
}
int Gescheitert(const QString& text) {
    Fehler(text);
    return 1;
}

// Every answer the child showed as given is in the latest test, and the file is sound.
bool PruefeJournal(const std::vector<Gesehen>& gesehen, int lauf) {
    QString fehler;
    auto journal = OeffneLokalesJournal(LokalesJournal, false, fehler);
    if (!journal)
        return gesehen.empty() || Fehler(QString("Lauf %1: %2").arg(lauf).arg(fehler));
    const QString befund = journal->PruefeIntegritaet();
    if (befund != "ok")
        return Fehler(QString("Lauf %1: integrity_check: %2").arg(lauf).arg(befund));
    if (gesehen.empty())
        return true;
    const auto tests = journal->Tests({});
    if (tests.empty())
        return Fehler(QString("Lauf %1: kein Test im Journal").arg(lauf));
    std::map<int, Antworteintrag> gespeichert;
    for (const Antworteintrag& a : journal->Antworten(tests.back().kopf.kennung))
        gespeichert[a.nummer] = a;
    for (const Gesehen& g : gesehen) {
        const auto it = gespeichert.find(g.platz);
        if (it == gespeichert.end() || it->second.gegeben != g.buchstabe ||
            it->second.satz != g.satz)
            return Fehler(QString("Lauf %1: Antwort %2 (%3, Satz %4) fehlt oder ist anders")
                              .arg(lauf)
                              .arg(g.platz)
                              .arg(g.buchstabe)
                              .arg(g.satz));
    }
    return true;
}

int Fortsetzung(const QString& ordner) {
    std::vector<Gesehen> vorher;
    {
        Kindprozess erster(ordner, KindArgumente(10, 4));
        if (erster.WarteAuf("antwort 4").isEmpty())
            return Gescheitert("der erste Lauf kam nicht bis zur vierten Antwort");
        erster.Toete();
        erster.LiesRest();
        vorher = Antworten(erster.zeilen);
    }
    if (!PruefeJournal(vorher, 1))
        return 1;
    Kindprozess zweiter(ordner, KindArgumente(10, 0));
    if (zweiter.WarteAuf("frage") != "frage 5")
        return Gescheitert("der zweite Lauf setzte nicht bei Frage 5 fort");
    const QString ergebnis = zweiter.WarteAuf("ergebnis");
    if (ergebnis != "ergebnis 10")
        return Gescheitert("Ergebnis: " + ergebnis);
    std::vector<int> saetze;
    for (const auto& liste : {vorher, Antworten(zweiter.zeilen)})
        for (const Gesehen& g : liste)
            saetze.push_back(g.satz);
    std::sort(saetze.begin(), saetze.end());
    if (std::adjacent_find(saetze.begin(), saetze.end()) != saetze.end() || saetze.size() != 10)
        return Gescheitert("eine Frage wurde zweimal gestellt");
    QString fehler;
    auto journal = OeffneLokalesJournal(LokalesJournal, false, fehler);
    const auto tests = journal->Tests({});
    if (tests.size() != 1 || tests[0].zustand != Testzustand::Beendet || tests[0].beantwortet != 10)
        return Gescheitert("das Journal hält nicht einen beendeten Test mit 10 Antworten");
    std::printf("fortgesetzt bei Frage 5, Ergebnis mit 10 Fragen, 10 Antworten im Journal\n");
    return 0;
}

int Toetungen(const QString& ordner, int anzahl) {
    auto* zufall = QRandomGenerator::global();
    int mitten = 0;
    std::size_t gesehen = 0;
    for (int lauf = 1; lauf <= anzahl; ++lauf) {
        Kindprozess kind(ordner, KindArgumente(25, 0));
        // Now and then during the start, mostly while it answers.
        if (zufall->bounded(5) != 0 && kind.WarteAuf("frage", 20000).isEmpty() && kind.Laeuft())
            return Gescheitert(QString("Lauf %1: kein Test begonnen").arg(lauf));
        QThread::usleep(zufall->bounded(150000));
        const bool lief = kind.Laeuft();
        kind.Toete();
        kind.LiesRest();
        mitten += lief;
        const std::vector<Gesehen> antworten = Antworten(kind.zeilen);
        gesehen += antworten.size();
        if (!PruefeJournal(antworten, lauf))
            return 1;
    }
    std::printf("%d Läufe getötet (%d davon, während sie liefen), %zu Antworten gezeigt; das "
                "Journal war jedes Mal in Ordnung und hielt jede gezeigte Antwort\n",
                anzahl, mitten, gesehen);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList argumente = app.arguments();
    if (argumente.value(1) == "--kind") {
        SetzeAussehen(app);
        return Kind(argumente.value(2).toInt(), argumente.value(3).toInt());
    }
    QTemporaryDir ordner;
    {
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(ordner.path());
        SchreibeKennKatalog("kovrgg.dat", 40);
        SchreibeKennKatalog("kovrwg.dat", 40);
        QDir::setCurrent(vorher);
    }
    QDir::setCurrent(ordner.path());
    for (const QString& argument : argumente)
        if (argument.startsWith("--toetungen="))
            return Toetungen(ordner.path(), argument.mid(12).toInt());
    return Fortsetzung(ordner.path());
}
