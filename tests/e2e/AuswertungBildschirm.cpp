// The evaluation window on a real X server: the candidates list, a candidate's chart, the
// item table sorted by discrimination with the doubtful question in red, and that question
// opened in the editor; each screenshot kept for a look.
#include "../auswertung/AuswertungFixture.h"
#include "Bildschirm.h"

#include "auswertung/Diagramm.h"
#include "auswertung/Ergebnisauswertung.h"
#include "editor/Eingabefeld.h"
#include "shell/Anwendung.h"
#include "shell/Hauptfenster.h"
#include "statistik/Tabellen.h"

#include <QApplication>
#include <QChartView>
#include <QHeaderView>
#include <QTabWidget>

using namespace strelvano;
using namespace strelvano::test;

class AuswertungBildschirm : public QObject {
    Q_OBJECT
private slots:
    // The chart module this build made.
    void initTestCase() { SetzeDiagrammModul(STRELVANO_DIAGRAMM_MODUL); }
    void Rundgang();
};

void AuswertungBildschirm::Rundgang() {
    ArbeitsVerzeichnis dir;
    SchreibeFixture();
    TestPlattform p;
    Anwendung app(p);
    app.Start();
    Waehle(&app.hauptfenster(), "Modus7");
    Ergebnisauswertung* fenster = app.auswertungsfenster();
    QVERIFY(fenster);
    QVERIFY(QTest::qWaitForWindowExposed(fenster));
    const QColor grau(0xC0, 0xC0, 0xC0);
    auto* prueflinge = Finde<QTableWidget>(fenster, "Prueflinge");
    QCOMPARE(prueflinge->rowCount(), 3);
    // The client area is grey and the list's first name is drawn in its first cell.
    const QRect ersteZelle = prueflinge->visualItemRect(prueflinge->item(0, 0))
                                 .translated(Lage(fenster, prueflinge->viewport()).topLeft());
    QImage bild = Aufnahme(fenster, "auswertung-prueflinge.png",
                           [&](const QImage& b) { return Anzahl(b, ersteZelle, Qt::black) > 20; });
    QVERIFY(!bild.isNull());
    QCOMPARE(HaeufigsteFarbe(bild, Lage(fenster, Finde<QWidget>(fenster, "RFilter"))), grau);

    Doppelklick(prueflinge, 0);
    auto* diagramm = Finde<QChartView>(fenster, "Diagramm");
    QVERIFY(diagramm->isVisible());
    // The lines of the two sections are drawn in colours of their own.
    bild = Aufnahme(fenster, "auswertung-verlauf.png", [&](const QImage& b) {
        // Where the chart is once its tab is laid out.
        const QRect flaeche = Lage(fenster, diagramm) & b.rect();
        int bunt = 0;
        for (int y = flaeche.top(); y <= flaeche.bottom(); y += 2)
            for (int x = flaeche.left(); x <= flaeche.right(); x += 2) {
                const QColor c(b.pixel(x, y));
                bunt += c.saturation() > 120;
            }
        return bunt > 50;
    });
    QVERIFY(!bild.isNull());

    Finde<QTabWidget>(fenster, "Reiter")->setCurrentIndex(2);
    auto* fragen = Finde<QTableWidget>(fenster, "Fragen");
    QHeaderView* kopf = fragen->horizontalHeader();
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                      QPoint(kopf->sectionViewportPosition(kSpalteTrennschaerfe) + 5, 5));
    if (kopf->sortIndicatorOrder() != Qt::AscendingOrder)
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(kSpalteTrennschaerfe) + 5, 5));
    QCOMPARE(fragen->item(0, kSpalteSatz)->text(), QString("3"));
    bild = Aufnahme(fenster, "auswertung-fragen.png", [&](const QImage& b) {
        // The first row where it is once the tab is laid out.
        const QRect roteZeile = fragen->visualItemRect(fragen->item(0, 0))
                                    .united(fragen->visualItemRect(fragen->item(0, kSpalteC)))
                                    .translated(Lage(fenster, fragen->viewport()).topLeft()) &
                                b.rect();
        return Anzahl(b, roteZeile, QColor(0xC0, 0, 0)) > 20;
    });
    QVERIFY(!bild.isNull());

    Doppelklick(fragen, 0);
    QTRY_VERIFY(app.eingabefenster() && app.eingabefenster()->isVisible());
    FrageEingabe* editor = app.eingabefenster();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->zeiger().DsNr(), std::int16_t(3));
    auto* frage = Finde<Eingabefeld>(editor, "Frage");
    bild = Aufnahme(editor, "auswertung-editor.png", [&](const QImage& b) {
        return Anzahl(b, Lage(editor, frage), Qt::black) > 20;
    });
    QVERIFY(!bild.isNull());
}

QTEST_MAIN(AuswertungBildschirm)
#include "AuswertungBildschirm.moc"
