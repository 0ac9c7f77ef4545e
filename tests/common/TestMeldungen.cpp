#include "TestHilfen.h"

#include "common/Druck.h"
#include "common/Meldungen.h"
#include "common/ZahlText.h"
#include "platform/QtPlattform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>


using namespace strelvano;

namespace {

// The five pieces of the print question, joined with nothing between them.
const QString Druckfragetext = QString::fromUtf8("Sie hatten die Option DRUCKEN gewählt !"
                                                 "Bitte schalten Sie den Drucker an, legen "
                                                 "Papier ein und bestätigen mit OK oder  "
                                                 "Übergehen den Druck mit ABBRECHEN !!! "
                                                 "Ausdruck erfolgt über Druck-Manager !");

// Answers the next modal message box of the real platform from inside its event loop, so
// that nothing blocks; `weg` is a button's caption, "Enter", "Escape" or "Schliessen" (the
// window's close command). A box that has not come up within five seconds is left alone.
void BeantworteBox(const QString& weg, QString* gezeigt = nullptr) {
    test::BeiModalemFenster<QMessageBox>([weg, gezeigt](QMessageBox* box) {
        if (gezeigt)
            *gezeigt = box->windowTitle() + "|" + box->text();
        QWidget* fokus = box->focusWidget() ? box->focusWidget() : box;
        if (weg == "Enter") {
            QTest::keyClick(fokus, Qt::Key_Return);
        } else if (weg == "Escape") {
            QTest::keyClick(fokus, Qt::Key_Escape);
        } else if (weg == "Schliessen") {
            // As the window system delivers the close command.
            QCloseEvent schliessen;
            QCoreApplication::sendEvent(box->windowHandle(), &schliessen);
        } else {
            for (QAbstractButton* knopf : box->buttons()) {
                if (QString(knopf->text()).remove('&') == weg)
                    knopf->click();
            }
        }
    });
}

} // namespace

class TestMeldungen : public QObject {
    Q_OBJECT
private slots:
    void Fehlertext_data();
    void Fehlertext();
    void Hinweis_data();
    void Hinweis();
    void Druckfrage_data();
    void Druckfrage();
    void DruckfrageEchteBox_data();
    void DruckfrageEchteBox();
    void Beendenfrage_data();
    void Beendenfrage();
    void BeendenfrageEchteBox_data();
    void BeendenfrageEchteBox();
    void Vergleichsliste_data();
    void Vergleichsliste();
    void BeendenNachFrage_data();
    void BeendenNachFrage();
    void BeendenMitHinweis();
    void DruckUebergangen();
    void DruckEnde_data();
    void DruckEnde();
    void DruckNachVorschau_data();
    void DruckNachVorschau();
    void Zahlen_data();
    void Zahlen();
};

void TestMeldungen::Fehlertext_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("text");
    const std::pair<int, const char*> tabelle[] = {
        {5, "unzulässiger Funktionsaufruf"},
        {6, "Überlauf"},
        {7, "Speicherkapazität nicht ausreichend"},
        {11, "Division durch Null"},
        {13, "unverträgliche Datentypen"},
        {14, "Speicher für Zeichenfolge nicht ausreichend"},
        {17, "Programmausführung nicht fortsetzbar"},
        {28, "nicht genügend Stapelspeicher"},
        {51, "interner Fehler"},
        {52, "Falscher DateiName oder DateiNummer"},
        {53, "Datei nicht gefunden"},
        {55, "Datei bereits geöffnet"},
        {57, "Geräte E/A-Fehler"},
        {59, "Falsche Datensatzlänge"},
        {61, "Diskette/Festplatte voll"},
        {67, "zu viele geöffnete Dateien"},
        {68, "Gerät nicht verfügbar"},
        {70, "Zugriff verweigert"},
        {71, "Diskette/Festplatte nicht bereit"},
        {75, "Pfad/Datei-Zugriffsfehler"},
        {76, "Pfad nicht gefunden"},
        // Not in the table: the box comes up with an empty text.
        {12, ""},
        {0, ""},
        {-53, ""},
        {54, ""},
        {77, ""},
        {32767, ""},
    };
    for (const auto& [nummer, text] : tabelle)
        QTest::addRow("%d", nummer) << nummer << QString::fromUtf8(text);
}

void TestMeldungen::Fehlertext() {
    QFETCH(int, nummer);
    QFETCH(QString, text);
    QCOMPARE(Fehlertexttabelle(static_cast<std::int16_t>(nummer)), text);

    TestPlattform p;
    ZeigeFehler(p, static_cast<std::int16_t>(nummer));
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.boxen[0].text, text);
    QCOMPARE(p.boxen[0].titel, QString("FEHLER"));
    QCOMPARE(p.boxen[0].stil, 48);
    QVERIFY(!p.Beendet());
}

void TestMeldungen::Hinweis_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("text");
    const std::pair<int, const char*> katalog[] = {
        {1, "Programm wird hier abgebrochen bzw. geschlossen - Rückkehr zu WINDOS bzw. zum "
            "aufrufenden Programm"},
        {2, " Sie haben noch kein Sachgebiet gewählt "},
        {3, " Bitte geben Sie eine Zahl im angegeben Bereich ein "},
        {4, " Sie haben sich noch nicht für eine Antwort entschieden "},
        {5, " Die mögliche Anzahl wurde erreicht - es folgt das Ergebnis "},
        {6, " Es wurden noch keine Fragen beantwortet "},
        {7, " Sie wollen zu einem nicht existierenden Datensatz springen - die Funtion wird "
            "abgebrochen"},
        {8, " Die Datenbank-Dateien befinden sich nicht im richtigen Verzeichnis - bitte im "
            "Handbuch nachlesen - Das Programm wird abgebrochen"},
        {9, " zulässige Zeichenanzahl überschritten - bitte korrigieren "},
        {10, " Datensatz wurde bereits gewählt "},
        {11, " Sie haben noch keinen Namen eingegeben "},
        {12, " Sie haben noch kein 'ProgrammTeil' gewählt "},
    };
    for (const auto& [nummer, text] : katalog)
        QTest::addRow("%d", nummer) << nummer << QString::fromUtf8(text);
}

void TestMeldungen::Hinweis() {
    QFETCH(int, nummer);
    QFETCH(QString, text);
    QCOMPARE(Meldungskatalog(static_cast<std::int16_t>(nummer)), text);

    TestPlattform p;
    ZeigeHinweis(p, static_cast<std::int16_t>(nummer));
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.boxen[0].text, text);
    QCOMPARE(p.boxen[0].titel, QString("Hinweis"));
    QCOMPARE(p.boxen[0].stil, 48);
    // Showing a notice never ends the program, not even notice 1 or 8.
    QVERIFY(!p.Beendet());
}

void TestMeldungen::Druckfrage_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<int>("bestaetigt");
    QTest::newRow("OK") << Antwort::OK << -1;
    QTest::newRow("Abbrechen") << Antwort::Abbrechen << 0;
    QTest::newRow("Ja") << Antwort::Ja << 0;
    QTest::newRow("Nein") << Antwort::Nein << 0;
}

void TestMeldungen::Druckfrage() {
    QFETCH(int, antwort);
    QFETCH(int, bestaetigt);
    TestPlattform p;
    p.boxAntworten = {antwort};
    std::int16_t ergebnis = 99;
    FrageDrucken(p, ergebnis);
    QCOMPARE(int(ergebnis), bestaetigt);
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.boxen[0].text, Druckfragetext);
    QVERIFY(p.boxen[0].text.contains(QString::fromUtf8("gewählt !Bitte")));
    QVERIFY(p.boxen[0].text.contains(QString::fromUtf8("oder  Übergehen")));
    QCOMPARE(DruckBestaetigungsText(), Druckfragetext);
    QCOMPARE(p.boxen[0].titel, QString("Frage - Druck"));
    QCOMPARE(p.boxen[0].stil, 33);
}

// The print question on the real box: only OK (also by Enter, its default) confirms;
// Cancel, Escape and the window's close command pass back 0.
void TestMeldungen::DruckfrageEchteBox_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("bestaetigt");
    QTest::newRow("OK") << "OK" << -1;
    QTest::newRow("Enter") << "Enter" << -1;
    QTest::newRow("Abbrechen") << "Abbrechen" << 0;
    QTest::newRow("Escape") << "Escape" << 0;
    QTest::newRow("Schliessen") << "Schliessen" << 0;
}

void TestMeldungen::DruckfrageEchteBox() {
    QFETCH(QString, weg);
    QFETCH(int, bestaetigt);
    QtPlattform p;
    QString gezeigt;
    BeantworteBox(weg, &gezeigt);
    std::int16_t ergebnis = 99;
    FrageDrucken(p, ergebnis);
    QCOMPARE(gezeigt, "Frage - Druck|" + Druckfragetext);
    QCOMPARE(int(ergebnis), bestaetigt);
}

void TestMeldungen::Beendenfrage_data() {
    QTest::addColumn<int>("antwort");
    QTest::newRow("Ja") << Antwort::Ja;
    QTest::newRow("Nein") << Antwort::Nein;
    QTest::newRow("Abbrechen") << Antwort::Abbrechen;
}

void TestMeldungen::Beendenfrage() {
    QFETCH(int, antwort);
    TestPlattform p;
    p.boxAntworten = {antwort};
    std::int16_t ergebnis = 0;
    FrageBeenden(p, ergebnis);
    QCOMPARE(int(ergebnis), antwort);
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.boxen[0].text, QString("Wollen Sie das Programm wirklich beenden "));
    QCOMPARE(p.boxen[0].titel, QString(" F R A G E "));
    QCOMPARE(p.boxen[0].stil, 291);
    // Only asking: ending is the caller's business.
    QVERIFY(!p.Beendet());
}

// No is the default button of the quit question: Enter on the real box answers 7 and the
// program goes on.
void TestMeldungen::BeendenfrageEchteBox_data() {
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("antwort");
    QTest::newRow("Enter") << "Enter" << Antwort::Nein;
    QTest::newRow("Ja") << "Ja" << Antwort::Ja;
    QTest::newRow("Escape") << "Escape" << Antwort::Abbrechen;
    QTest::newRow("Schliessen") << "Schliessen" << Antwort::Abbrechen;
}

void TestMeldungen::BeendenfrageEchteBox() {
    QFETCH(QString, weg);
    QFETCH(int, antwort);
    QtPlattform p;
    QString gezeigt;
    BeantworteBox(weg, &gezeigt);
    std::int16_t ergebnis = 0;
    FrageBeenden(p, ergebnis);
    QCOMPARE(gezeigt, QString(" F R A G E |Wollen Sie das Programm wirklich beenden "));
    QCOMPARE(int(ergebnis), antwort);
    QVERIFY(!p.Beendet());
}

void TestMeldungen::Vergleichsliste_data() {
    Beendenfrage_data();
}

void TestMeldungen::Vergleichsliste() {
    QFETCH(int, antwort);
    TestPlattform p;
    p.boxAntworten = {antwort};
    std::int16_t ergebnis = 0;
    FrageVergleichsliste(p, ergebnis);
    QCOMPARE(int(ergebnis), antwort);
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.boxen[0].text,
             QString("Wollen Sie die gedruckte Vergleichliste mit den richtigen Antworten"));
    QCOMPARE(p.boxen[0].titel, QString(" F R A G E "));
    QCOMPARE(p.boxen[0].stil, 35);
}

// What every quit button does: only Yes shows notice 1 and ends the program.
void TestMeldungen::BeendenNachFrage_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QStringList>("boxen");
    QTest::addColumn<bool>("beendet");
    const QString frage = "Wollen Sie das Programm wirklich beenden ";
    QTest::newRow("Ja") << Antwort::Ja << QStringList{frage, Meldungskatalog(1)} << true;
    QTest::newRow("Nein") << Antwort::Nein << QStringList{frage} << false;
    QTest::newRow("Abbrechen") << Antwort::Abbrechen << QStringList{frage} << false;
}

void TestMeldungen::BeendenNachFrage() {
    QFETCH(int, antwort);
    QFETCH(QStringList, boxen);
    QFETCH(bool, beendet);
    TestPlattform p;
    p.boxAntworten = {antwort};
    BeendeNachFrage(p);
    QCOMPARE(p.BoxTexte(), boxen);
    QCOMPARE(p.Beendet(), beendet);
    QCOMPARE(p.endeAufrufe, beendet ? 1 : 0);
    QCOMPARE(p.AufrufeNachEnde(), 0);
}

// A user close: notice 1 is shown while the program still runs, then the program ends.
void TestMeldungen::BeendenMitHinweis() {
    TestPlattform p;
    bool beendetBeimHinweis = true;
    p.beiBox = [&](const TestPlattform::Box&) { beendetBeimHinweis = p.Beendet(); };
    BeendeMitHinweis(p);
    QCOMPARE(p.BoxTexte(), QStringList{Meldungskatalog(1)});
    QCOMPARE(p.boxen[0].titel, QString("Hinweis"));
    QVERIFY(!beendetBeimHinweis);
    QVERIFY(p.Beendet());
    QCOMPARE(p.endeAufrufe, 1);

    // Once ended, further notices are refused and counted.
    ZeigeHinweis(p, 2);
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.AufrufeNachEnde(), 1);
}

void TestMeldungen::DruckUebergangen() {
    TestPlattform p;
    ZeigeDruckUebergangen(p);
    QCOMPARE(p.boxen.size(), 1);
    QCOMPARE(p.boxen[0].text, QString::fromUtf8("Druck wurde übergangen "));
    QCOMPARE(p.boxen[0].titel, QString("Hinweis"));
    QCOMPARE(p.boxen[0].stil, 48);
}

// The preview first; printed or saved from it, the job's notice as BeendeDruck gives it;
// closed, nothing printed and nothing told here (the window tells it as passed over). Once
// the program has ended no preview comes up.
void TestMeldungen::DruckNachVorschau_data() {
    QTest::addColumn<int>("wahl");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<bool>("beendet");
    QTest::addColumn<bool>("ausgegeben");
    const QString datei = QString::fromUtf8("Der Ausdruck wurde in der Datei „x.pdf“ gespeichert.");
    QTest::newRow("printed") << int(Vorschauwahl::Gedruckt) << QString() << false << true;
    QTest::newRow("printed into a file") << int(Vorschauwahl::Gedruckt) << datei << false << true;
    QTest::newRow("saved as PDF") << int(Vorschauwahl::AlsPdf) << QString() << false << true;
    QTest::newRow("closed") << int(Vorschauwahl::Geschlossen) << datei << false << false;
    QTest::newRow("after the end") << int(Vorschauwahl::Gedruckt) << datei << true << false;
}

void TestMeldungen::DruckNachVorschau() {
    QFETCH(int, wahl);
    QFETCH(QString, meldung);
    QFETCH(bool, beendet);
    QFETCH(bool, ausgegeben);
    TestPlattform p;
    p.druckMeldung = meldung;
    p.vorschauAntworten = {Vorschauwahl(wahl)};
    if (beendet)
        p.Beende();
    const auto schreibe = [](DruckAuftrag& a) {
        a.Text("Zeile");
        a.Zeilenende();
    };
    QCOMPARE(DruckeNachVorschau(p, "Fragebogen", schreibe), ausgegeben);
    QCOMPARE(p.vorschauen.size(), beendet ? 0u : 1u);
    QCOMPARE(p.drucke.size(), ausgegeben ? 1u : 0u);
    if (ausgegeben)
        QCOMPARE(p.drucke[0].seiten, p.vorschauen[0].seiten);
    QCOMPARE(p.BoxTexte(), ausgegeben && !meldung.isEmpty() ? QStringList{meldung} : QStringList{});
    QCOMPARE(p.AufrufeNachEnde(), beendet ? 1 : 0);
}

// Ending a print job tells the user only when the job reports something.
void TestMeldungen::DruckEnde_data() {
    QTest::addColumn<QString>("meldung");
    QTest::newRow("gedruckt") << QString();
    QTest::newRow("in Datei") << QString::fromUtf8(
        "Der Ausdruck wurde in der Datei „x.pdf“ gespeichert.");
}

void TestMeldungen::DruckEnde() {
    QFETCH(QString, meldung);
    TestPlattform p;
    p.druckMeldung = meldung;
    auto auftrag = p.NeuerDruckAuftrag();
    auftrag->Text("Zeile");
    BeendeDruck(p, *auftrag);
    QVERIFY(p.drucke.at(0).abgeschlossen);
    QCOMPARE(p.drucke.at(0).seiten.at(0), QStringList{"Zeile"});
    if (meldung.isEmpty()) {
        QVERIFY(p.boxen.isEmpty());
    } else {
        QCOMPARE(p.boxen.size(), 1);
        QCOMPARE(p.boxen[0].text, meldung);
        QCOMPARE(p.boxen[0].stil, 48);
    }
    QVERIFY(!p.Beendet());
}

void TestMeldungen::Zahlen_data() {
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("druck");
    QTest::newRow("0") << 0 << " 0"
                       << " 0 ";
    QTest::newRow("5") << 5 << " 5"
                       << " 5 ";
    QTest::newRow("25") << 25 << " 25"
                        << " 25 ";
    QTest::newRow("-2") << -2 << "-2"
                        << "-2 ";
    QTest::newRow("32767") << 32767 << " 32767"
                           << " 32767 ";
    QTest::newRow("-32768") << -32768 << "-32768"
                            << "-32768 ";
}

void TestMeldungen::Zahlen() {
    QFETCH(int, zahl);
    QFETCH(QString, text);
    QFETCH(QString, druck);
    QCOMPARE(ZahlText(zahl), text);
    QCOMPARE(DruckZahl(zahl), druck);
    QCOMPARE(ZahlText(static_cast<std::int16_t>(zahl)), text);
}

QTEST_MAIN(TestMeldungen)
#include "TestMeldungen.moc"
