// An examination by plan under SIGKILL, on Xvfb as the candidate sees it: killed after 5 of
// 10 answers, continued in a new process with the time that was left (the clock stood while
// the program was down), and finished there. Each child is the whole program on the scripted
// platform; it says on its standard output what the candidate saw.
#include "Kindprozess.h"
#include "TestHilfen.h"

#include "journal/SqlJournal.h"
#include "journal/Verbindung.h"
#include "pruefung/Planfenster.h"
#include "pruefung/Pruefungsfenster.h"
#include "shell/Anwendung.h"
#include "shell/Hauptfenster.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>

#include <cstdio>
#include <set>

using namespace strelvano;
using namespace strelvano::test;

namespace {

const QString kName = "Erika Muster";

void Sage(const QString& zeile) {
    std::printf("%s\n", qPrintable(zeile));
    std::fflush(stdout);
}

QWidget* Sichtbar(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void Bild(QWidget* fenster, const QString& name) {
    const QString bilder = qEnvironmentVariable("STRELVANO_E2E_BILDER");
    if (bilder.isEmpty() || !QTest::qWaitForWindowExposed(fenster))
        return;
    QApplication::processEvents();
    fenster->grab().save(bilder + "/" + name + ".png");
}

QString Text(QWidget* fenster, const QString& name) {
    if (auto* feld = qobject_cast<QTextEdit*>(Finde<QWidget>(fenster, name)))
        return feld->toPlainText();
    return Finde<QLabel>(fenster, name)->text().trimmed();
}

// One run: the first makes the plan in the plan window, begins the examination and answers
// up to `bis` (then waits to be killed); a later one continues and finishes it.
int Kind(int bis) {
    TestPlattform p;
    p.uhr.Stelle(QDateTime::currentDateTimeUtc());
    Anwendung app(p);
    app.Start();
    Waehle(&app.hauptfenster(), "GAS");
    if (bis > 0) {
        Waehle(&app.hauptfenster(), "Modus4");
        Waehle(app.bogenfenster(), "Prüfungsplan");
        auto* plan = app.bogenfenster()->findChild<Planfenster*>();
        Finde<QLineEdit>(plan, "PlanName")->setText("Zehn");
        for (const auto& [s, n] : {std::pair{1, 3}, {2, 3}, {3, 2}, {4, 2}})
            Finde<QSpinBox>(plan, QString("Anzahl%1").arg(s))->setValue(n);
        Finde<QSpinBox>(plan, "PlanZeit")->setValue(2);
        QTest::mouseClick(Finde<QPushButton>(plan, "PlanSpeichern"), Qt::LeftButton);
        Bild(plan, "planfenster");
        plan->close();
        Waehle(app.bogenfenster(), "HM");
        p.eingabeAntworten = {kName, "Zehn"};
    } else {
        p.eingabeAntworten = {kName};
        p.boxAntworten = {Antwort::Ja};
    }
    Waehle(&app.hauptfenster(), "Modus6");
    auto* pruefung = static_cast<Pruefungsfenster*>(Sichtbar("Pruefung"));
    if (!pruefung)
        return 3;
    for (const auto& box : p.boxen)
        Sage("box " + box.text.split('\n').join(" | "));
    Sage("zeit " + Text(pruefung, "PruefungZeit"));
    Sage("frage " + Text(pruefung, "PruefungNr"));
    if (bis == 0)
        Bild(pruefung, "pruefung-fortgesetzt");
    for (;;) {
        const QString nummer = Text(pruefung, "PruefungNr").split(' ').value(1).split('/').value(0);
        QTest::mouseClick(Finde<QPushButton>(pruefung, "AwA"), Qt::LeftButton);
        QTest::mouseClick(Finde<QPushButton>(pruefung, "AwB"), Qt::LeftButton);
        if (nummer == "3" && bis > 0)
            Bild(pruefung, "pruefung-gewaehlt");
        p.uhr.Weiter(12000);
        const QString frage = Text(pruefung, "Frage");
        QTest::mouseClick(Finde<QPushButton>(pruefung, "PruefungWeiter"), Qt::LeftButton);
        Sage(QString("antwort %1 %2").arg(nummer, frage));
        if (nummer.toInt() == bis)
            for (;;) // waits to be killed
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!Sichtbar("Pruefung"))
            break;
    }
    QWidget* ergebnis = Sichtbar("Pruefungsergebnis");
    if (!ergebnis)
        return 1;
    Bild(ergebnis, "pruefung-ergebnis");
    Sage("ergebnis " + Text(ergebnis, "ErgProzent") + " " + Text(ergebnis, "ErgBestanden"));
    return 0;
}

int Gescheitert(const QString& text) {
    std::fprintf(stderr, "FEHLER: %s\n", qPrintable(text));
    return 1;
}

QStringList Fragen(const QStringList& zeilen) {
    QStringList fragen;
    for (const QString& zeile : zeilen)
        if (zeile.startsWith("antwort "))
            fragen << zeile.section(' ', 2);
    return fragen;
}

int Fortsetzung(const QString& ordner) {
    QStringList vorher;
    {
        Kindprozess erster(ordner, {"--kind", "5"});
        if (erster.WarteAuf("antwort 5").isEmpty())
            return Gescheitert("der erste Lauf kam nicht bis zur fünften Antwort: " +
                               erster.zeilen.join(" / "));
        if (!erster.zeilen.contains("zeit Rest 2:00"))
            return Gescheitert("zu Beginn nicht zwei Minuten: " + erster.zeilen.join(" / "));
        erster.Toete();
        vorher = erster.zeilen;
    }
    // The program is down for a while: the examination's time stands meanwhile.
    QThread::msleep(1500);
    Kindprozess zweiter(ordner, {"--kind", "0"});
    const QString box = zweiter.WarteAuf("box ");
    if (!box.contains("5 von 10 Fragen beantwortet. | Verbleibende Zeit: 1:00 Minuten."))
        return Gescheitert("Frage zum Fortsetzen: " + box);
    if (zweiter.WarteAuf("zeit") != "zeit Rest 1:00")
        return Gescheitert("Restzeit nach dem Fortsetzen: " + zweiter.zeilen.join(" / "));
    if (zweiter.WarteAuf("frage") != "frage Frage 6/10")
        return Gescheitert("nicht bei Frage 6 fortgesetzt: " + zweiter.zeilen.join(" / "));
    const QString ergebnis = zweiter.WarteAuf("ergebnis");
    if (ergebnis != "ergebnis 100 % richtig (10 von 10) bestanden")
        return Gescheitert("Ergebnis: " + ergebnis + " / " + zweiter.zeilen.join(" / "));
    const QStringList alle = Fragen(vorher) + Fragen(zweiter.zeilen);
    QString fehler;
    auto journal = OeffneLokalesJournal(LokalesJournal, false, fehler);
    if (!journal)
        return Gescheitert(fehler);
    const auto tests = journal->Tests({});
    if (tests.size() != 1 || tests[0].kopf.art != Testart::Pruefung ||
        tests[0].zustand != Testzustand::Beendet || tests[0].beantwortet != 10 || alle.size() != 10)
        return Gescheitert("das Journal hält nicht eine beendete Prüfung mit 10 Antworten");
    std::set<std::pair<int, int>> fragen;
    for (const Antworteintrag& a : journal->Antworten(tests[0].kopf.kennung))
        fragen.insert({a.sachgebiet, a.satz});
    if (fragen.size() != 10)
        return Gescheitert("eine Frage wurde zweimal gestellt");
    std::printf("getötet nach 5 Antworten mit 2:00 Minuten Zeit und 1:00 verbraucht, "
                "fortgesetzt bei Frage 6 mit 1:00, Ergebnis 10 von 10, eine Prüfung mit 10 "
                "Antworten im Journal\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList argumente = app.arguments();
    if (argumente.value(1) == "--kind") {
        SetzeAussehen(app);
        return Kind(argumente.value(2).toInt());
    }
    QTemporaryDir ordner;
    QDir::setCurrent(ordner.path());
    for (int s = 1; s <= 4; ++s) {
        std::vector<FrageSatz> saetze;
        for (int n = 1; n <= 6; ++n)
            saetze.push_back(BeispielSatz(n, "B"));
        SchreibeKatalog(KatalogDatei(s, 1), saetze);
    }
    return Fortsetzung(ordner.path());
}
